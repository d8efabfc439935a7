/*
 * Builds the resource strip at the top of the main screen and keeps its numbers current by two
 * routes. Gems are redrawn when the gem event fires, while ticks and gears are read afresh in
 * Update. The widgets come from Build, but the window templates and the settings hook are left
 * unset there and must be supplied by the caller. OnEnable looks at the templates to decide
 * whether the two buttons are shown, and OnDisable undoes its subscription and click handlers.
 */
#include "screens/frame/HeaderPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "game/events/EventsController.h"
#include "game/gears/GearsController.h"
#include "game/text/GameTextController.h"
#include "game/text/TextController.h"
#include "game/ticks/TicksController.h"
#include "screens/look/Look.h"

namespace game {

// Walks the scene's root objects in order and returns the first header found below one of them.
// Passing true extends the search to inactive objects, so a hidden header is found as well.
HeaderPrefab* HeaderPrefab::InScene(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (auto* header = root->GetComponentInChildren<HeaderPrefab>(true)) return header;
    }
    return nullptr;
}

void HeaderPrefab::OnEnable() {
    gemsSubscription_ = EventsController::UpdateGems.Add(this, &HeaderPrefab::UpdateGems);
    if (settingsButton != nullptr) {
        // Visibility is decided here, at enable time: a template set while the header is already
        // enabled does not reveal its button until the next enable.
        settingsButton->gameObject().SetActive(settingsPrefab != nullptr);
        ButtonExtensions::SetClick(*settingsButton, [this] { OpenSettingsPanel(); });
    }
    if (leaderboardButton != nullptr) {
        leaderboardButton->gameObject().SetActive(leaderBoardSelectPrefab != nullptr);
        ButtonExtensions::SetClick(*leaderboardButton, [this] { OpenLeaderboardSelectPrefab(); });
    }
    // The event reports later changes, so the label is filled once by hand. This also catches up
    // on gems gained or spent while the header was disabled.
    UpdateGems();
}

void HeaderPrefab::OnDisable() {
    // The handler points at this object, so it must not stay registered once the header is
    // disabled.
    EventsController::UpdateGems.Remove(gemsSubscription_);
    if (settingsButton != nullptr) ButtonExtensions::ClearClick(*settingsButton);
    if (leaderboardButton != nullptr) ButtonExtensions::ClearClick(*leaderboardButton);
}

void HeaderPrefab::UpdateGems() {
    if (gemsOwned != nullptr) gemsOwned->SetText(TextController::GetGemCost(GemController::CurrentGems()));
}

void HeaderPrefab::Update() {
    if (milisecondsEarned != nullptr) {
        milisecondsEarned->SetText(
            GameTextController::GetAmountDescrip(GameTextController::TimeSymbol, TicksController::CurrentTicks()));
    }
    // Gears can be fractional, so they are rounded down before formatting: 12.9 gears are shown as
    // 12, not as a gear the player does not have yet.
    if (gearsEarned != nullptr) {
        gearsEarned->SetText(GameTextController::GetAmountDescrip(GameTextController::GearsSymbol,
                                                                  GearsController::CurrentGears().floor()));
    }
}

void HeaderPrefab::OpenSettingsPanel() {
    if (settingsPrefab == nullptr) return;
    engine::GameObject& window = PoolExtensions::SpawnHere(*settingsPrefab, true);
    // The hook is optional. Calling an empty std::function would throw, hence the test; when set,
    // it runs on each opening, after the window has been spawned.
    if (setupSettingsWindow) setupSettingsWindow(window);
}

void HeaderPrefab::OpenLeaderboardSelectPrefab() {
    if (leaderBoardSelectPrefab == nullptr) return;
    PoolExtensions::SpawnHere(*leaderBoardSelectPrefab, true);
}

HeaderPrefab& HeaderPrefab::Build(engine::GameObject& slot) {
    using engine::TextAnchor;
    // The component sits on the bar itself and its widgets in a column below it. The bar's image
    // ignores raycasts, so the background does not catch pointer input.
    engine::GameObject& bar = look::Fill("HeaderPrefab", slot);
    engine::AddImage(bar, look::kBarColor).SetRaycastTarget(false);
    engine::GameObject& column = look::Column("Column", bar, 2.0f, {14, 14, 10, 8}, false);
    engine::RectTransform& rt = engine::RectOf(column);
    // Anchors at opposite corners with zero offsets stretch the column over the whole bar,
    // whatever size the slot has.
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetOffsetMin({0.0f, 0.0f});
    rt.SetOffsetMax({0.0f, 0.0f});

    auto& header = bar.AddComponent<HeaderPrefab>();
    engine::GameObject& top = look::Row("Top", column, 8.0f);
    look::Size(top, -1.0f, 56.0f);
    header.milisecondsEarned = &look::Value(top, "MilisecondsEarned", "", 34.0f, TextAnchor::MiddleLeft, look::kAccent,
                                            56.0f);
    header.milisecondsEarned->SetBold(true);
    header.leaderboardButton = &look::TextButton(top, "LeaderboardButton", "Ranks", look::ButtonStyle::Secondary,
                                                 84.0f, 40.0f, look::kSmallSize);
    header.settingsButton = &look::TextButton(top, "SettingsButton", "Settings", look::ButtonStyle::Secondary, 84.0f,
                                              40.0f, look::kSmallSize);

    engine::GameObject& bottom = look::Row("Bottom", column, 8.0f);
    look::Size(bottom, -1.0f, 36.0f);
    header.gearsEarned = &look::Value(bottom, "GearsEarned", "", look::kHeadingSize, TextAnchor::MiddleLeft,
                                      look::kText, 36.0f);
    header.gemsOwned = &look::Value(bottom, "GemsOwned", "", look::kHeadingSize, TextAnchor::MiddleRight, look::kText,
                                    36.0f);
    return header;
}

}  // namespace game
