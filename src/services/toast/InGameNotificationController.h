#pragma once

// The game's small notifications, kept across scene loads: a toast (a short
// text that pulses once and goes after 2.5 s of real time) and a large
// message popup (a title, two lines and OK, optionally awarding gems).
//
//   if (auto* notes = game::InGameNotificationController::Instance())
//       notes->ShowToolBarNotification("ID Copied : " + id);

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <string>
#include <string_view>

namespace game {

// The toast's attention pulse: a short swell of its scale. It counts down
// the pulses left, each due after the time left; Play starts one at once.
class Pulse : public engine::Component {
public:
    static constexpr float kDuration = 0.3f;
    static constexpr float kGrowth = 0.08f;

    int remainingPulses = 0;
    float remainingTime = 0.0f;
    // Seconds into the pulse playing now; below 0 while none plays.
    float playing = -1.0f;

    void Play();

protected:
    void Update() override;
};

struct LargeMessageModel {
    std::string Title;
    std::string MessageOne;
    std::string MessageTwo;
    bool IsGemAward = false;
    double GemAwardAmount = 0.0;
};

class MessageEventsController {
public:
    static engine::Event<double>& GemsAwarded();
    // Raises GemsAwarded when it has a handler.
    static void FireGemsAwarded(double gems);
    static void ResetForTests();
};

class ToolBarNotificationPrefab : public engine::Component {
public:
    static constexpr float kTimeToLive = 2.5f;

    Pulse* pulse = nullptr;
    engine::Label* displayText = nullptr;
    float timeToLive = kTimeToLive;

    void ShowNotification(std::string_view text);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

class LargeMessagePrefab : public engine::Component {
public:
    engine::Label* title = nullptr;
    engine::Label* explainOne = nullptr;
    engine::Label* expalinTwo = nullptr;
    engine::Button* okButton = nullptr;

    // The labels; a gem award is announced, then the gems are added.
    void Setup(const LargeMessageModel& largeMessage);
    // The labels; a gem award is only announced, no gems move.
    void Setup(std::string_view newTitle, std::string_view msg1, std::string_view msg2, bool isgem,
               double gemAmount);
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class InGameNotificationController : public engine::Component {
public:
    static InGameNotificationController* Instance();

    const engine::PoolTemplate* notificationPrefab = nullptr;
    const engine::PoolTemplate* largeMessagePrefab = nullptr;

    void ShowToolBarNotification(std::string_view notification);
    void ShowLargetMessageNotification(const LargeMessageModel& largeMessage);

    // A controller on an object of its own that survives scene loads, with
    // the screens' toast and message templates; the one there is when one
    // exists already.
    static InGameNotificationController& Ensure();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The laid-out templates of the toast and the large message.
const engine::PoolTemplate& ToolBarNotificationTemplate();
const engine::PoolTemplate& LargeMessageTemplate();

} // namespace game
