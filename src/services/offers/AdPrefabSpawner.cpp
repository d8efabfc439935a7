/*
 * Switches the main scene's two random-offer widgets on or off by offer kind, through the game
 * objects they sit on.
 */
#include "services/offers/AdPrefabSpawner.h"

#include "engine/core/GameObject.h"
#include "services/offers/AdController.h"
#include "services/offers/OfferWidgets.h"

namespace game {

void AdPrefabSpawner::Awake() {
    Singleton<AdPrefabSpawner>::Awake();
    // A controller is not required here: without one there is no mark to clear.
    if (AdController* controller = AdController::Instance()) controller->adIsShowing = false;
}

void AdPrefabSpawner::ShowAdReward(InGameAdType type, bool state) {
    switch (type) {
        case InGameAdType::TimeSkip:
            ShowTimeSkipReward(state);
            break;
        case InGameAdType::GemReward:
            ShowWatchGemReward(state);
            break;
        default:
            break;
    }
}

void AdPrefabSpawner::ShowWatchGemReward(bool state) {
    // An unset widget makes the call do nothing.
    if (watchInRoundGemReward != nullptr) watchInRoundGemReward->gameObject().SetActive(state);
}

void AdPrefabSpawner::ShowTimeSkipReward(bool state) {
    if (timeSkipReward != nullptr) timeSkipReward->gameObject().SetActive(state);
}

}  // namespace game
