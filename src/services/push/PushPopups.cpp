/*
 * Builds and runs two pooled popups, the gem gift and the permission prompt. Each template
 * function creates the widgets and hands their pointers to the popup's component, Setup fills in
 * the texts, and a button press ends in a despawn. Because the same objects are used again,
 * OnDisable takes back the texts and clicks of the last showing. The gift gets its click in Setup,
 * the prompt gets its clicks in OnEnable.
 */
#include "services/push/PushPopups.h"

#include "engine/ui/UiTypes.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "screens/look/Look.h"
#include "services/push/FirebasePushNotification.h"
#include "services/push/FirebaseTextController.h"
#include "services/push/NotificationDataModel.h"

namespace game {

// ---------------------------------------------------------------------------
// Gift

void PushNotificationFreeGemsPrefab::Setup(std::string_view reward, double gems) {
    if (rewardText != nullptr) rewardText->SetText(FirebaseTextController::GetNotificationRewardText(reward, gems));
    // OnDisable clears this click and nothing but Setup sets it again, so each showing needs its
    // own Setup call, or the OK button would do nothing.
    if (okButton != nullptr) ButtonExtensions::SetClick(*okButton, [this] { PoolExtensions::Despawn(*this); });
}

void PushNotificationFreeGemsPrefab::OnDisable() {
    // Emptied so that the next gift does not start out with this one's amount.
    if (rewardText != nullptr) rewardText->SetText("");
    if (okButton != nullptr) ButtonExtensions::ClearClick(*okButton);
}

// ---------------------------------------------------------------------------
// Permission prompt

void AllowNotificationsRequestPrefab::Setup(const NotificationDataModel* data) {
    // The labels then stay empty, as the template built them or as OnDisable left them.
    if (data == nullptr) return;
    // A label that was not wired is skipped, and the others still get their text.
    const auto set = [](engine::Label* label, const std::string& text) {
        if (label != nullptr) label->SetText(text);
    };
    set(titleText, data->Title);
    set(description, data->Description);
    set(yesText, data->YesButton);
    set(laterText, data->LaterButton);
    set(noText, data->NoButton);
}

void AllowNotificationsRequestPrefab::OnEnable() {
    // The clicks do not depend on the texts, so the three answers work even when Setup was given
    // no data.
    if (yesButton != nullptr) ButtonExtensions::SetClick(*yesButton, [this] { AllowPermission(); });
    if (laterButton != nullptr) ButtonExtensions::SetClick(*laterButton, [this] { AskLater(); });
    if (noButton != nullptr) ButtonExtensions::SetClick(*noButton, [this] { DenyPermission(); });
}

void AllowNotificationsRequestPrefab::OnDisable() {
    // The handlers hold this component, so they go with the showing; the next OnEnable sets them
    // afresh.
    for (engine::Button* button : {yesButton, laterButton, noButton}) {
        if (button != nullptr) ButtonExtensions::ClearClick(*button);
    }
    for (engine::Label* label : {titleText, description, yesText, laterText, noText}) {
        if (label != nullptr) label->SetText("");
    }
}

void AllowNotificationsRequestPrefab::AllowPermission() {
    // The prompt closes right after the request is made and does not wait to show how it ended.
    FirebasePushNotification::RequestNotificationPermission();
    Close();
}

void AllowNotificationsRequestPrefab::AskLater() {
    FirebasePushNotification::AskForNotificationPermissionLater();
    Close();
}

void AllowNotificationsRequestPrefab::DenyPermission() {
    FirebasePushNotification::DontAskAgain();
    Close();
}

// The popup goes back to its pool instead of being destroyed, which is why OnDisable has to undo
// what a showing set.
void AllowNotificationsRequestPrefab::Close() { PoolExtensions::Despawn(*this); }

// ---------------------------------------------------------------------------
// Templates

namespace {
constexpr int kGemsIcon = 6;
} // namespace

const engine::PoolTemplate& PushNotificationFreeGemsTemplate() {
    using engine::GameObject;
    // Built on the first call and shared by later ones; the widgets themselves are made inside the
    // builder, under the parent it is given.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("PushNotificationFreeGemsPrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("PushNotificationFreeGemsPrefab", parent, "A gift for you", 420.0f);
            popup.title->SetAlignment(engine::TextAnchor::MiddleCenter);
            // OK is the one way out: the gift is paid already, closing only hides it.
            popup.close->gameObject().SetActive(false);
            GameObject& iconRow = look::Row("GemRow", *popup.body);
            // One stretch on each side of the icon keeps it in the middle of the row.
            look::Stretch(iconRow);
            look::Icon(iconRow, "GemIcon", kGemsIcon, 56.0f);
            look::Stretch(iconRow);
            engine::Label& reward = look::Paragraph(*popup.body, "RewardText", "", look::kHeadingSize,
                                                    engine::TextAnchor::UpperCenter, look::kAccent);
            engine::Button& ok = look::TextButton(*popup.body, "OkButton", "OK", look::ButtonStyle::Primary);
            // Added to the root, so despawning the component's object takes the whole popup with
            // it.
            auto& gift = popup.root->AddComponent<PushNotificationFreeGemsPrefab>();
            gift.rewardText = &reward;
            gift.okButton = &ok;
            return *popup.root;
        });
    return tmpl;
}

const engine::PoolTemplate& AllowNotificationsRequestTemplate() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("AllowNotificationsRequestPrefab", [](GameObject* parent) -> GameObject& {
            // The title, the description and the button captions start empty because Setup takes
            // all five texts from the data.
            look::PopupParts popup = look::Popup("AllowNotificationsRequestPrefab", parent, "");
            // Every way out is one of the three answers.
            popup.close->gameObject().SetActive(false);
            engine::Label& text = look::Paragraph(*popup.body, "Description", "", look::kBodySize);
            engine::Button& yes = look::TextButton(*popup.body, "YesButton", "", look::ButtonStyle::Primary);
            GameObject& row = look::Row("LaterOrNo", *popup.body);
            engine::Button& later = look::TextButton(row, "LaterButton", "", look::ButtonStyle::Secondary);
            engine::Button& no = look::TextButton(row, "NoButton", "", look::ButtonStyle::Danger);
            auto& prompt = popup.root->AddComponent<AllowNotificationsRequestPrefab>();
            // Until these lines run the pointers are null, and an OnEnable that came earlier would
            // pass over the buttons without setting a click.
            prompt.yesButton = &yes;
            prompt.laterButton = &later;
            prompt.noButton = &no;
            prompt.titleText = popup.title;
            prompt.description = &text;
            // The captions belong to the buttons; the prompt keeps pointers to them so that Setup
            // can change the words without touching the buttons.
            prompt.yesText = look::CaptionOf(yes);
            prompt.laterText = look::CaptionOf(later);
            prompt.noText = look::CaptionOf(no);
            return *popup.root;
        });
    return tmpl;
}

} // namespace game
