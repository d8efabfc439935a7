#pragma once

// One offer unit: what the offer controller asks of the advert behind an
// offer. No advert is ever loaded or shown in this game, so a unit is always
// loaded and showing it pays the offer out at once.

#include "engine/async/Task.h"

#include <functional>
#include <string>

namespace game {

class IAdUnit {
public:
    virtual ~IAdUnit() = default;
    virtual engine::Task<void> LoadAd() = 0;
    virtual void DestroyAd() = 0;
    virtual bool IsAdLoaded() const = 0;
    // True once the offer has paid out.
    virtual engine::Task<bool> ShowAd() = 0;
    virtual void GiveAdReward() = 0;
    virtual void LoadAdNoWait() = 0;
};

class AdUnit final : public IAdUnit {
public:
    // Starts loading at once.
    AdUnit(std::string adId, std::function<void()> rewardAction);

    engine::Task<void> LoadAd() override;
    void DestroyAd() override;
    bool IsAdLoaded() const override { return true; }
    // Pays out, then completes with true. A reward that throws fails the task
    // and pays nothing more.
    engine::Task<bool> ShowAd() override;
    void GiveAdReward() override;
    void LoadAdNoWait() override;

    const std::string& adId() const { return _adId; }

private:
    std::string _adId;
    // The advert handle of an advert network; none is ever held.
    const void* adUnit = nullptr;
    std::function<void()> _rewardAction;
};

}  // namespace game
