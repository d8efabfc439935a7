// The leaderboard's texts and its rows on their own: what a row shows for
// an entry, and that a row given back to the pool is blank and white.

#include "screens/ScreensFixture.h"

#include "game/base/PoolExtensions.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabLogin.h"
#include "services/leaderboard/LeaderBoardController.h"
#include "services/leaderboard/LeaderBoardTextController.h"
#include "services/leaderboard/LeaderboardPrefabs.h"
#include "services/leaderboard/LeaderboardScreens.h"

#include <optional>
#include <string>

namespace ticks::test {
namespace {

using game::LeaderBoardController;
using game::LeaderBoardTextController;
using numbers::BigDouble;

// The own player's id set by LeaderboardRow is static and outlives the fixture, so it has to be
// cleared or another test would find "ME" logged in.
StaticReset leaderboardResets{[] {
    LeaderBoardController::ResetForTests();
    LeaderBoardTextController::ResetForTests();
    game::PlayFabLogin::ResetForTests();
}};

TEST(LeaderBoardText, TitlesAndCounts) {
    EXPECT_EQ(LeaderBoardTextController::GetLeaderBoardName("MostTime_LeaderboardAroundPlayer"), "Most <sprite=10>");
    // A board without a title gives an empty text, not its raw name; the display name of the model
    // "Other" follows the same rule.
    EXPECT_EQ(LeaderBoardTextController::GetLeaderBoardName("MostOrbs_LeaderboardAroundPlayer"), "");
    EXPECT_EQ(LeaderBoardTextController::GetTotalPlayersText(12), "Total Players: 12");
    // The number goes in shortened, 2500 as 2.50a, while a row prints a score such as 1234.5 in
    // full.
    EXPECT_EQ(LeaderBoardTextController::AppendLineSingleText("{0} left", 2500), "2.50a left");
    EXPECT_EQ(game::LeaderBoardLocalDataModel::Make("Other")->LeaderBoardDisplayName(), "");
}

TEST(LeaderBoardLocalData, RemovesTheFirstEntryOfThePlayer) {
    auto model = game::LeaderBoardLocalDataModel::Make("MostTime_LeaderboardAroundPlayer");
    // Player "b" is entered twice, at ranks 2 and 3. Removing "b" once takes only the first of
    // them, so "B2" moves up to index 1.
    model->leaderBoard.ScoreData = {{1, "a", "A", BigDouble(3.0)}, {2, "b", "B", BigDouble(2.0)},
                                    {3, "b", "B2", BigDouble(1.0)}};
    model->RemovePlayer("b");
    // An id that is not on the board must change nothing; the size of 2 below covers both calls.
    model->RemovePlayer("nobody");
    ASSERT_EQ(model->leaderBoard.ScoreData.size(), 2u);
    EXPECT_EQ(model->leaderBoard.ScoreData[1].PlayerName, "B2");
}

// Gives the row tests a bare panel area to spawn into and a fixed own id, without any backend.
class LeaderboardRow : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildInPanelArea([this](engine::GameObject& area) { parent = &area; });
        StartEconomy();
        // The id decides which row turns green. It is compared with case, which the entry "me"
        // below relies on.
        game::PlayFabLogin::SetPlayfabId("ME");
    }
    game::LeaderboardLineItemPrefab& Spawn() {
        return game::PoolExtensions::SpawnHere<game::LeaderboardLineItemPrefab>(game::LeaderboardLineItemTemplate(),
                                                                                parent->transform());
    }
    engine::GameObject* parent = nullptr;
};

// Each entry as its row shows it; an absent entry leaves a fresh row blank.
TEST_F(LeaderboardRow, ShowsAnEntryAndComesBackBlankAndWhite) {
    // The third and fourth entries keep two kinds of missing name apart: no name at all falls back
    // to the id, "NONAME", while an empty name stays empty.
    const struct {
        game::ScoreModel entry;
        const char* rank;
        const char* name;
        const char* score;
        bool own;
    } cases[] = {
        {{1, "ME", "Me", BigDouble(1234.5)}, "1", "Me", "1234.5", true},
        {{2, "OTHER", "Other", BigDouble(7.0)}, "2", "Other", "7", false},
        {{3, "NONAME", std::nullopt, BigDouble(0.0)}, "3", "NONAME", "0", false},
        {{4, "EMPTY", std::string(), BigDouble(5.0)}, "4", "", "5", false},
        {{5, "me", "Me?", BigDouble(5.0)}, "5", "Me?", "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        auto& row = Spawn().Setup(&c.entry);
        EXPECT_EQ(row.Rank->text(), c.rank);
        EXPECT_EQ(row.Name->text(), c.name);
        EXPECT_EQ(row.Score->text(), c.score);
        const engine::Color color = c.own ? LeaderBoardController::SelectedColor : LeaderBoardController::UnselectedColor;
        for (const engine::Label* label : {row.Rank, row.Name, row.Score}) EXPECT_EQ(label->color(), color);

        // The same row object must come back from the pool without the old texts and, after the
        // own entry, without the green.
        game::PoolExtensions::Despawn(row);
        auto& again = Spawn().Setup(nullptr);
        EXPECT_EQ(&again, &row) << "the pool reuses the row";
        for (const engine::Label* label : {again.Rank, again.Name, again.Score}) {
            EXPECT_EQ(label->text(), "");
            EXPECT_EQ(label->color(), LeaderBoardController::UnselectedColor);
        }
        // Given back so that the next case does not start with this row still in use.
        game::PoolExtensions::Despawn(again);
    }
}

// A cache younger than 300 s fills the window at once, with no backend at
// all; a window set up again while open starts over instead of adding rows.
TEST_F(LeaderboardRow, AFreshCacheFillsTheWindowAtOnce) {
    auto board = game::LeaderBoardLocalDataModel::Make(game::LeaderBoardFunctions::horaVel_MostTime);
    const char* names[] = {"Ann", "ME", "Cleo"};
    // Ranks 1 to 3 with scores 90, 89 and 88; each name doubles as the id, so the own row is the
    // one at index 1.
    for (int i = 0; i < 3; ++i) board->leaderBoard.ScoreData.push_back({i + 1, names[i], names[i], BigDouble(90.0 - i)});
    // An age of about zero is well under the 300 s limit, so Setup can use the entries without
    // asking for new ones.
    board->LastTimeUpdated = game::LeaderBoardLocalDataModel::UtcNow();
    auto& window = game::PoolExtensions::SpawnHere<game::LeaderboardPrefab>(game::LeaderboardPopupTemplate(), true);
    window.Setup(board);
    // If the second call added rows instead of starting over, there would be 42. Three entries and
    // 18 empty rows make the 21 expected, and index 3 is the first empty one.
    window.Setup(board);
    ASSERT_EQ(window.spawnedRanks.size(), 21u);
    EXPECT_EQ(window.spawnedRanks[1]->Name->text(), "ME");
    EXPECT_EQ(window.spawnedRanks[1]->Score->color(), LeaderBoardController::SelectedColor);
    EXPECT_EQ(window.spawnedRanks[3]->Name->text(), "");
    // The spawn area may also hold inactive rows, so only the active children are counted.
    int shown = 0;
    for (engine::GameObject* row : window.spawnArea->children()) shown += row->activeSelf();
    EXPECT_EQ(shown, 21);
    // Closing has to empty the list too, or the window would go on pointing at rows it has given
    // up.
    window.Close();
    EXPECT_TRUE(window.spawnedRanks.empty());
    EXPECT_FALSE(window.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace ticks::test
