#pragma once

// AutoBuyerController: the main scene's owner of the autobuyer chain. When it
// wakes it spawns one runner per definition under itself and builds the
// registry CombinedAutoBuyers: the tick-generating autobuyers first, then the
// autobuyer-generating ones, each group in list order. Screens, gears and
// items walk the registry in that order.
//
//   auto lists = ...;                       // from content or a test fixture
//   GameObject::Create("AutoBuyerController")
//       .AddComponent<AutoBuyerController>(tickList, generatorList);

#include "engine/pool/Pool.h"
#include "game/autobuyers/AutoBuyerLists.h"
#include "game/autobuyers/AutoBuyerRunners.h"
#include "game/base/Singleton.h"
#include "game/helpers/Guid.h"
#include "game/save/AutoBuyerModel.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class AutoBuyerController : public Singleton<AutoBuyerController> {
public:
    using Entry = std::pair<Guid, BaseAutoBuyerSO*>;

    AutoBuyerController(std::shared_ptr<TickGeneratingAutobuyerListSO> tickList,
                        std::shared_ptr<AutobuyerGeneratingAutobuyerListSO> generatorList);

    std::shared_ptr<TickGeneratingAutobuyerListSO> tickGeneratingAutoBuyers;
    std::shared_ptr<AutobuyerGeneratingAutobuyerListSO> autoBuyerGeneratingAutoBuyers;
    // Runner templates; the defaults build a bare object with the runner.
    engine::PoolTemplate autoBuyerGeneratingAutoBuyer;
    engine::PoolTemplate tickGeneratingAutoBuyer;

    static std::map<Guid, AutoBuyerModel>& AutoBuyers();
    static Guid LastSelectedAuto();

    // In registration order.
    const std::vector<Entry>& CombinedAutoBuyers() const { return combinedAutoBuyers_; }
    BaseAutoBuyerSO* Find(const Guid& guid) const;

    TickGeneratingAutobuyerListSO* GetTickGeneratingAutoBuyerSO() const { return tickGeneratingAutoBuyers.get(); }
    AutobuyerGeneratingAutobuyerListSO* GetAutoBuyerGeneratingAutoBuyerSO() const {
        return autoBuyerGeneratingAutoBuyers.get();
    }
    // The first tick-generating autobuyer; null only with an empty list.
    BaseAutoBuyerSO* GetOne() const;
    // The last autobuyer-generating autobuyer; null with an empty list.
    BaseAutoBuyerSO* GetLast() const;
    // The saved selection, or GetOne() when it names no definition.
    BaseAutoBuyerSO* GetLastSelectedAutoBuyer() const;
    // The last autobuyer in registry order owning strictly more than amount
    // levels; GetOne() when none does.
    Guid GetHighestUnlockedAutobuyer(const numbers::BigDouble& amount);
    // A uniformly drawn autobuyer that owns levels; GetOne() when none does.
    Guid GetRandomUnlockedAutobuyer();
    // The same draw; null when no autobuyer owns a level.
    BaseAutoBuyerSO* DrawLevelledAutobuyer();

    static const engine::PoolTemplate& DefaultTickRunnerTemplate();
    static const engine::PoolTemplate& DefaultGeneratorRunnerTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Register(BaseAutoBuyerSO* definition);

    std::vector<Entry> combinedAutoBuyers_;
    std::vector<BaseAutoBuyerSO*> tempAutobuyerList_;
    BaseAutoBuyerSO* cachedAutobuyer_ = nullptr;
};

} // namespace game
