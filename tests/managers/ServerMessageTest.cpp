/*
 * Drives server message popups on the main screen, both through the controller directly and
 * through push data given as string pairs. A message ends as an active popup, as an entry waiting
 * in the controller when there is no screen yet, or as a refusal with at most one warning. Gem
 * awards are watched through a static event whose amounts the fixture collects, so a test can
 * compare what was announced with what was shown. Popups need StartScreen first; the last test
 * leaves it out at the start on purpose.
 */
#include "screens/ScreensFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/currency/GemController.h"
#include "managers/servermessage/ServerMessageController.h"
#include "managers/servermessage/ServerMessageEventsController.h"
#include "managers/servermessage/ServerMessagePrefab.h"
#include "screens/frame/MainScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::ServerMessageController;
using game::ServerMessagePrefab;

// The event and the controller are static, and SetUp adds a listener that holds the fixture's
// address. A listener left over from one test would write into a destroyed fixture in the next.
StaticReset serverMessageResets{[] {
    game::ServerMessageEventsController::ResetForTests();
    ServerMessageController::ResetForTests();
}};

class ServerMessage : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Keeps each amount in order of arrival, so a comparison of the whole vector checks the
        // number of announcements as well as their values.
        game::ServerMessageEventsController::ServerMessageGemsAwarded.Add(
            [this](double amount) { awarded.push_back(amount); });
    }
    void StartScreen() {
        BuildInScene([](engine::Scene& scene) { game::BuildMainScreen(scene); });
        StartEconomy();
    }
    // The message popups shown now, oldest first.
    static std::vector<ServerMessagePrefab*> Shown() {
        // Closed popups drop out of this list although their objects may live on, which is how the
        // tests see that OK worked. The order is tree order, so oldest first holds as long as a
        // new popup is added after its elder siblings.
        std::vector<ServerMessagePrefab*> shown;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            for (ServerMessagePrefab* popup : root->GetComponentsInChildren<ServerMessagePrefab>()) {
                shown.push_back(popup);
            }
        }
        return shown;
    }

    std::vector<double> awarded;
};

TEST_F(ServerMessage, AGemAwardIsAnnouncedOnceAndPaysNothing) {
    StartScreen();
    const double gems = game::GemController::CurrentGems();
    ServerMessageController::Ensure().OpenServerMessage({"Managers Adjusted", "One", "+ 700", true, 700.0});
    ASSERT_EQ(Shown().size(), 1u);
    // This reference is used again after the OK click, so closing must hide the popup and not
    // destroy it.
    ServerMessagePrefab& popup = *Shown().front();
    EXPECT_EQ(popup.title->text(), "Managers Adjusted");
    EXPECT_EQ(popup.explainOne->text(), "One");
    EXPECT_EQ(popup.expalinTwo->text(), "+ 700");
    EXPECT_EQ(awarded, std::vector<double>{700.0});
    // Lets some frames pass, so an announcement repeated by a frame update would show up as a
    // second 700.
    StepFrames(3);
    Click(*popup.okButton);
    EXPECT_EQ(awarded, std::vector<double>{700.0}) << "announced at set-up only";
    // The balance read before the message is unchanged: the popup only raises the event, and
    // paying is left to others.
    EXPECT_EQ(game::GemController::CurrentGems(), gems);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(popup.title->text(), "Managers Adjusted") << "the labels keep their text until the next set-up";
}

TEST_F(ServerMessage, MessagesStackAndEachOkClosesItsOwn) {
    StartScreen();
    ServerMessageController& controller = ServerMessageController::Ensure();
    // The amount is 50 but the award flag is false; the flag decides, so nothing is announced.
    controller.OpenServerMessage({"First", "a", "", false, 50.0});
    controller.OpenServerMessage("Second", "b", "c");
    std::vector<ServerMessagePrefab*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(awarded.empty());
    EXPECT_EQ(shown[0]->expalinTwo->text(), "") << "no second line";
    // An empty second line switches the label's object off as well as blanking its text.
    EXPECT_FALSE(shown[0]->expalinTwo->gameObject().activeInHierarchy());
    EXPECT_EQ(shown[1]->expalinTwo->text(), "c");

    // The newest popup is closed first, so a click that closed the oldest or all of them would
    // fail here.
    Click(*shown[1]->okButton);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().front()->title->text(), "First");
    Click(*Shown().front()->okButton);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ServerMessage, APushMessageIsShownOncePerMessage) {
    StartScreen();
    const game::PushMessageData gift = {{"Title", "A gift"},
                                        {"MessageOne", "For you"},
                                        {"MessageTwo", "+ 25"},
                                        {"IsGemAward", "True"},
                                        {"GemAwardAmount", "25"},
                                        {"MessageId", "m-1"}};
    EXPECT_TRUE(ServerMessageController::ShowPushMessage(gift));
    EXPECT_FALSE(ServerMessageController::ShowPushMessage(gift)) << "the same message again";
    game::PushMessageData other = gift;
    // Only the id differs from the first gift, so the award is announced a second time and the
    // list ends as 25, 25.
    other["MessageId"] = "m-2";
    EXPECT_TRUE(ServerMessageController::ShowPushMessage(other));
    // Without an id every delivery is a message of its own.
    const game::PushMessageData plain = {{"Title", "News"}, {"MessageOne", "Hello"}};
    EXPECT_TRUE(ServerMessageController::ShowPushMessage(plain));

    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown()[0]->title->text(), "A gift");
    EXPECT_EQ(Shown()[2]->expalinTwo->text(), "");
    EXPECT_EQ(awarded, (std::vector<double>{25.0, 25.0}));
}

TEST_F(ServerMessage, MalformedPushDataOpensNothingAndSaysWhy) {
    StartScreen();
    struct Case {
        const char* what;
        game::PushMessageData data;
        bool warned;
    };
    // Only the first case stays silent: it has no server message keys at all. The others carry a
    // Title key, so they count as broken messages and cost one warning each.
    const std::vector<Case> cases = {
        {"another kind of push message", {{"FreeGems", "50"}, {"FreeGemsMessage", "x"}}, false},
        {"blank title", {{"Title", "  "}, {"MessageOne", "a"}}, true},
        {"no first line", {{"Title", "T"}}, true},
        {"award flag not a flag", {{"Title", "T"}, {"MessageOne", "a"}, {"IsGemAward", "yes"}}, true},
        {"award without amount", {{"Title", "T"}, {"MessageOne", "a"}, {"IsGemAward", "1"}}, true},
        {"negative award",
         {{"Title", "T"}, {"MessageOne", "a"}, {"IsGemAward", "true"}, {"GemAwardAmount", "-5"}},
         true},
        {"award with words after",
         {{"Title", "T"}, {"MessageOne", "a"}, {"IsGemAward", "true"}, {"GemAwardAmount", "5 gems"}},
         true},
        {"award of nan", {{"Title", "T"}, {"MessageOne", "a"}, {"IsGemAward", "true"}, {"GemAwardAmount", "nan"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh for each case, since warnings of earlier cases stay in the log.
        const std::size_t warnings = LogCount(engine::LogType::Warning);
        EXPECT_FALSE(ServerMessageController::ShowPushMessage(c.data));
        EXPECT_EQ(LogCount(engine::LogType::Warning), warnings + (c.warned ? 1u : 0u));
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(awarded.empty());
}

TEST_F(ServerMessage, AMessageWithNoScreenWaitsForTheMainScreenAndOutlivesReloads) {
    // Before the main scene exists there is nowhere to show a popup.
    EXPECT_TRUE(ServerMessageController::ShowPushMessage({{"Title", "Early"}, {"MessageOne", "a"}}));
    // The push call made the controller itself, and its true result meant accepted, not yet shown.
    ASSERT_NE(ServerMessageController::Instance(), nullptr);
    EXPECT_EQ(ServerMessageController::Instance()->PendingCount(), 1u);
    StartScreen();
    StepFrames(1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().front()->title->text(), "Early");
    EXPECT_EQ(ServerMessageController::Instance()->PendingCount(), 0u);

    ServerMessageController* controller = ServerMessageController::Instance();
    OpenMainScene();
    EXPECT_EQ(ServerMessageController::Instance(), controller) << "kept across the scene load";
    EXPECT_EQ(&ServerMessageController::Ensure(), controller);
}

}  // namespace
}  // namespace ticks::test
