// The leaderboard as the player sees it: other players submit their records
// to an in-process backend, then the player opens the board from the header
// and reads the rows of the window.

#include "screens/ScreensFixture.h"
#include "support/OnlineBackend.h"

#include "engine/app/DeviceInfo.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogin.h"
#include "game/save/SaveGameController.h"
#include "screens/frame/MainScreen.h"
#include "services/leaderboard/LeaderBoardController.h"
#include "services/leaderboard/LeaderBoardTextController.h"
#include "services/leaderboard/LeaderboardPrefabs.h"
#include "services/leaderboard/LeaderboardScreens.h"

#include <memory>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using numbers::BigDouble;

StaticReset leaderboardScreenResets{[] {
    game::LeaderBoardController::ResetForTests();
    game::LeaderBoardTextController::ResetForTests();
    game::PlayFabLogin::ResetForTests();
    game::PlayFabConnection::ResetForTests();
}};

constexpr const char* kQuery = "CloudScript/ExecuteFunction";

struct RowText {
    std::string rank, name, score;
    bool selected = false;
    friend bool operator==(const RowText&, const RowText&) = default;
};
std::ostream& operator<<(std::ostream& out, const RowText& row) {
    return out << "{" << row.rank << ", " << row.name << ", " << row.score << (row.selected ? ", own" : "") << "}";
}

class LeaderboardScreens : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        online = std::make_unique<OnlineBackend>();
        now = game::DateTime::UtcNow();
        game::LeaderBoardLocalDataModel::SetUtcNowSource([this] { return now; });
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallLeaderboard(scene);
        });
        StartEconomy();
    }
    void TearDown() override {
        online.reset();
        ScreensFixture::TearDown();
    }

    // Logs in on a device of its own whose social name is `name`.
    void LogIn(const std::string& deviceId, const std::string& name) {
        online->UseDevice(deviceId);
        auto device = std::make_shared<engine::HeadlessDeviceInfo>();
        device->id = deviceId;
        device->userName = name;
        game::PlayFabConnection::Set(online->client, std::move(device));
        ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    }
    // That player's record on the board; their id.
    std::string Submit(const std::string& deviceId, const std::string& name, double ticksEver) {
        LogIn(deviceId, name);
        game::SaveGameController::Stats().TotalTicksEver = BigDouble(ticksEver);
        game::LeaderBoardFunctions::SubmitPlayerData();
        OnlineBackend::Drain();
        return game::PlayFabLogin::playfabId();
    }

    // The header's leaderboard button, then the chooser's most-time button.
    void OpenBoard() {
        Click("HeaderPrefab/LeaderboardButton");
        Click("LeaderBoardSelectPrefab/MostTime");
    }
    int Queries() {
        OnlineBackend::Drain();
        return online->server.controls().CallCount(kQuery);
    }

    static game::LeaderboardPrefab& Window() { return Find<game::LeaderboardPrefab>("LeaderboardPrefab"); }
    // The rows shown in the window, top to bottom.
    static std::vector<RowText> Rows() {
        std::vector<RowText> rows;
        for (engine::GameObject* child : Window().spawnArea->children()) {
            if (!child->activeInHierarchy()) continue;
            const auto* row = child->GetComponent<game::LeaderboardLineItemPrefab>();
            if (row == nullptr) continue;
            const engine::Color color = row->Name->color();
            const bool green = color == game::LeaderBoardController::SelectedColor;
            EXPECT_EQ(row->Rank->color(), color);
            EXPECT_EQ(row->Score->color(), color);
            rows.push_back({row->Rank->text(), row->Name->text(), row->Score->text(), green});
        }
        return rows;
    }
    static std::vector<RowText> WithEmpty(std::vector<RowText> rows, std::size_t total) {
        rows.resize(total);
        return rows;
    }

    std::unique_ptr<OnlineBackend> online;
    game::DateTime now;
};

// Three players on the board: their rows in rank order with the player's own
// in green, then empty rows up to 21, under the board's title.
TEST_F(LeaderboardScreens, ShowsTheEntriesInRankOrderAndFillsTo21) {
    Submit("device-ann", "Ann", 500.0);
    Submit("device-bob", "Bob", 2500.0);
    Submit("device-me", "Me", 1234.5);

    OpenBoard();
    OnlineBackend::Drain();
    EXPECT_EQ(Window().leaderboardName->text(), "Most <sprite=10>");
    EXPECT_EQ(Rows(), WithEmpty({{"1", "Bob", "2500", false}, {"2", "Me", "1234.5", true}, {"3", "Ann", "500", false}},
                                21));

    // Closing returns every row: the next opening shows the board once.
    Click(*Window().closeButton);
    EXPECT_FALSE(Window().gameObject().activeInHierarchy());
    OpenBoard();
    OnlineBackend::Drain();
    EXPECT_EQ(Rows().size(), 21u);
    EXPECT_EQ(Rows()[1], (RowText{"2", "Me", "1234.5", true}));
    EXPECT_EQ(Rows()[2], (RowText{"3", "Ann", "500", false})) << "a reused row is white again";
}

// The backend answers 21 entries around the player; a board of more than 20
// entries shows exactly those, with no empty row.
TEST_F(LeaderboardScreens, ABoardOfMoreThan20EntriesShowsNoEmptyRow) {
    for (int i = 0; i < 23; ++i) {
        const std::string n = std::to_string(i);
        Submit(std::string("device-").append(n), std::string("P").append(n), 100.0 + i);
    }
    OpenBoard();
    OnlineBackend::Drain();
    const std::vector<RowText> rows = Rows();
    ASSERT_EQ(rows.size(), 21u);
    for (const RowText& row : rows) EXPECT_FALSE(row.name.empty()) << row;
    EXPECT_TRUE(rows.front().selected) << "the player submitted last, with the most";
}

// A failed query shows the title and 21 empty rows, and that empty board is
// kept for 300 s like a good one: no request until the cache is older.
TEST_F(LeaderboardScreens, AFailedQueryShowsEmptyRowsAndIsKeptFor300Seconds) {
    Submit("device-me", "Me", 900.0);
    const int before = Queries();
    online->server.controls().FailNext(kQuery, backend::ScriptedError{});
    OpenBoard();
    OnlineBackend::Drain();
    EXPECT_EQ(Window().leaderboardName->text(), "Most <sprite=10>");
    EXPECT_EQ(Rows(), WithEmpty({}, 21));
    EXPECT_EQ(Queries(), before + 1);

    Click(*Window().closeButton);
    now = now.AddSeconds(300.0);
    OpenBoard();
    OnlineBackend::Drain();
    EXPECT_EQ(Queries(), before + 1) << "300 s is not yet more than 300 s";
    EXPECT_EQ(Rows(), WithEmpty({}, 21));

    Click(*Window().closeButton);
    now = now.AddSeconds(1.0);
    OpenBoard();
    OnlineBackend::Drain();
    EXPECT_EQ(Queries(), before + 2);
    EXPECT_EQ(Rows(), WithEmpty({{"1", "Me", "900", true}}, 21));
}

// Names are other players' words: markup in them is shown as typed.
TEST_F(LeaderboardScreens, NamesWithMarkupAreShownAsTyped) {
    const std::vector<std::string> names = {"<color=red>x</color>", "<sprite=6>", "a<b>c"};
    double ticks = 300.0;
    for (const std::string& name : names) Submit("device-" + name, name, ticks -= 10.0);
    OpenBoard();
    OnlineBackend::Drain();
    const auto& rows = Window().spawnedRanks;
    ASSERT_GE(rows.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const engine::Label& label = *rows[i]->Name;
        EXPECT_EQ(label.text(), names[i]);
        EXPECT_EQ(label.parsed().PlainText(), names[i]) << "read as markup";
    }
}

// A query still in flight when the window closes, or when it is opened
// again, fills the cache but spawns no rows into the window.
TEST_F(LeaderboardScreens, ALateAnswerSpawnsNoRowsButIsCached) {
    Submit("device-ann", "Ann", 700.0);
    Submit("device-me", "Me", 800.0);
    auto& controls = online->server.controls();
    const int before = Queries();

    controls.Hold(kQuery);
    OpenBoard();
    ASSERT_TRUE(controls.WaitForHeld(kQuery, 1));
    Click(*Window().closeButton);
    // The client sends one request at a time: these two wait behind the first.
    OpenBoard();
    Click(*Window().closeButton);
    OpenBoard();
    controls.Release();
    OnlineBackend::Drain();
    EXPECT_EQ(Queries(), before + 3) << "queries are not merged";
    EXPECT_EQ(Rows(), WithEmpty({{"1", "Me", "800", true}, {"2", "Ann", "700", false}}, 21))
        << "only the open window's own answer shows";

    // Closed while waiting: the answer lands in the cache only.
    Click(*Window().closeButton);
    now = now.AddSeconds(301.0);
    controls.Hold(kQuery);
    OpenBoard();
    ASSERT_TRUE(controls.WaitForHeld(kQuery, 1));
    Click(*Window().closeButton);
    controls.Release();
    OnlineBackend::Drain();
    EXPECT_EQ(Window().spawnedRanks.size(), 0u);
    const int asked = Queries();
    EXPECT_EQ(asked, before + 4);
    OpenBoard();
    OnlineBackend::Drain();
    EXPECT_EQ(Queries(), asked) << "the late answer was cached";
    EXPECT_EQ(Rows().size(), 21u);
}

// The chooser from the header: close closes it; the window opens above it
// and the chooser stays. A second controller keeps the first one's cache.
TEST_F(LeaderboardScreens, TheChooserAndTheOneController) {
    Submit("device-me", "Me", 10.0);
    game::LeaderBoardController* controller = game::LeaderBoardController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->mostTime, nullptr);
    const auto cache = controller->mostTime;
    game::InstallLeaderboard(engine::SceneManager::GetActiveScene());
    StepFrames(2);
    EXPECT_EQ(game::LeaderBoardController::Instance(), controller);
    EXPECT_EQ(controller->mostTime, cache);

    OpenBoard();
    OnlineBackend::Drain();
    auto& chooser = Find<game::LeaderBoardSelectPrefab>("LeaderBoardSelectPrefab");
    EXPECT_TRUE(chooser.gameObject().activeInHierarchy());
    Click(*Window().closeButton);
    Click(*chooser.closeButton);
    EXPECT_FALSE(chooser.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace ticks::test
