/*
 * Runs the chooser, the board window and its rows as pooled objects. A click in the chooser spawns
 * a window and calls Setup, which clears old rows, sets the title and starts Fill; Fill awaits the
 * cache and passes the answer to ShowRows, which spawns the rows. Because the objects are reused,
 * closing undoes what opening did: rows go back to the pool, labels are blanked, click handlers
 * come off and the wait for an answer is dropped.
 */
#include "services/leaderboard/LeaderboardPrefabs.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"
#include "numbers/notation/NumberFormatExtensions.h"

#include <utility>

namespace game {

// -- LeaderboardLineItemPrefab -----------------------------------------------------

LeaderboardLineItemPrefab& LeaderboardLineItemPrefab::Setup(const ScoreModel* highScore) {
    // A row that lacks any of its labels is left alone rather than half filled.
    if (highScore == nullptr || Rank == nullptr || Name == nullptr || Score == nullptr) return *this;
    const bool own = highScore->PlayfabId == LeaderBoardController::GetPlayFabId();
    const engine::Color color = own ? LeaderBoardController::SelectedColor : LeaderBoardController::UnselectedColor;
    Rank->SetColor(color);
    Name->SetColor(color);
    Score->SetColor(color);
    // Each number's text goes into its label right away, because the notation keeps its result in
    // a builder of its own that later calls reuse.
    Rank->SetText(numbers::NumberFormatExtensions::GetStringBuilderCache(highScore->Rank));
    // An absent name shows the id; an empty one stays empty.
    Name->SetText(highScore->PlayerName ? *highScore->PlayerName : highScore->PlayfabId);
    Score->SetText(numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(highScore->Score));
    return *this;
}

void LeaderboardLineItemPrefab::OnDisable() {
    // Padding rows are spawned without Setup, so a reused row must already be blank and white or
    // it would show its former entry.
    for (engine::Label* label : {Rank, Name, Score}) {
        if (label == nullptr) continue;
        label->SetText("");
        label->SetColor(LeaderBoardController::UnselectedColor);
    }
}

// -- LeaderboardPrefab ---------------------------------------------------------------

engine::Task<void> LeaderboardPrefab::Fill(LeaderboardPrefab* window, std::weak_ptr<int> opening,
                                           std::shared_ptr<LeaderBoardLocalDataModel> board) {
    // The coroutine holds its own share of the board, so the wait does not depend on the window.
    // The window pointer must not be touched before the token check.
    GetScoreDataModel answer = co_await board->GetLeaderBoardData();
    // The board is cached either way; only the opening that asked shows it
    // (its token dies with the window, its closing or its next opening).
    if (opening.expired()) co_return;
    window->ShowRows(answer);
}

void LeaderboardPrefab::Setup(std::shared_ptr<LeaderBoardLocalDataModel> leaderBoard) {
    // A window set up again while open starts over rather than adding rows.
    PoolExtensions::DespawnList(spawnedRanks);
    if (!leaderBoard) {
        engine::Log::Error("LeaderboardPrefab: no board to show");
        return;
    }
    leaderBoardLocalDataModel = leaderBoard;
    if (leaderboardName != nullptr) leaderboardName->SetText(leaderBoard->LeaderBoardDisplayName());
    // The number is never read; only the token's lifetime counts. Replacing it expires the token
    // of an earlier Setup, and it has to exist before Fill is called, which takes it as a weak
    // pointer.
    opening_ = std::make_shared<int>(0);
    (void)Fill(this, opening_, std::move(leaderBoard));
}

void LeaderboardPrefab::ShowRows(const GetScoreDataModel& board) {
    DropPendingAnswer();
    highScore = board;
    if (spawnArea == nullptr || leaderboardLineItemPrefab == nullptr) {
        engine::Log::Error("LeaderboardPrefab: no row template or row area");
        return;
    }
    const auto spawnRow = [this]() -> LeaderboardLineItemPrefab& {
        auto& row = PoolExtensions::SpawnHere<LeaderboardLineItemPrefab>(*leaderboardLineItemPrefab,
                                                                         spawnArea->transform());
        spawnedRanks.push_back(&row);
        return row;
    };
    for (const ScoreModel& entry : highScore.ScoreData) spawnRow().Setup(&entry);
    const int entries = static_cast<int>(highScore.ScoreData.size());
    // With 5 entries, 16 blank rows follow; with 21 or more, none do, and every entry still gets
    // its row.
    if (entries < shownRows) {
        for (int i = entries; i < shownRows; ++i) spawnRow();
    }
}

void LeaderboardPrefab::Despawn() {
    PoolExtensions::DespawnList(spawnedRanks);
    UIPanel::Despawn();
}

void LeaderboardPrefab::OnDisable() {
    DropPendingAnswer();
    // Gives up the window's share only; the controller keeps the most-time cache for the next
    // opening.
    leaderBoardLocalDataModel.reset();
    UIPanel::OnDisable();
}

void LeaderboardPrefab::OnDestroy() { DropPendingAnswer(); }

// -- LeaderBoardSelectPrefab -----------------------------------------------------------

void LeaderBoardSelectPrefab::OpenMostTime() {
    LeaderBoardController* controller = LeaderBoardController::Instance();
    // The controller makes its cache in Start, so mostTime can still be empty although the
    // instance is registered.
    if (leaderboardPrefab == nullptr || controller == nullptr || !controller->mostTime) {
        engine::Log::Error("LeaderBoardSelectPrefab: no leaderboard to open");
        return;
    }
    auto& window = PoolExtensions::SpawnHere<LeaderboardPrefab>(*leaderboardPrefab, true);
    window.Setup(controller->mostTime);
}

void LeaderBoardSelectPrefab::OnEnable() {
    UIPanel::OnEnable();
    // Paired with the Remove in OnDisable: a pooled chooser is enabled many times, and one click
    // should open one window.
    if (mostTime != nullptr) mostTime->onClick.Add(this, &LeaderBoardSelectPrefab::OpenMostTime);
}

void LeaderBoardSelectPrefab::OnDisable() {
    if (mostTime != nullptr) mostTime->onClick.Remove(this, &LeaderBoardSelectPrefab::OpenMostTime);
    UIPanel::OnDisable();
}

} // namespace game
