#include "game/offline/WelcomeBackPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/PoolExtensions.h"
#include "game/base/PopupWidgets.h"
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

const engine::PoolTemplate& WelcomeBackPrefab::DefaultTemplate() {
    using namespace engine;
    static const PoolTemplate tmpl = PoolTemplate::Make("WelcomeBackPrefab", [](GameObject* parent) -> GameObject& {
        constexpr Color kText = popup::kTextColor;
        constexpr float kWidth = 440.0f;
        constexpr float kLine = 40.0f;

        GameObject& root = popup::Shade("WelcomeBackPrefab", parent);
        GameObject& card = popup::Card("Card", &root, kWidth, 460.0f, 10.0f);
        float y = 20.0f;
        const auto line = [&](const char* name, float size) -> Label& {
            Label& label = AddLabel(CreateTopLeft(name, card, 20.0f, y, kWidth - 40.0f, kLine), "", size, kText,
                                    TextAnchor::MiddleCenter);
            y += kLine + 4.0f;
            return label;
        };
        Label& offline = line("YouWereOffline", 26.0f);
        Label& cap = line("MaxOffline", 20.0f);
        y += 10.0f;
        Label& ticks = line("TicksIncrease", 22.0f);
        Label& gears = line("GearIncrease", 22.0f);
        Label& shards = line("TimeShardIncrease", 22.0f);
        Label& orbs = line("EnhancementOrbIncrease", 22.0f);
        Label& items = line("PrestigeItemIncrease", 22.0f);

        GameObject& buttonObject = CreateTopLeft("CloseButton", card, 140.0f, 390.0f, kWidth - 280.0f, 50.0f);
        Button& close = popup::AddButton(buttonObject, popup::kLinkColor, popup::kRounded, "OK", 24.0f);
        close.SetTargetGraphic(buttonObject.GetComponent<Image>());

        auto& popup = root.AddComponent<WelcomeBackPrefab>();
        popup.youWereOffline = &offline;
        popup.maxOffline = &cap;
        popup.ticksIncrease = &ticks;
        popup.gearIncrease = &gears;
        popup.timeShardIncrease = &shards;
        popup.enhancementOrbIncrease = &orbs;
        popup.prestigeItemIncrease = &items;
        popup.closeButton = &close;
        return root;
    });
    return tmpl;
}

} // namespace game
