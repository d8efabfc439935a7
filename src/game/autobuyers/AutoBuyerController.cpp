/*
 * Turns the two definition lists into one ordered registry and one pooled runner per accepted
 * definition when the object wakes. From then on the runners do the work of each frame, and this
 * class answers lookups, fallbacks and random draws by scanning that registry. It holds raw
 * pointers to definitions the lists keep alive, so a definition must stay in its list as long as
 * its entry is used. The saved models and the saved selection are read through SaveGameController.
 */
#include "game/autobuyers/AutoBuyerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/base/PoolExtensions.h"
#include "game/save/SaveGameController.h"

namespace game {

using numbers::BigDouble;

namespace {
// A starting capacity, not a limit: a longer registry makes the vectors grow.
constexpr std::size_t kRegistryCapacity = 10;
}

AutoBuyerController::AutoBuyerController(std::shared_ptr<TickGeneratingAutobuyerListSO> tickList,
                                         std::shared_ptr<AutobuyerGeneratingAutobuyerListSO> generatorList)
    : tickGeneratingAutoBuyers(std::move(tickList)),
      autoBuyerGeneratingAutoBuyers(std::move(generatorList)),
      autoBuyerGeneratingAutoBuyer(DefaultGeneratorRunnerTemplate()),
      tickGeneratingAutoBuyer(DefaultTickRunnerTemplate()) {
    combinedAutoBuyers_.reserve(kRegistryCapacity);
    tempAutobuyerList_.reserve(kRegistryCapacity);
}

const engine::PoolTemplate& AutoBuyerController::DefaultTickRunnerTemplate() {
    // Built on the first call and then reused. The object it makes has a runner without a
    // definition; Awake supplies that through Setup.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("TickGeneratingAutoBuyer", [](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("TickGeneratingAutoBuyer", parent);
            object.AddComponent<TickGeneratingAutoBuyer>();
            return object;
        });
    return tmpl;
}

const engine::PoolTemplate& AutoBuyerController::DefaultGeneratorRunnerTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(
        "AutoBuyerGeneratingAutoBuyer", [](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("AutoBuyerGeneratingAutoBuyer", parent);
            object.AddComponent<AutoBuyerGeneratingAutoBuyer>();
            return object;
        });
    return tmpl;
}

std::map<Guid, AutoBuyerModel>& AutoBuyerController::AutoBuyers() { return SaveGameController::AutoBuyers(); }
Guid AutoBuyerController::LastSelectedAuto() { return SaveGameController::LastSelectedAutobuyer(); }

// False tells Awake to spawn no runner. A null entry is skipped silently, and of two definitions
// with one Guid the first registered stays.
bool AutoBuyerController::Register(BaseAutoBuyerSO* definition) {
    if (definition == nullptr) return false;
    if (Find(definition->GuidId()) != nullptr) {
        // Two definitions under one Guid would share one saved model.
        engine::Log::Error("AutoBuyerController: the Id " + definition->Id.ToString() + " of '" +
                           definition->autoName + "' is already registered; the autobuyer is left out");
        return false;
    }
    combinedAutoBuyers_.emplace_back(definition->GuidId(), definition);
    return true;
}

void AutoBuyerController::Awake() {
    Singleton::Awake();
    // Entries left from an earlier wake would make every definition look like a duplicate, and no
    // runner would be spawned.
    combinedAutoBuyers_.clear();
    if (tickGeneratingAutoBuyers) {
        for (const auto& definition : tickGeneratingAutoBuyers->TickGeneratingAutoBuyers) {
            if (!Register(definition.get())) continue;
            PoolExtensions::SpawnHere<TickGeneratingAutoBuyer>(tickGeneratingAutoBuyer, transform())
                .Setup(definition.get());
        }
    }
    // Second on purpose: registry order decides which entry GetHighestUnlockedAutobuyer returns,
    // so generators take precedence over tick autobuyers there.
    if (autoBuyerGeneratingAutoBuyers) {
        for (const auto& definition : autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers) {
            if (!Register(definition.get())) continue;
            PoolExtensions::SpawnHere<AutoBuyerGeneratingAutoBuyer>(autoBuyerGeneratingAutoBuyer, transform())
                .Setup(definition.get());
        }
    }
}

void AutoBuyerController::OnDestroy() {
    Singleton::OnDestroy();
    tempAutobuyerList_.clear();
}

BaseAutoBuyerSO* AutoBuyerController::Find(const Guid& guid) const {
    // A handful of entries: a scan beats a hash here and keeps the order.
    for (const Entry& entry : combinedAutoBuyers_) {
        if (entry.first == guid) return entry.second;
    }
    return nullptr;
}

BaseAutoBuyerSO* AutoBuyerController::GetOne() const {
    if (!tickGeneratingAutoBuyers || tickGeneratingAutoBuyers->TickGeneratingAutoBuyers.empty()) return nullptr;
    return tickGeneratingAutoBuyers->TickGeneratingAutoBuyers.front().get();
}

BaseAutoBuyerSO* AutoBuyerController::GetLast() const {
    if (!autoBuyerGeneratingAutoBuyers || autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.empty())
        return nullptr;
    return autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.back().get();
}

// A saved Guid that matches no entry makes Find return null, which leads to the fallback. The
// result is still null when the tick list is empty too.
BaseAutoBuyerSO* AutoBuyerController::GetLastSelectedAutoBuyer() const {
    if (BaseAutoBuyerSO* selected = Find(LastSelectedAuto())) return selected;
    return GetOne();
}

// Highest means furthest along the registry, not most levels, because each later match overwrites
// the one before. With amount 0 and levels 5, 3, 0 the second entry is returned. The fallback may
// itself own no levels, and an empty Guid comes back only when there is no fallback either.
Guid AutoBuyerController::GetHighestUnlockedAutobuyer(const BigDouble& amount) {
    cachedAutobuyer_ = GetOne();
    for (const Entry& entry : combinedAutoBuyers_) {
        if (entry.second->CurrentLevel() > amount) cachedAutobuyer_ = entry.second;
    }
    return cachedAutobuyer_ != nullptr ? cachedAutobuyer_->GuidId() : Guid::Empty();
}

Guid AutoBuyerController::GetRandomUnlockedAutobuyer() {
    // Nothing levelled yet: the game's default autobuyer, not an empty draw.
    const BaseAutoBuyerSO* drawn = DrawLevelledAutobuyer();
    if (drawn == nullptr) drawn = GetOne();
    return drawn != nullptr ? drawn->GuidId() : Guid::Empty();
}

// Collects the candidates in a member list, so its storage is reused between draws; it must be
// cleared first or earlier candidates would remain.
BaseAutoBuyerSO* AutoBuyerController::DrawLevelledAutobuyer() {
    tempAutobuyerList_.clear();
    for (const Entry& entry : combinedAutoBuyers_) {
        if (entry.second->LevelsBought()) tempAutobuyerList_.push_back(entry.second);
    }
    if (tempAutobuyerList_.empty()) return nullptr;
    // The size is passed as an exclusive upper bound: 3 candidates give index 0, 1 or 2. The check
    // above keeps an empty range from getting here.
    const int index = engine::Random::Range(0, static_cast<int>(tempAutobuyerList_.size()));
    return tempAutobuyerList_[static_cast<std::size_t>(index)];
}

} // namespace game
