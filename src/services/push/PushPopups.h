#pragma once

// The push module's two popups: the gem gift of a push message, and the
// notification-permission prompt (yes, later, no).

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <string_view>

namespace game {

struct NotificationDataModel;

class PushNotificationFreeGemsPrefab : public engine::Component {
public:
    engine::Label* rewardText = nullptr;
    engine::Button* okButton = nullptr;

    // The gift's text (see FirebaseTextController); OK closes it.
    void Setup(std::string_view reward, double gems);

protected:
    void OnDisable() override;
};

class AllowNotificationsRequestPrefab : public engine::Component {
public:
    engine::Button* yesButton = nullptr;
    engine::Button* laterButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::Label* titleText = nullptr;
    engine::Label* description = nullptr;
    engine::Label* yesText = nullptr;
    engine::Label* laterText = nullptr;
    engine::Label* noText = nullptr;

    // The five texts from the data; without data nothing changes.
    void Setup(const NotificationDataModel* data);

    // Yes: ask for the permission. Later: ask again after the reminder time.
    // No: never ask again. Each closes the prompt.
    void AllowPermission();
    void AskLater();
    void DenyPermission();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
};

const engine::PoolTemplate& PushNotificationFreeGemsTemplate();
const engine::PoolTemplate& AllowNotificationsRequestTemplate();

} // namespace game
