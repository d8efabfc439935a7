// The testers' debug tools on the main screen against an in-process backend:
// the operator's switch shows the button after the wait, nothing else does,
// and the panel grants exactly what its buttons say.

#include "screens/ScreensFixture.h"

#include "backend/Commands.h"

#include "game/currency/GemController.h"
#include "game/prestige/PrestigeItemController.h"
#include "numbers/clock/TimeController.h"
#include "screens/frame/MainScreen.h"
#include "services/debug/DebugButton.h"
#include "services/debug/DebugController.h"
#include "services/debug/DebugPanel.h"
#include "services/debug/DebugScreens.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

namespace ticks::test {
namespace {

using numbers::BigDouble;

// The debug mode is static and survives a scene reload, so without a reset a test that switched it
// on would pass it to the next one.
StaticReset debugResets{[] { game::DebugController::ResetForTests(); }};

// The key in the player's data that holds the switch. The tests use it to write the switch, to try
// the player's own write, and to look for it in the store.
constexpr const char* kSwitch = "!DebugTools";

class DebugToolsTest : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallDebugTools(scene);
        });
    }

    // The operator's switch, written straight into the store.
    void SwitchOn(const std::string& playFabId) {
        // Goes to the storage directly because the player's own request to write this key is
        // refused, as a test below shows. The size limit is set to its largest value so that it
        // plays no part.
        backend::UserDataWrite write;
        write.changes[kSwitch] = "true";
        const auto result = online->server.storage().WriteUserData(playFabId, write, backend::UserDataLimits{SIZE_MAX},
                                                                   online->server.clock.load());
        ASSERT_EQ(result.status, backend::UserDataWriteStatus::Written);
    }

    // Real seconds of frames, with every backend answer in between handled.
    void Wait(double seconds) {
        StepSeconds(seconds);
        // The check goes out once its delay has passed, so its answer may still be outstanding
        // when the stepped seconds end. Draining delivers it, and the two frames let the button
        // react.
        OnlineBackend::Drain();
        StepFrames(2);
    }

    // The button has to exist in the scene even while hidden, since the found object is used
    // without a null check.
    static bool ButtonShown() { return FindObject("DebugButton")->activeInHierarchy(); }

    // The logged-in player with the switch on, the button shown.
    void StartAsTester() {
        // The order matters: the login gives the player id that the switch is stored under, and
        // the switch must be stored before the scene's check reads it.
        ConnectBackend();
        SwitchOn(game::PlayFabLogin::playfabId());
        StartEconomy();
        // The extra tenth of a second carries the frames past the delay, so the check has been
        // sent by the time Wait drains.
        Wait(game::DebugController::kCheckDelaySeconds + 0.1);
        ASSERT_TRUE(ButtonShown());
    }

    void ExpectToolsStayOff() {
        // Waits a full second beyond the delay, so a hidden button means the check said no and not
        // that it has yet to run.
        Wait(game::DebugController::kCheckDelaySeconds + 1.0);
        EXPECT_FALSE(ButtonShown());
        EXPECT_FALSE(game::DebugController::DebugEnabled());
        // The player's own data must hold no switch either: another player's switch must not land
        // here, and a refused write must leave nothing behind.
        EXPECT_EQ(online->StoredData(game::PlayFabLogin::playfabId()).records.count(kSwitch), 0U);
    }

    // Opens the panel the way a tester does, so the button has to be shown already. The reference
    // belongs to this opening; after closing the panel, call this again.
    game::DebugPanel& OpenPanel() {
        Click("DebugButton");
        return Find<game::DebugPanel>("DebugPanel");
    }
};

TEST_F(DebugToolsTest, TheOperatorsSwitchShowsTheButtonAfterTheWait) {
    ConnectBackend();
    // Through the operator's command line, on the store the server serves.
    std::ostringstream out;
    std::ostringstream err;
    // The command works on the database file of the running server, so the game's next read sees
    // what it wrote. On a non-zero exit the command's error text is added to the failure.
    ASSERT_EQ(backend::RunCommand({"player", "debug", game::PlayFabLogin::playfabId(), "on", "--db",
                                   online->server.databaseFile().string()},
                                  out, err, [] {}),
              0)
        << err.str();
    StartEconomy();
    EXPECT_FALSE(ButtonShown());
    // Together with the later wait of one second this brackets the delay: half a second before it
    // the button is hidden, half a second after it the button is shown.
    Wait(game::DebugController::kCheckDelaySeconds - 0.5);
    EXPECT_FALSE(ButtonShown()) << "shown before the wait";
    EXPECT_FALSE(game::DebugController::DebugEnabled());
    Wait(1.0);
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(game::DebugController::DebugEnabled());
}

TEST_F(DebugToolsTest, AnotherPlayersSwitchShowsNothing) {
    ConnectBackend();
    // The other account has the switch on while the game stays logged in as its own player, so the
    // check has to go by player id.
    SwitchOn(online->server.LoginAs("someone-else").playFabId);
    StartEconomy();
    ExpectToolsStayOff();
}

TEST_F(DebugToolsTest, APlayersOwnWriteOfTheSwitchIsRefused) {
    ConnectBackend();
    EXPECT_FALSE(OnlineBackend::Await(game::PlayFabPlayerData::SetPlayerTitleData({{kSwitch, "true"}})));
    StartEconomy();
    ExpectToolsStayOff();
}

// The mode and the button are separate: the mode is static and outlives the scene, while a new
// scene's button starts hidden and waits for a successful check. That is why the first half
// expects the mode on with no button.
TEST_F(DebugToolsTest, AFailedReadKeepsTheModeAndARefusedOneTurnsItOff) {
    StartAsTester();
    // Logged out: the read cannot be made. The mode stays on, but the
    // reloaded scene's button is shown only by its own check.
    game::PlayFabLogin::SetEntityId(std::nullopt);
    OpenMainScene();
    Wait(game::DebugController::kCheckDelaySeconds + 1.0);
    EXPECT_TRUE(game::DebugController::DebugEnabled());
    EXPECT_FALSE(ButtonShown());

    // The backend refuses the read: an empty answer, the mode off.
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    // Set before the scene opens, so that the failure meets the read made by the new scene's
    // check.
    online->server.controls().FailNext("Client/GetUserData", backend::ScriptedError{});
    OpenMainScene();
    Wait(game::DebugController::kCheckDelaySeconds + 1.0);
    EXPECT_FALSE(game::DebugController::DebugEnabled());
    EXPECT_FALSE(ButtonShown());

    // With the mode off a panel spawned anyway closes itself and grants nothing.
    auto& panel = game::PoolExtensions::SpawnHere<game::DebugPanel>(game::DebugPanelPopupTemplate());
    StepFrames(1);
    EXPECT_FALSE(panel.gameObject().activeInHierarchy());
    // Hidden is not enough; the panel must also have gone back to the pool.
    EXPECT_FALSE(engine::Pool::IsSpawned(panel.gameObject()));
}

TEST_F(DebugToolsTest, TheButtonShowsTheFrameRateOfTheLastFifty) {
    StartAsTester();
    // Frames of 1/30 s fill the ring; the next read-out averages them.
    StepFrames(120, 1.0 / 30.0);
    EXPECT_EQ(TextOf("DebugButton/Text"), "FPS:30.00");
    EXPECT_NEAR(Find<game::DebugButton>("DebugButton").UpdateFPS(), 30.0f, 1e-3f);
}

struct Grant {
    const char* button;
    // A function instead of a value, because the stock is read again before and after each click.
    std::function<BigDouble()> stock;
    BigDouble first;  // the start amount
    BigDouble after;  // after one escalation
};

TEST_F(DebugToolsTest, EachGrantAddsItsAmount) {
    StartAsTester();
    // Builds a reader for one autobuyer's level. The inner lambda copies the pointer, since the
    // outer parameter is gone by the time the reader runs.
    const auto level = [](game::BaseAutoBuyerSO* autoBuyer) { return [autoBuyer] { return autoBuyer->CurrentLevel(); }; };
    const Grant grants[] = {
        {"AddTime", [] { return game::TicksController::CurrentTicks(); }, 10000.0, 1.01e6},
        {"AddGears", [] { return game::GearsController::CurrentGears(); }, 10000.0, 1.01e6},
        {"AddTimeShards", [] { return game::PrestigeController::CurrentTimeShards(); }, 10000.0, 1.01e6},
        {"AddGems", [] { return BigDouble(game::GemController::CurrentGems()); }, 5.0, 25.0},
        {"AddOrbs", [] { return game::EnhancementOrbsController::EnhancementOrb(); }, 1.0, 2.0},
        {"AddPrestige", [] { return game::PrestigeItemController::PrestigeItems(); }, 1.0, 2.0},
        {"AddLastAutobuyer", level(C), 1000.0, 1e6},
    };
    OpenPanel();
    for (const Grant& grant : grants) {
        SCOPED_TRACE(grant.button);
        // Read anew for each click, so in the second round the difference is that click's grant
        // alone and not the sum with the first round.
        const BigDouble before = grant.stock();
        Click(std::string("DebugPanel/") + grant.button);
        EXPECT_EQ(grant.stock() - before, grant.first);
    }
    Click("DebugPanel/IncreaseAmount");
    for (const Grant& grant : grants) {
        SCOPED_TRACE(grant.button);
        const BigDouble before = grant.stock();
        Click(std::string("DebugPanel/") + grant.button);
        EXPECT_EQ(grant.stock() - before, grant.after);
    }
}

TEST_F(DebugToolsTest, FreeItemsAndTheSkipLockTheirButtons) {
    StartAsTester();
    OpenPanel();
    const BigDouble levelOfA = A->CurrentLevel();
    Click("DebugPanel/ZeroCostItems");
    EXPECT_TRUE(game::ItemController::DebugModeOn);
    // The click raises this level by one at once, which is why the old level is read before it.
    EXPECT_EQ(A->CurrentLevel() - levelOfA, BigDouble(1.0));
    EXPECT_FALSE(Find<engine::Button>("DebugPanel/ZeroCostItems").IsInteractable());

    Click("DebugPanel/TimeSkip");
    EXPECT_TRUE(game::GameController::Instance()->IsFastForwarding());
    // The skip locks its button in the frame after the click, unlike the free items, whose button
    // is checked without a step.
    StepFrames(1);
    EXPECT_FALSE(Find<engine::Button>("DebugPanel/TimeSkip").IsInteractable());
}

TEST_F(DebugToolsTest, TheEscalationStepsAndAReopenStartsAgain) {
    StartAsTester();
    // A pointer, because the panel is looked up again after it has been closed and reopened.
    game::DebugPanel* panel = &OpenPanel();
    EXPECT_EQ(TextOf("DebugPanel/TimeSkip/Text"), "+ 5m:0s");

    struct Step {
        int presses;  // in all, so far
        BigDouble amount;
        double gems;
        BigDouble orbs;
        float skip;
    };
    // The amount grows by 10000 to a power that starts at 1.5 and rises by 0.5 a press: 10000 +
    // 1e6 = 1.01e6, then another 1e8 gives 1.0101e8. Gems multiply by five, so five presses turn 5
    // into 15625, and orbs gain one each time.
    const Step steps[] = {
        {1, 1.01e6, 25.0, 2.0, 600.0f},
        {2, 1.0101e8, 125.0, 3.0, 1800.0f},
        {5, 0.0, 15625.0, 6.0, 86400.0f},
    };
    int presses = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.presses);
        while (presses < step.presses) {
            Click("DebugPanel/IncreaseAmount");
            ++presses;
        }
        // An amount of 0 in the table means that the amount is not compared for that row.
        if (step.amount != BigDouble(0.0)) {
            EXPECT_EQ(panel->increaseAmount, step.amount);
        }
        EXPECT_EQ(panel->gemToGive, step.gems);
        EXPECT_EQ(panel->orbsToGive, step.orbs);
        EXPECT_EQ(panel->timeSkipAmount, step.skip);
    }
    EXPECT_EQ(TextOf("DebugPanel/TimeSkip/Text"), "+ 1d:0h:0m:0s");

    // The ninth press doubles the exponent and the orbs before its step.
    while (presses < 8) {
        Click("DebugPanel/IncreaseAmount");
        ++presses;
    }
    // Eight presses at 0.5 each on top of 1.5.
    EXPECT_EQ(panel->increasePow, BigDouble(5.5));
    EXPECT_EQ(panel->orbsToGive, BigDouble(9.0));
    const BigDouble before = panel->increaseAmount;
    Click("DebugPanel/IncreaseAmount");
    // The exponent of 5.5 doubles to 11 for this step and then takes its usual 0.5; the orbs go
    // from 9 to 18 and then to 19.
    EXPECT_EQ(panel->increaseAmount - before, BigDouble::pow(BigDouble(10000.0), BigDouble(11.0)));
    EXPECT_EQ(panel->increasePow, BigDouble(11.5));
    EXPECT_EQ(panel->orbsToGive, BigDouble(19.0));

    Click("DebugPanel/CloseButton");
    StepFrames(1);
    panel = &OpenPanel();
    EXPECT_EQ(panel->increaseAmount, BigDouble(10000.0));
    EXPECT_EQ(panel->gemToGive, 5.0);
    EXPECT_EQ(panel->timeSkipAmount, 300.0f);
    const BigDouble gems = game::GemController::CurrentGems();
    Click("DebugPanel/AddGems");
    // The grant itself must be back at 5 as well, not just the field, so an escalation cannot
    // carry over into a reopened panel.
    EXPECT_EQ(BigDouble(game::GemController::CurrentGems()) - gems, BigDouble(5.0));
}

TEST_F(DebugToolsTest, ThePanelShowsItsAmounts) {
    StartAsTester();
    OpenPanel();
    EXPECT_EQ(TextOf("DebugPanel/AddGems/Text"), "+ 5 <sprite=6>");
    EXPECT_EQ(TextOf("DebugPanel/AddOrbs/Text"), "+ 1 <sprite=4>");
    // The amount of 1000 is written out in full, while the 10000 below appears as 1.00e4. The name
    // is taken from the autobuyer, so renaming it does not break the test.
    EXPECT_EQ(TextOf("DebugPanel/AddLastAutobuyer/Text"), "+ 1000 " + C->autoName);
    EXPECT_EQ(TextOf("DebugPanel/AddTime/Text"), "+ 1.00e4 <sprite=10>");
}

}  // namespace
}  // namespace ticks::test
