#include "game/offline/WelcomeBackPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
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

const engine::PoolTemplate& WelcomeBackPrefab::DefaultTemplate() {
    using namespace engine;
    static const PoolTemplate tmpl = PoolTemplate::Make("WelcomeBackPrefab", [](GameObject* parent) -> GameObject& {
        constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
        constexpr Color kCard{0.16f, 0.17f, 0.22f, 1.0f};
        constexpr Color kButton{0.25f, 0.45f, 0.75f, 1.0f};
        constexpr Color kText{0.95f, 0.95f, 0.95f, 1.0f};
        constexpr float kWidth = 440.0f;
        constexpr float kLine = 40.0f;

        GameObject& root = GameObject::CreateUI("WelcomeBackPrefab", parent);
        RectTransform& rect = RectOf(root);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetOffsetMin({0.0f, 0.0f});
        rect.SetOffsetMax({0.0f, 0.0f});
        AddImage(root, kShade);

        GameObject& card = CreateTopLeft("Card", root, 50.0f, 240.0f, kWidth, 460.0f);
        AddImage(card, kCard).SetRaycastTarget(false);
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
        Image& buttonImage = AddImage(buttonObject, kButton);
        auto& close = buttonObject.AddComponent<Button>();
        close.SetTargetGraphic(&buttonImage);
        AddLabel(CreateStretched("Text", buttonObject), "OK", 24.0f, kText, TextAnchor::MiddleCenter);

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
