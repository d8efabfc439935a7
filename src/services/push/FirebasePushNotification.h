#pragma once

// FirebasePushNotification: the game's side of push messages and of the
// notification permission.
//
// A push message that carries a gem gift ("FreeGems", a whole number above
// 0 written plainly, as "50"; optional "FreeGemsMessage", the popup's text,
// where "{0}" stands for the gems) adds the gems and shows the gift popup,
// once per message, as soon as the main scene is shown (a message that
// comes while the loading or reload scene is up waits, looking again every
// 3 s of real time). The module lives on an object of its own that survives
// scene loads: its one handler of PushMessages::MessageArrived and its
// waiting gifts go on through a reload.
//
// The permission prompt asks once the player has played NotifyAfterSeconds,
// plus RemindAfterSeconds for each "later"; a "no" (or a refusal of the
// permission) stops it for good. Its texts and times come from the title
// data "NotificationText" (GetNotificationData).

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "platform/permissions/Permissions.h"
#include "services/push/NotificationDataModel.h"
#include "services/push/PushMessages.h"

#include <memory>
#include <optional>
#include <string_view>

namespace game {

class FirebasePushNotification : public engine::Component {
public:
    static constexpr const char* kFreeGemsKey = "FreeGems";
    static constexpr const char* kFreeGemsMessageKey = "FreeGemsMessage";
    static constexpr const char* kTokenKey = "Firebase FCM Token";
    static constexpr const char* kGrantedEvent = "Notification_Granted";
    static constexpr const char* kDeniedEvent = "Notification_Denied";
    static constexpr const char* kDeniedDontAskAgainEvent = "Notification_Denied_DontAskAgain";
    // Real seconds: a paused or fast-forwarded game waits as long.
    static constexpr double waitForPlayfab = 3.0;
    static constexpr double waitForSeconds = 15.0;
    static constexpr double kConnectionCheckSeconds = 1.0;

    const engine::PoolTemplate* pushNotificationFreeGemsPrefab = nullptr;
    const engine::PoolTemplate* allowNotificationsRequestPrefab = nullptr;
    bool LogFCMTokenToPlayfab = false;
    // None until GetNotificationData found the title data.
    std::optional<NotificationDataModel> notificationData;
    std::optional<NotificationDataLanguage> languageData; // never set

    static FirebasePushNotification* Instance() { return instance_; }

    // The phone's permissions (desktop: all granted); the program's or tests'.
    static void SetPermissions(std::shared_ptr<platform::Permissions> permissions);
    static platform::Permissions& Permissions();

    // -- Push messages ---------------------------------------------------------
    // Without the notification permission a message is ignored.
    void OnMessageReceived(const PushMessages::Data& data);
    engine::Routine ReadData(PushMessages::Data data);
    void OpenPushNotificationWindow(std::string_view reward, double gems);
    // The gift amount, read strictly: decimal digits with an optional '-',
    // nothing around them, within 32 bits. Absent otherwise.
    static std::optional<int> ParseGemAmount(std::string_view text);

    // -- Permission ------------------------------------------------------------
    static bool HasNotificationPermission();
    // The answer arrives later: granted, denied, or denied for good.
    static void RequestNotificationPermission();
    void SetupMessaging();
    engine::Routine CheckAskForNotifications();
    void OpenAskForNotificationPermission();
    static void AskForNotificationPermissionLater();
    static void DontAskAgain();
    // When the answer arrives (the request's handler).
    static void OnPermissionAnswer(platform::PermissionAnswer answer);

    // -- Backend ---------------------------------------------------------------
    engine::Task<void> LogFCMToken();
    engine::Task<void> GetNotificationData();

    // The module with the two popups, on an object kept across scene loads;
    // the one there is when one exists already.
    static FirebasePushNotification& Ensure();
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static FirebasePushNotification* instance_ = nullptr;
};

// The push module in the main scene: the analytics module, the push module,
// and PushMessages hooked to the program's analytics client. Call at every
// main-scene build (the modules are made once).
void InstallPush();

} // namespace game
