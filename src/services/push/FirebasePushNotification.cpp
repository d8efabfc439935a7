/*
 * Turns push messages into gem gifts, runs the notification permission prompt and exchanges data
 * with the backend. An arriving message goes from OnMessageReceived to ReadData, which waits for
 * the main scene, checks the amount, adds the gems and opens the popup. The prompt needs
 * notificationData, so GetNotificationData has to finish before the wait in
 * CheckAskForNotifications ends. Refusals and delays are kept in the save's Firebase record, which
 * decides whether and when the prompt comes again.
 */
#include "services/push/FirebasePushNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "game/frame/SceneController.h"
#include "game/frame/services/FirebaseController.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/online/PlayFabGetPlayerContent.h"
#include "game/online/PlayFabLogin.h"
#include "game/online/PlayFabPlayerData.h"
#include "game/save/SaveGameController.h"
#include "services/push/FirebaseAnalyticsModule.h"
#include "services/push/PushPopups.h"

#include <charconv>
#include <string>
#include <utility>

namespace game {

namespace {

std::shared_ptr<platform::Permissions>& PermissionsSlot() {
    static std::shared_ptr<platform::Permissions> permissions;
    return permissions;
}

// Without an analytics module the event is dropped silently, so a permission answer is still
// handled when there is none.
void LogAnalyticsEvent(const char* name) {
    if (FirebaseAnalyticsModule* analytics = FirebaseAnalyticsModule::Instance()) analytics->LogEvent(name);
}

// Outside text in the log: one short line.
std::string Quoted(std::string_view text) {
    std::string shown;
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be negative
    // there, compare below 0x20 and turn into question marks.
    for (const char c : text.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

// Waits of real time for the tasks; false once the engine dropped them.
engine::Task<bool> WaitReal(double seconds) {
    // The exception for a dropped wait is turned into false here, so the waiting tasks can simply
    // return when they see it.
    try {
        engine::Task<void> delay = engine::Delay(seconds);
        co_await delay;
        co_return true;
    } catch (const engine::TaskAbandoned&) {
        co_return false;
    }
}

} // namespace

void FirebasePushNotification::SetPermissions(std::shared_ptr<platform::Permissions> permissions) {
    PermissionsSlot() = std::move(permissions);
}

platform::Permissions& FirebasePushNotification::Permissions() {
    auto& permissions = PermissionsSlot();
    // A default object fills an empty slot, so the returned reference always has a target; after
    // SetPermissions with null, the next use makes a new default.
    if (!permissions) permissions = std::make_shared<platform::Permissions>();
    return *permissions;
}

void FirebasePushNotification::ResetForTests() {
    // Only forgets the module; its object is not destroyed here.
    instance_ = nullptr;
    PermissionsSlot().reset();
}

void FirebasePushNotification::Awake() {
    instance_ = this;
    // Exactly one handler, for as long as this object lives (it outlives
    // every scene load; the handler goes with it).
    PushMessages::MessageArrived().Add(this, &FirebasePushNotification::OnMessageReceived);
}

void FirebasePushNotification::OnDestroy() {
    // Removes the pair that Awake added; a handler left behind would be called on a destroyed
    // object.
    PushMessages::MessageArrived().Remove(this, &FirebasePushNotification::OnMessageReceived);
    if (instance_ == this) instance_ = nullptr;
}

// ---------------------------------------------------------------------------
// Push messages

void FirebasePushNotification::OnMessageReceived(const PushMessages::Data& data) {
    // The permission is checked when the message arrives, not again when a waiting gift is finally
    // shown.
    if (!HasNotificationPermission()) return;
    StartCoroutine(ReadData(data));
}

// from_chars skips no spaces and takes no plus sign, and the end check refuses leftovers: "50"
// gives 50, while "50x" stops at the x and gives nothing. 2147483648 does not fit the int and is
// refused by the error code.
std::optional<int> FirebasePushNotification::ParseGemAmount(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The data comes by value because the routine may wait long after the handler's reference has
// ended.
engine::Routine FirebasePushNotification::ReadData(PushMessages::Data data) {
    // The popup needs the main screen's safe area, which its scene sets when
    // it starts.
    while (engine::SceneManager::GetActiveScene().name() != SceneController::mainGameScene ||
           PoolExtensions::PopupSafeArea() == nullptr) {
        co_await engine::WaitForSecondsRealtime(waitForPlayfab);
    }
    const auto gems = data.find(kFreeGemsKey);
    if (gems == data.end()) co_return;
    const auto message = data.find(kFreeGemsMessageKey);
    // A message text that is present but empty drops the whole gift before any gems are added; a
    // missing text is accepted.
    if (message != data.end() && message->second.empty()) co_return;
    const std::optional<int> amount = ParseGemAmount(gems->second);
    // Zero or less would take gems away under a "reward" popup.
    if (!amount || *amount <= 0) {
        engine::Log::Warning("A push gift of " + Quoted(gems->second) +
                             " gems was ignored: the gems must be a whole number from 1 to 2147483647");
        co_return;
    }
    // The gems are added before the popup is opened, so a missing popup template costs the player
    // only the window.
    GemController::AddGems(*amount);
    // A missing text is passed as an empty view. A present one points into this routine's own copy
    // of the data, which lives until the call returns.
    OpenPushNotificationWindow(message != data.end() ? std::string_view(message->second) : std::string_view(),
                               *amount);
}

void FirebasePushNotification::OpenPushNotificationWindow(std::string_view reward, double gems) {
    if (pushNotificationFreeGemsPrefab == nullptr) {
        engine::Log::Warning("FirebasePushNotification: no gift popup template");
        return;
    }
    PoolExtensions::SpawnHere<PushNotificationFreeGemsPrefab>(*pushNotificationFreeGemsPrefab, true)
        .Setup(reward, gems);
}

// ---------------------------------------------------------------------------
// Permission

bool FirebasePushNotification::HasNotificationPermission() {
    return Permissions().Has(platform::kPostNotificationsPermission);
}

void FirebasePushNotification::RequestNotificationPermission() {
    // The handler is a static method bound to no object, so a late answer does not depend on this
    // component still being there.
    Permissions().Request(platform::kPostNotificationsPermission, &FirebasePushNotification::OnPermissionAnswer);
}

void FirebasePushNotification::OnPermissionAnswer(platform::PermissionAnswer answer) {
    switch (answer) {
        case platform::PermissionAnswer::Granted: LogAnalyticsEvent(kGrantedEvent); break;
        case platform::PermissionAnswer::Denied:
            // Both kinds of refusal set the same lasting flag, which stops
            // CheckAskForNotifications at its first line; they differ only in the event they log.
            DontAskAgain();
            LogAnalyticsEvent(kDeniedEvent);
            break;
        case platform::PermissionAnswer::DeniedDontAskAgain:
            DontAskAgain();
            LogAnalyticsEvent(kDeniedDontAskAgainEvent);
            break;
    }
}

void FirebasePushNotification::SetupMessaging() { StartCoroutine(CheckAskForNotifications()); }

engine::Routine FirebasePushNotification::CheckAskForNotifications() {
    if (SaveGameController::FirebaseDataModel().DontAskNotificationsAgain) co_return;
    co_await engine::WaitForSecondsRealtime(waitForSeconds);
    // The wait above gives the title data time to arrive; if it has not, the prompt is skipped for
    // this run of the routine.
    if (!notificationData) {
        engine::Log::Warning("FirebasePushNotification: no prompt texts (title data \"NotificationText\") to ask with");
        co_return;
    }
    // The record as it is now: a cloud load may have replaced it meanwhile.
    const double due = static_cast<double>(notificationData->NotifyAfterSeconds) +
                       SaveGameController::FirebaseDataModel().TimesDelayed *
                           static_cast<double>(notificationData->RemindAfterSeconds);
    // With NotifyAfterSeconds 600, RemindAfterSeconds 300 and two delays, due is 600 + 2 * 300 =
    // 1200 seconds of total play time; reaching it exactly is enough.
    if (static_cast<double>(SaveGameController::TotalTimePlayed()) >= due) OpenAskForNotificationPermission();
}

void FirebasePushNotification::OpenAskForNotificationPermission() {
    if (allowNotificationsRequestPrefab == nullptr) {
        engine::Log::Warning("FirebasePushNotification: no permission prompt template");
        return;
    }
    // Setup gets a pointer to this component's own data, or null when none has been loaded.
    PoolExtensions::SpawnHere<AllowNotificationsRequestPrefab>(*allowNotificationsRequestPrefab, true)
        .Setup(notificationData ? &*notificationData : nullptr);
}

void FirebasePushNotification::AskForNotificationPermissionLater() {
    // Each delay moves the due time in CheckAskForNotifications back by one more
    // RemindAfterSeconds.
    SaveGameController::FirebaseDataModel().TimesDelayed += 1.0;
}

void FirebasePushNotification::DontAskAgain() { SaveGameController::FirebaseDataModel().DontAskNotificationsAgain = true; }

// ---------------------------------------------------------------------------
// Backend

engine::Task<void> FirebasePushNotification::LogFCMToken() {
    if (!LogFCMTokenToPlayfab) co_return;
    // The component may be destroyed while this task waits, so the weak pointer is tested after
    // the waits and before the token is written.
    const std::weak_ptr<void> life = lifetime();
    // Holding the shared client keeps it alive until the token has come, even if the program lets
    // go of it.
    const std::shared_ptr<platform::AnalyticsClient> client = FirebaseController::SharedClient();
    engine::Task<std::string> tokenTask = client->GetToken();
    const std::string token = co_await tokenTask;
    while (!PlayFabLogin::IsConnectedToPlayfab()) {
        engine::Task<bool> wait = WaitReal(kConnectionCheckSeconds);
        const bool waited = co_await wait;
        if (!waited || life.expired()) co_return;
    }
    if (life.expired()) co_return;
    PlayFabPlayerData::TitleData data;
    data[kTokenKey] = token;
    engine::Task<bool> write = PlayFabPlayerData::SetPlayerTitleData(std::move(data));
    (void)co_await write;
}

engine::Task<void> FirebasePushNotification::GetNotificationData() {
    const std::weak_ptr<void> life = lifetime();
    while (!PlayFabLogin::IsConnectedToPlayfab()) {
        engine::Task<bool> wait = WaitReal(kConnectionCheckSeconds);
        const bool waited = co_await wait;
        if (!waited || life.expired()) co_return;
    }
    engine::Task<std::optional<std::string>> read =
        PlayFabGetPlayerContent::GetContentText(NotificationDataModel::kTitleDataKey);
    const std::optional<std::string> text = co_await read;
    // This test has to come before notificationData is touched, because the member is gone once
    // the component is destroyed.
    if (life.expired()) co_return;
    if (!text) {
        // A failed read also clears texts loaded earlier, and without them
        // CheckAskForNotifications does not open the prompt.
        notificationData.reset();
        co_return;
    }
    notificationData = JsonSerializationFunctions::Deserialize<NotificationDataModel>(*text);
}

// The popup templates are assigned only to a module made here; an existing one is returned with
// whatever templates it has.
FirebasePushNotification& FirebasePushNotification::Ensure() {
    if (instance_ != nullptr) return *instance_;
    engine::GameObject& object = engine::GameObject::Create("FirebasePushNotification");
    engine::GameObject::DontDestroyOnLoad(object);
    auto& push = object.AddComponent<FirebasePushNotification>();
    push.pushNotificationFreeGemsPrefab = &PushNotificationFreeGemsTemplate();
    push.allowNotificationsRequestPrefab = &AllowNotificationsRequestTemplate();
    return push;
}

// On later scene builds both Ensure calls return the modules already there, while Connect runs
// again with the client shared at that moment.
void InstallPush() {
    FirebaseAnalyticsModule::Ensure();
    FirebasePushNotification::Ensure();
    PushMessages::Connect(FirebaseController::SharedClient());
}

} // namespace game
