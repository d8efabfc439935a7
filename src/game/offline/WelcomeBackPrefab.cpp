#include "game/offline/WelcomeBackPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "game/text/GameTextController.h"

#include <string_view>

namespace game {

namespace {

void ShowGain(engine::Label* label, std::string_view symbol, const numbers::BigDouble& gain) {
    if (label == nullptr) return;
    // A resource that did not grow (or shrank) gets no line.
    const bool grew = gain > numbers::BigDouble::dZero;
    if (grew) label->SetText(GameTextController::GetIncreasedBy(symbol, gain));
    label->gameObject().SetActive(grew);
}

} // namespace

void WelcomeBackPrefab::Setup(const numbers::BigDouble& ticksDelta, const numbers::BigDouble& gearsDelta,
                              const numbers::BigDouble& timeShardsDelta,
                              const numbers::BigDouble& enhancementOrbsDelta,
                              const numbers::BigDouble& prestigeItemsDelta) {
    gains_ = {ticksDelta, gearsDelta, timeShardsDelta, enhancementOrbsDelta, prestigeItemsDelta};
    if (youWereOffline != nullptr) youWereOffline->SetText(GameTextController::GetYourOfflineTime());
    if (maxOffline != nullptr) maxOffline->SetText(GameTextController::GetMaxOfflineTime());
    ShowGain(ticksIncrease, GameTextController::TimeSymbol, ticksDelta);
    ShowGain(gearIncrease, GameTextController::GearsSymbol, gearsDelta);
    ShowGain(timeShardIncrease, GameTextController::TimeShardsSymbol, timeShardsDelta);
    ShowGain(enhancementOrbIncrease, GameTextController::EnhancementOrbsSymbol, enhancementOrbsDelta);
    ShowGain(prestigeItemIncrease, GameTextController::PrestigeItemSymbol, prestigeItemsDelta);
}

void WelcomeBackPrefab::Close() { PoolExtensions::Despawn(*this); }

void WelcomeBackPrefab::OnEnable() {
    if (closeButton != nullptr && !closeWired_) {
        closeSubscription_ = closeButton->onClick.Add(this, &WelcomeBackPrefab::Close);
        closeWired_ = true;
    }
}

void WelcomeBackPrefab::OnDisable() {
    if (closeButton != nullptr && closeWired_) closeButton->onClick.Remove(closeSubscription_);
    closeWired_ = false;
    for (engine::Label* label : {youWereOffline, maxOffline, ticksIncrease, gearIncrease, timeShardIncrease,
                                 enhancementOrbIncrease, prestigeItemIncrease}) {
        if (label != nullptr) label->SetText({});
    }
}

namespace {
const engine::PoolTemplate* installed = nullptr;
} // namespace

const engine::PoolTemplate& WelcomeBackPrefab::Template() { return installed != nullptr ? *installed : DefaultTemplate(); }

void WelcomeBackPrefab::SetTemplate(const engine::PoolTemplate* tmpl) { installed = tmpl; }

const engine::PoolTemplate& WelcomeBackPrefab::DefaultTemplate() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("WelcomeBackPrefab", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("WelcomeBackPrefab", parent);
            const auto line = [&root](const char* name) -> engine::Label* {
                return &GameObject::CreateUI(name, &root).AddComponent<engine::Label>();
            };
            engine::Label* offline = line("YouWereOffline");
            engine::Label* cap = line("MaxOffline");
            engine::Label* ticks = line("TicksIncrease");
            engine::Label* gears = line("GearIncrease");
            engine::Label* shards = line("TimeShardIncrease");
            engine::Label* orbs = line("EnhancementOrbIncrease");
            engine::Label* items = line("PrestigeItemIncrease");
            auto& close = GameObject::CreateUI("CloseButton", &root).AddComponent<engine::Button>();
            // Last, so it wakes with its widgets in place.
            auto& popup = root.AddComponent<WelcomeBackPrefab>();
            popup.youWereOffline = offline;
            popup.maxOffline = cap;
            popup.ticksIncrease = ticks;
            popup.gearIncrease = gears;
            popup.timeShardIncrease = shards;
            popup.enhancementOrbIncrease = orbs;
            popup.prestigeItemIncrease = items;
            popup.closeButton = &close;
            return root;
        });
    return tmpl;
}

} // namespace game
