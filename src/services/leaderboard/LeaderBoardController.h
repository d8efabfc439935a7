#pragma once

// The leaderboard's cache and its keeper.
//
// LeaderBoardLocalDataModel caches one board: a window that opens asks it,
// and it asks the backend at most once every 300 seconds of the UTC clock.
// A failed query answers the empty board, which is cached like a good one.
// Queries are not merged: two asks before the first answer make two calls.
//
// LeaderBoardController is the one persistent object that holds the
// most-time board's cache for the run (it is not saved). A later copy
// removes itself, so a scene that brings its own copy keeps the first one's
// cache.
//
// LeaderBoardEvents has one event that nothing in the game raises yet.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/save/DateTime.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class LeaderBoardLocalDataModel : public std::enable_shared_from_this<LeaderBoardLocalDataModel> {
public:
    using UtcSource = std::function<DateTime()>;
    // Seconds a fetched board is shown before the next ask fetches again.
    static constexpr double refreshSeconds = 300.0;

    // Always made shared: a query in flight keeps its cache alive.
    static std::shared_ptr<LeaderBoardLocalDataModel> Make(std::string name);

    GetScoreDataModel leaderBoard;
    DateTime LastTimeUpdated{0, DateTimeKind::Utc};
    std::string LeaderBoardName;

    // The cached board, fetched again when it is more than 300 s old.
    engine::Task<GetScoreDataModel> GetLeaderBoardData();
    // The board's title text (a copy).
    std::string LeaderBoardDisplayName() const;
    // Takes the first entry of that player off the cached board.
    void RemovePlayer(const std::string& playfabId);

    // The clock the age is read on; empty: the system's UTC clock.
    static void SetUtcNowSource(UtcSource source);
    static DateTime UtcNow();

private:
    explicit LeaderBoardLocalDataModel(std::string name) : LeaderBoardName(std::move(name)) {}
};

class LeaderBoardController : public engine::Component {
public:
    static constexpr engine::Color UnselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color SelectedColor{0.0f, 1.0f, 0.0f, 1.0f};

    static LeaderBoardController* Instance() { return instance_; }

    // Made when the surviving controller starts.
    std::shared_ptr<LeaderBoardLocalDataModel> mostTime;

    // The logged-in player's id, to find the own entry on a board.
    static const std::string& GetPlayFabId();

    // Forgets the instance, the clock and the event's handler (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    inline static LeaderBoardController* instance_ = nullptr;
};

class LeaderBoardEvents {
public:
    // A plain handler field: one handler at a time.
    inline static std::function<void()> LeaderboardUpdated;
    static void FireLeaderboardUpdated() {
        if (LeaderboardUpdated) LeaderboardUpdated();
    }
};

} // namespace game
