#pragma once

// The three offer widgets: what an offer pays and a watch button that takes
// it. They share one behaviour and differ in their label and accept call:
//
//   widget           label                                   accept
//   DailyGemReward   GetGemsText(DailyGemReward)             WatchDailyGemAd
//   WatchGemReward   GetGemsText(GemPerAd)                   WatchRandomGemAd
//   TimeSkipReward   GetTimeSkipText(TimeSkipSeconds)        WatchTimeSkipAd
//
// Enabled: the button takes the offer, the labels are set. A taken offer
// hides its widget; a refused or failed one leaves it up. Disabled: the
// button's handlers go and the reward text is cleared.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class AdController;

class OfferWidget : public engine::Component {
public:
    engine::Button* watchButton = nullptr;
    engine::Label* watchAddText = nullptr;
    engine::Label* rewardText = nullptr;

    // Takes the offer; started by the click.
    engine::Task<void> WatchAd();

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual std::string RewardLabel(const AdController& controller) const = 0;
    virtual engine::Task<bool> Accept(AdController& controller) const = 0;
};

class DailyGemReward final : public OfferWidget {
protected:
    std::string RewardLabel(const AdController& controller) const override;
    engine::Task<bool> Accept(AdController& controller) const override;
};

class WatchGemReward final : public OfferWidget {
protected:
    std::string RewardLabel(const AdController& controller) const override;
    engine::Task<bool> Accept(AdController& controller) const override;
};

class TimeSkipReward final : public OfferWidget {
protected:
    std::string RewardLabel(const AdController& controller) const override;
    engine::Task<bool> Accept(AdController& controller) const override;
};

}  // namespace game
