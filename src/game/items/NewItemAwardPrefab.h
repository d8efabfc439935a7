#pragma once

// NewItemAwardPrefab: the popup that shows a freshly drawn item: its symbol,
// name, description, copies and effects. Its close button returns it to the
// pool.
//
// The item service spawns it from DefaultTemplate(). What that template
// builds is the screens' business: they install their look at start with
// SetTemplate, and until they do (the core on its own, its tests, the
// tools) a plain widget tree without any layout stands in.

#include "engine/pool/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/base/UIPanel.h"

namespace game {

class BaseItemSO;

class NewItemAwardPrefab : public UIPanel<NewItemAwardPrefab> {
public:
    engine::Label* itemName = nullptr;
    engine::Label* itemDescription = nullptr;
    engine::Label* qty = nullptr;
    engine::Label* singleEffect = nullptr;
    engine::Label* totalEffect = nullptr;
    // The item's inline symbol tag.
    engine::Label* itemImage = nullptr;
    // Tinted with the grade's colour.
    engine::Image* itemLevel = nullptr;

    void Setup(BaseItemSO* item);
    BaseItemSO* baseItemSO() const { return baseItemSO_; }

    // The template the item service spawns: it builds with the installed
    // look, or the plain tree while none is installed. One identity for
    // both, so the pool and the popup area see one popup whichever look
    // built it.
    static const engine::PoolTemplate& DefaultTemplate();
    // The look to build with from now on; nullptr goes back to the plain
    // tree. The template must outlive its use (a function-local static).
    // Its builder must make a NewItemAwardPrefab on the root it returns.
    static void SetTemplate(const engine::PoolTemplate* look) { look_ = look; }
    static const engine::PoolTemplate* InstalledTemplate() { return look_; }
    static void ResetForTests() { SetTemplate(nullptr); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    BaseItemSO* baseItemSO_ = nullptr;
    inline static const engine::PoolTemplate* look_ = nullptr;
};

} // namespace game
