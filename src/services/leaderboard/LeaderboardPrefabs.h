#pragma once

// The leaderboard's pooled widgets: the board chooser, the board window and
// its rows. The chooser opens the window as a popup above itself; the window
// fills itself from the board's cache and shows at least 21 rows, empty ones
// after the entries.
//
// The window is pooled and its query is never cancelled: an answer that
// arrives after the window was closed, or after it was opened again, still
// lands in the cache but spawns no rows (each opening has its own token).
//
// Player names come from other players: the name label shows them as typed,
// never read as markup.

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/UIPanel.h"
#include "game/online/LeaderBoardFunctions.h"
#include "services/leaderboard/LeaderBoardController.h"

#include <memory>
#include <vector>

namespace game {

class LeaderboardLineItemPrefab : public engine::Component {
public:
    engine::Label* Rank = nullptr;
    engine::Label* Name = nullptr;
    engine::Label* Score = nullptr;

    // Fills the row from the entry; nullptr leaves it as it is (an empty row).
    LeaderboardLineItemPrefab& Setup(const ScoreModel* highScore);

protected:
    void OnDisable() override;
};

class LeaderboardPrefab : public UIPanel<LeaderboardPrefab> {
public:
    static constexpr int shownRows = 21;

    engine::GameObject* spawnArea = nullptr;
    const engine::PoolTemplate* leaderboardLineItemPrefab = nullptr;
    engine::Label* leaderboardName = nullptr;
    std::vector<LeaderboardLineItemPrefab*> spawnedRanks;
    GetScoreDataModel highScore;
    std::shared_ptr<LeaderBoardLocalDataModel> leaderBoardLocalDataModel;

    LeaderboardPrefab() { spawnedRanks.reserve(shownRows); }

    // Shows the board's title and fills the rows when its cache answers.
    void Setup(std::shared_ptr<LeaderBoardLocalDataModel> leaderBoard);
    // The rows back to the pool, then the window.
    void Despawn() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Task<void> Fill(LeaderboardPrefab* window, std::weak_ptr<int> opening,
                                   std::shared_ptr<LeaderBoardLocalDataModel> board);
    void ShowRows(const GetScoreDataModel& board);
    void DropPendingAnswer() { opening_.reset(); }

    // Alive while this opening waits for its board.
    std::shared_ptr<int> opening_;
};

class LeaderBoardSelectPrefab : public UIPanel<LeaderBoardSelectPrefab> {
public:
    engine::Button* mostTime = nullptr;
    const engine::PoolTemplate* leaderboardPrefab = nullptr;

    // The most-time board's window, above the chooser, which stays open.
    void OpenMostTime();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
