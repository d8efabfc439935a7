#pragma once

// RichTextLinkOpener: opens the <link=...> of its rich-text label that the
// player clicked, as a web page or a mail link. Only http, https and mailto
// links open, without a shell; anything else is refused with a warning. A
// click outside every link opens nothing.

#include "engine/app/UrlOpener.h"
#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>
#include <string>

namespace game {

class RichTextLinkOpener : public engine::Component {
public:
    // The label on the same object when not set.
    engine::Label* label = nullptr;

    void OnPointerClick(const engine::PointerEventData& eventData);

    // The program's link opener; none: links are refused with a warning.
    static void SetUrlOpener(std::shared_ptr<engine::IUrlOpener> opener);
    static void ResetForTests() { SetUrlOpener(nullptr); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(const std::string& url);
};

} // namespace game
