#pragma once

// OfflineController: credits the time the game was away. When the main
// scene starts and whenever the app resumes, it runs the autobuyers, the
// owned cyclic items and gear production forward once for the time since
// the last save (capped at eight hours), shows the welcome-back summary when
// more than a minute was credited, and writes the local save.
//
// A start can be followed by a resume with no pause in between (some
// platforms report both); offlineRan makes the second one a no-op.

#include "engine/pool/Pool.h"
#include "game/base/Singleton.h"
#include "game/save/DateTime.h"

#include <functional>

namespace game {

class OfflineController : public Singleton<OfflineController> {
public:
    static constexpr float defaultMaxOfflineBase = 28800.0f;
    // Credited time at or below this shows no summary.
    static constexpr float popupAfterSeconds = 60.0f;

    // Template of the summary popup (a WelcomeBackPrefab); none is the one
    // the screens installed (WelcomeBackPrefab::Template), looked up when the
    // popup opens: the screens install theirs after the economy is built.
    const engine::PoolTemplate* welcomeBackPrefab = nullptr;
    float maxOfflineBase = defaultMaxOfflineBase;
    bool offlineRan = false;

    using UtcSource = std::function<DateTime()>;

    OfflineController();

    // Seconds from the record's last save to now (UTC); negative when the
    // clock was set back since.
    static double OfflineTime();
    // Where "now" comes from; empty: the clock the save stamps its time with.
    static void SetUtcNowSource(UtcSource source);
    float MaxOfflineTime() const { return maxOfflineBase; }

    // The catch-up. Time away below zero counts as none: nothing runs
    // backwards, and the save still stamps the current time.
    void CheckOffline();

    // Forgets the instance and the time source (tests).
    static void ResetForTests();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

} // namespace game
