/*
 * Ties an offer widget's button and label to the offer controller. Enabling the widget sets the
 * click and the texts, a click asks the controller for the offer through the subclass's Accept,
 * and an offer taken hides the widget again. The subclasses differ in the reward shown and the
 * controller call made.
 */
#include "services/offers/OfferWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/text/TextController.h"
#include "services/offers/AdController.h"
#include "services/offers/AdTextController.h"

namespace game {

void OfferWidget::OnEnable() {
    // The click does not wait for the offer: the task is dropped and WatchAd deals with the
    // outcome itself.
    if (watchButton != nullptr) ButtonExtensions::SetClick(*watchButton, [this] { [[maybe_unused]] auto watch = WatchAd(); });
    if (watchAddText != nullptr) watchAddText->SetText(std::string(TextController::WatchAdNoAdvertSymbol));
    const AdController* controller = AdController::Instance();
    // Set anew at each enabling, as OnDisable clears the label.
    if (rewardText != nullptr && controller != nullptr) rewardText->SetText(RewardLabel(*controller));
}

void OfferWidget::OnDisable() {
    if (watchButton != nullptr) ButtonExtensions::ClearClick(*watchButton);
    if (rewardText != nullptr) TextExtensions::ClearText(*rewardText);
}

engine::Task<void> OfferWidget::WatchAd() {
    AdController* controller = AdController::Instance();
    if (controller == nullptr) co_return;
    // The widget may be gone (a scene reload) by the time the offer answers.
    const std::weak_ptr<void> life = lifetime();
    auto accept = Accept(*controller);
    const bool taken = co_await accept;
    if (life.expired()) co_return;
    // An offer not taken leaves the widget up, so the button can be pressed again.
    if (taken) gameObject().SetActive(false);
}

std::string DailyGemReward::RewardLabel(const AdController& controller) const {
    // Returned by value, so the caller gets a copy of the shared builder's text, which the next
    // text would overwrite.
    return AdTextController::GetGemsText(controller.adDataSO.DailyGemReward);
}
engine::Task<bool> DailyGemReward::Accept(AdController& controller) const { return controller.WatchDailyGemAd(); }

std::string WatchGemReward::RewardLabel(const AdController& controller) const {
    return AdTextController::GetGemsText(controller.adDataSO.GemPerAd);
}
engine::Task<bool> WatchGemReward::Accept(AdController& controller) const { return controller.WatchRandomGemAd(); }

std::string TimeSkipReward::RewardLabel(const AdController& controller) const {
    return AdTextController::GetTimeSkipText(controller.adDataSO.TimeSkipSeconds);
}
engine::Task<bool> TimeSkipReward::Accept(AdController& controller) const { return controller.WatchTimeSkipAd(); }

}  // namespace game
