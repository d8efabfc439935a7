/*
 * Fills the welcome-back popup, wires its close button and builds the plain widget tree used when
 * no other template is set. An instance is spawned from Template, filled by Setup and sent back by
 * Close. Because instances are reused, OnEnable and OnDisable pair the click subscription and the
 * texts are emptied on the way out. Widget pointers may be null, and the methods check each before
 * use.
 */
#include "game/offline/WelcomeBackPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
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
    // Set in both directions, since a reused popup may still have this line hidden by an earlier
    // gain of zero.
    label->gameObject().SetActive(grew);
}

} // namespace

void WelcomeBackPrefab::Setup(const numbers::BigDouble& ticksDelta, const numbers::BigDouble& gearsDelta,
                              const numbers::BigDouble& timeShardsDelta,
                              const numbers::BigDouble& enhancementOrbsDelta,
                              const numbers::BigDouble& prestigeItemsDelta) {
    // Kept unfiltered, so gains() also reports the zero and negative differences that get no line.
    gains_ = {ticksDelta, gearsDelta, timeShardsDelta, enhancementOrbsDelta, prestigeItemsDelta};
    // Both time texts are composed once, at this moment, so Setup has to run before the save that
    // moves the last-played time.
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
    // The flag stops a second subscription if this runs twice without OnDisable between; with two,
    // a single click would call Close twice.
    if (closeButton != nullptr && !closeWired_) {
        closeSubscription_ = closeButton->onClick.Add(this, &WelcomeBackPrefab::Close);
        closeWired_ = true;
    }
}

void WelcomeBackPrefab::OnDisable() {
    if (closeButton != nullptr && closeWired_) closeButton->onClick.Remove(closeSubscription_);
    // Cleared even without a button, so the next OnEnable starts unwired and can subscribe again.
    closeWired_ = false;
    // Setup leaves the text of a hidden gain line untouched, so emptying all seven labels here
    // keeps the last visit's numbers from lingering in a reused popup.
    for (engine::Label* label : {youWereOffline, maxOffline, ticksIncrease, gearIncrease, timeShardIncrease,
                                 enhancementOrbIncrease, prestigeItemIncrease}) {
        if (label != nullptr) label->SetText({});
    }
}

namespace {
// Takes the address of DefaultTemplate and does not call it here, so the fallback can be asked for
// when it is needed.
popup::TemplateSeam seam{&WelcomeBackPrefab::DefaultTemplate};
} // namespace

const engine::PoolTemplate& WelcomeBackPrefab::Template() { return seam.Get(); }

void WelcomeBackPrefab::SetTemplate(const engine::PoolTemplate* tmpl) { seam.Set(tmpl); }

const engine::PoolTemplate& WelcomeBackPrefab::DefaultTemplate() {
    using engine::GameObject;
    using popup::Bare;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The lambda makes a new tree under the given parent each time it is called, so
    // instances share no widgets.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("WelcomeBackPrefab", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("WelcomeBackPrefab", parent);
            engine::Label& offline = Bare<engine::Label>(root, "YouWereOffline");
            engine::Label& cap = Bare<engine::Label>(root, "MaxOffline");
            engine::Label& ticks = Bare<engine::Label>(root, "TicksIncrease");
            engine::Label& gears = Bare<engine::Label>(root, "GearIncrease");
            engine::Label& shards = Bare<engine::Label>(root, "TimeShardIncrease");
            engine::Label& orbs = Bare<engine::Label>(root, "EnhancementOrbIncrease");
            engine::Label& items = Bare<engine::Label>(root, "PrestigeItemIncrease");
            engine::Button& close = Bare<engine::Button>(root, "CloseButton");
            // Last, so it wakes with its widgets in place.
            auto& popup = root.AddComponent<WelcomeBackPrefab>();
            // These pointers do not own anything: they refer to widgets created under the same
            // root as the popup, so they must not be used once that tree is gone.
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
