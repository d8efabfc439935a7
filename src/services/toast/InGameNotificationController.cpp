/*
 * Shows short toasts and large messages on pooled objects, and raises an event when a message
 * carries a gem award. A request goes to the controller, which spawns the popup from its template
 * and then fills it; the popup later despawns itself, a toast when its time runs out, a message
 * when it is closed. Because the objects are reused, each one sets itself up in OnEnable and
 * empties its texts in OnDisable. Instance is null until a controller has awoken, which is what
 * Ensure is for.
 */
#include "services/toast/InGameNotificationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/currency/GemController.h"
#include "numbers/clock/TimeController.h"
#include "screens/look/Look.h"

#include <cmath>
#include <numbers>

namespace game {

// ---------------------------------------------------------------------------
// Pulse

void Pulse::Play() { playing = 0.0f; }

// playing holds the seconds into the current pulse and is negative when none runs. Queued pulses
// count down only while idle: a toast pulses at once through ShowNotification, and the one its
// OnEnable queued follows about 0.5 s after the first has ended.
void Pulse::Update() {
    const float dt = numbers::TimeController::UnscaledDeltaTime();
    if (playing < 0.0f && remainingPulses > 0) {
        remainingTime -= dt;
        if (remainingTime <= 0.0f) {
            --remainingPulses;
            playing = 0.0f;
        }
    }
    // Idle frames leave the scale alone. That works because the frame that ends a pulse writes a
    // scale of exactly 1, even if its step went past kDuration.
    if (playing < 0.0f) return;
    playing += dt;
    float scale = 1.0f;
    if (playing >= kDuration) {
        playing = -1.0f;
    } else {
        // Half a sine wave: the scale starts at 1, peaks at 1 + kGrowth halfway through kDuration
        // and comes back to 1 at the end.
        scale += kGrowth * std::sin(std::numbers::pi_v<float> * playing / kDuration);
    }
    transform().SetLocalScale({scale, scale, 1.0f});
}

// ---------------------------------------------------------------------------
// Gem award event

namespace {
engine::Event<double>& GemsAwardedEvent() {
    static engine::Event<double> event;
    return event;
}
} // namespace

engine::Event<double>& MessageEventsController::GemsAwarded() { return GemsAwardedEvent(); }

void MessageEventsController::FireGemsAwarded(double gems) {
    if (GemsAwardedEvent().HasListeners()) GemsAwardedEvent().Fire(gems);
}

void MessageEventsController::ResetForTests() { GemsAwardedEvent().Clear(); }

// ---------------------------------------------------------------------------
// Toast

void ToolBarNotificationPrefab::OnEnable() {
    // A toast back from the pool starts its life afresh.
    timeToLive = kTimeToLive;
    if (pulse != nullptr) {
        pulse->remainingPulses = 1;
        pulse->remainingTime = 0.5f;
    }
}

void ToolBarNotificationPrefab::ShowNotification(std::string_view text) {
    if (displayText != nullptr) displayText->SetText(text);
    if (pulse != nullptr) pulse->Play();
}

void ToolBarNotificationPrefab::Update() {
    // Real time: a paused or fast-forwarded game keeps the toast 2.5 s.
    timeToLive -= numbers::TimeController::UnscaledDeltaTime();
    if (timeToLive < 0.0f) PoolExtensions::Despawn(*this);
}

void ToolBarNotificationPrefab::OnDisable() {
    // Emptied here so that a reused toast does not come up with its old text.
    if (displayText != nullptr) displayText->SetText("");
}

// ---------------------------------------------------------------------------
// Large message

void LargeMessagePrefab::OnEnable() {
    // Set on each enable because OnDisable clears it. The handler captures this, so it is not left
    // on the button while the message lies in the pool.
    if (okButton != nullptr) ButtonExtensions::SetClick(*okButton, [this] { Close(); });
}

void LargeMessagePrefab::Setup(const LargeMessageModel& largeMessage) {
    if (title != nullptr) title->SetText(largeMessage.Title);
    if (explainOne != nullptr) explainOne->SetText(largeMessage.MessageOne);
    if (expalinTwo != nullptr) expalinTwo->SetText(largeMessage.MessageTwo);
    if (largeMessage.IsGemAward) {
        // Listeners are told before AddGems is called, so a handler that reads the gem balance
        // does not yet see the gems added by the next line.
        MessageEventsController::FireGemsAwarded(largeMessage.GemAwardAmount);
        GemController::AddGems(largeMessage.GemAwardAmount);
    }
}

void LargeMessagePrefab::Setup(std::string_view newTitle, std::string_view msg1, std::string_view msg2, bool isgem,
                               double gemAmount) {
    if (title != nullptr) title->SetText(newTitle);
    if (explainOne != nullptr) explainOne->SetText(msg1);
    if (expalinTwo != nullptr) expalinTwo->SetText(msg2);
    // This overload only raises the event; the call to GemController::AddGems is in the overload
    // that takes a model.
    if (isgem) MessageEventsController::FireGemsAwarded(gemAmount);
}

void LargeMessagePrefab::Close() { PoolExtensions::Despawn(*this); }

void LargeMessagePrefab::OnDisable() {
    if (okButton != nullptr) ButtonExtensions::ClearClick(*okButton);
    for (engine::Label* label : {expalinTwo, explainOne, title}) {
        if (label != nullptr) label->SetText("");
    }
}

// ---------------------------------------------------------------------------
// Controller

namespace {
InGameNotificationController* instance = nullptr;
} // namespace

InGameNotificationController* InGameNotificationController::Instance() { return instance; }

void InGameNotificationController::Awake() { instance = this; }

void InGameNotificationController::OnDestroy() {
    // A newer controller may have taken over instance in its Awake; destroying the older one must
    // then not clear it.
    if (instance == this) instance = nullptr;
}

void InGameNotificationController::ShowToolBarNotification(std::string_view notification) {
    if (notificationPrefab == nullptr) {
        engine::Log::Warning("InGameNotificationController: no toast template");
        return;
    }
    // Spawned under the safe area directly: the safe-area spawn would hand
    // back an open toast, and each toast keeps its own 2.5 s.
    engine::Transform* safeArea = PoolExtensions::PopupSafeArea();
    if (safeArea == nullptr) {
        engine::Log::Error("InGameNotificationController: no popup safe area to show a toast in");
        return;
    }
    PoolExtensions::SpawnHere<ToolBarNotificationPrefab>(*notificationPrefab, *safeArea).ShowNotification(notification);
}

// Without a template this returns before Setup, so a gem award in the model is neither announced
// nor added.
void InGameNotificationController::ShowLargetMessageNotification(const LargeMessageModel& largeMessage) {
    if (largeMessagePrefab == nullptr) {
        engine::Log::Warning("InGameNotificationController: no large message template");
        return;
    }
    PoolExtensions::SpawnHere<LargeMessagePrefab>(*largeMessagePrefab, true).Setup(largeMessage);
}

// Returns the current controller as it is, templates included, so repeated calls make no second
// one. Otherwise it creates one on an object that outlives scene loads; later calls find it
// through instance, which Awake sets.
InGameNotificationController& InGameNotificationController::Ensure() {
    if (instance != nullptr) return *instance;
    engine::GameObject& object = engine::GameObject::Create("InGameNotificationController");
    engine::GameObject::DontDestroyOnLoad(object);
    auto& controller = object.AddComponent<InGameNotificationController>();
    controller.notificationPrefab = &ToolBarNotificationTemplate();
    controller.largeMessagePrefab = &LargeMessageTemplate();
    return controller;
}

// ---------------------------------------------------------------------------
// Templates

const engine::PoolTemplate& ToolBarNotificationTemplate() {
    using engine::GameObject;
    // Static, because Ensure stores the template's address in the controller.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("ToolBarNotificationPrefab", [](GameObject* parent) -> GameObject& {
            // A strip under the header, as tall as its text; taps pass through.
            GameObject& root = look::Card("ToolBarNotificationPrefab", *parent, look::kSecondary, {16, 16, 10, 10});
            engine::RectTransform& rect = engine::RectOf(root);
            // Anchored across the parent's top edge, with the pivot at the strip's own top centre.
            // The y offset puts it 8 below the header height, and the width delta of -40 leaves 20
            // free on each side: a parent 400 wide gives a strip 360 wide.
            rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect.SetPivot({0.5f, 1.0f});
            rect.SetAnchoredPosition({0.0f, -(look::kHeaderHeight + 8.0f)});
            rect.SetSizeDelta({-40.0f, 0.0f});
            root.GetComponent<engine::Image>()->SetRaycastTarget(false);
            engine::Label& text =
                look::Paragraph(root, "DisplayText", "", look::kBodySize, engine::TextAnchor::MiddleCenter);
            auto& toast = root.AddComponent<ToolBarNotificationPrefab>();
            toast.pulse = &root.AddComponent<Pulse>();
            toast.displayText = &text;
            return root;
        });
    return tmpl;
}

const engine::PoolTemplate& LargeMessageTemplate() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("LargeMessagePrefab", [](GameObject* parent) -> GameObject& {
            // The title and both paragraphs are built empty; Setup writes them after a spawn and
            // OnDisable empties them again.
            look::PopupParts popup = look::Popup("LargeMessagePrefab", parent, "");
            engine::Label& one = look::Paragraph(*popup.body, "ExplainOne", "", look::kBodySize);
            engine::Label& two = look::Paragraph(*popup.body, "ExplainTwo", "", look::kBodySize,
                                                 engine::TextAnchor::UpperLeft, look::kFaintText);
            engine::Button& ok = look::TextButton(*popup.body, "OkButton", "OK", look::ButtonStyle::Primary);
            // The corner cross closes it like OK.
            popup.close->gameObject().SetActive(false);
            auto& message = popup.root->AddComponent<LargeMessagePrefab>();
            message.title = popup.title;
            message.explainOne = &one;
            message.expalinTwo = &two;
            message.okButton = &ok;
            return *popup.root;
        });
    return tmpl;
}

} // namespace game
