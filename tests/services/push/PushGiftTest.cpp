// The gem gift of a push message: what counts as a gift, its text, once per
// message, and the wait for the main scene.

#include "push/PushFixture.h"

#include "engine/core/Log.h"
#include "game/frame/SceneController.h"
#include "services/push/FirebaseTextController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace ticks::test {
namespace {

using game::FirebaseTextController;
using Data = game::PushMessages::Data;

class PushGift : public PushFixture {
protected:
    void SetUp() override {
        PushFixture::SetUp();
        Start();
    }
    // The popup's text when one is shown; it is closed with OK.
    std::optional<std::string> ShownAndClosed() {
        game::PushNotificationFreeGemsPrefab* gift = Gift();
        if (gift == nullptr) return std::nullopt;
        std::string text = gift->rewardText->text();
        Click(*gift->okButton);
        StepFrames(1);
        return text;
    }
};

// Gems are paid only for a whole number above 0 written plainly (no sign,
// no spaces), within 32 bits; anything else pays nothing, shows nothing and
// says why in the log.
TEST_F(PushGift, OnlyAPlainWholeNumberAboveZeroPays) {
    struct Case {
        std::optional<std::string> gems;
        std::optional<std::string> message;
        double paid;
        std::optional<std::string> shown;
        bool warns;
    };
    const Case cases[] = {
        {"50", std::nullopt, 50, "You've received a reward!", false},
        {"25", "Here are {0} gems", 25, "Here are 25 gems", false},
        {"2147483647", std::nullopt, 2147483647.0, "You've received a reward!", false},
        {"0", std::nullopt, 0, std::nullopt, true},
        {"-5", std::nullopt, 0, std::nullopt, true},
        {" 50", std::nullopt, 0, std::nullopt, true},
        {"+50", std::nullopt, 0, std::nullopt, true},
        {"50 ", std::nullopt, 0, std::nullopt, true},
        {"5.0", std::nullopt, 0, std::nullopt, true},
        {"2147483648", std::nullopt, 0, std::nullopt, true},
        {"-2147483649", std::nullopt, 0, std::nullopt, true},
        {"abc", std::nullopt, 0, std::nullopt, true},
        {"", std::nullopt, 0, std::nullopt, true},
        {std::nullopt, "Here are {0} gems", 0, std::nullopt, false},
        // A present but empty text: nothing at all.
        {"50", "", 0, std::nullopt, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems.value_or("(no FreeGems)") + " / " + c.message.value_or("(no FreeGemsMessage)"));
        Data data{{"Other", "x"}};
        if (c.gems) data["FreeGems"] = *c.gems;
        if (c.message) data["FreeGemsMessage"] = *c.message;
        const double before = Gems();
        engine::Log::ClearRecords();
        Send(std::to_string(++id), data);
        StepFrames(2);
        EXPECT_EQ(Gems() - before, c.paid);
        EXPECT_EQ(ShownAndClosed(), c.shown);
        const std::string said = "A push gift of \"" + c.gems.value_or("") +
                                 "\" gems was ignored: the gems must be a whole number from 1 to 2147483647";
        const auto& records = engine::Log::Records();
        const auto warned = std::count_if(records.begin(), records.end(), [&](const engine::LogRecord& record) {
            return record.type == engine::LogType::Warning && record.message == said;
        });
        EXPECT_EQ(warned, c.warns ? 1 : 0);
    }
}

// The text comes from outside: only the literal {0} is replaced, nothing in
// it is read as a format (no other index, no printf directive, no braces).
TEST(PushGiftText, OnlyTheLiteralPlaceholderIsReplaced) {
    struct Case {
        const char* text;
        double gems;
        const char* shown;
    };
    for (const Case& c : {
             Case{"{0} gems", 25, "25 gems"},
             Case{"{0} and {0}", 7, "7 and 7"},
             Case{"{1} and {0}", 25, "{1} and 25"},
             Case{"%s%n%d {0} %x", 3, "%s%n%d 3 %x"},
             Case{"{{0}}", 25, "{25}"},
             Case{"{", 5, "{"},
             Case{"}{0", 5, "}{0"},
             Case{"{0:N2} {00}", 5, "{0:N2} {00}"},
             Case{"no placeholder", 5, "no placeholder"},
             Case{"", 5, "You've received a reward!"},
             Case{"{0}", 1500, "1.50a"},
         }) {
        EXPECT_EQ(FirebaseTextController::GetNotificationRewardText(c.text, c.gems), c.shown) << c.text;
    }
}

TEST_F(PushGift, EachMessageIsPaidOnceAcrossFetchesAndReloads) {
    const double start = Gems();
    Send("1", {{"FreeGems", "10"}});
    Send("2", {{"FreeGems", "20"}});
    StepFrames(2);
    EXPECT_EQ(Gems(), start + 30) << "two messages, each paid";

    Send("2", {{"FreeGems", "20"}});
    StepFrames(2);
    EXPECT_EQ(Gems(), start + 30) << "the same message again pays nothing";

    // Each reload builds the main scene again, and the push module is still
    // the one module with its one handler.
    for (int reload = 0; reload < 2; ++reload) {
        game::SceneController::LoadTransitionSceneNoAsync();
        StepFrames(2);
        ASSERT_EQ(ActiveScene(), game::SceneController::transitionScene);
        StepSeconds(1.5);
        ASSERT_EQ(ActiveScene(), game::SceneController::mainGameScene);
    }
    EXPECT_EQ(game::PushMessages::MessageArrived().Count(), 1u);
    Send("2", {{"FreeGems", "20"}});
    Send("3", {{"FreeGems", "5"}});
    StepFrames(2);
    EXPECT_EQ(Gems(), start + 35) << "after the reloads: the old message nothing, the new one once";
}

// A gift that comes while the main scene is away waits, looking every 3 s of
// real time, and pays once the main scene is shown again.
TEST_F(PushGift, AGiftWaitsInStepsOfThreeSecondsForTheMainScene) {
    const double start = Gems();
    game::SceneController::LoadTransitionSceneNoAsync();
    StepFrames(2);
    ASSERT_EQ(ActiveScene(), game::SceneController::transitionScene);
    Send("1", {{"FreeGems", "50"}});
    StepSeconds(2.0);
    EXPECT_EQ(ActiveScene(), game::SceneController::mainGameScene) << "the reload takes about a second";
    StepSeconds(0.8);
    EXPECT_EQ(Gems(), start) << "not looked again yet";
    EXPECT_EQ(Gift(), nullptr);
    StepSeconds(0.4);
    EXPECT_EQ(Gems(), start + 50);
    EXPECT_NE(Gift(), nullptr);
}

TEST_F(PushGift, WithoutTheNotificationPermissionAMessageIsIgnored) {
    permissions->SetHeld(platform::kPostNotificationsPermission, false);
    const double start = Gems();
    Send("1", {{"FreeGems", "50"}});
    StepSeconds(4.0);
    EXPECT_EQ(Gems(), start);
    EXPECT_EQ(Gift(), nullptr);
}

// Another module hears every message once too (the server-message popup).
TEST_F(PushGift, OtherModulesHearEachMessageOnce) {
    std::vector<Data> heard;
    game::PushMessages::MessageArrived().Add([&](const Data& data) { heard.push_back(data); });
    Send("1", {{"Title", "Hello"}});
    Send("1", {{"Title", "Hello"}});
    Send("2", {{"FreeGems", "1"}});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (Data{{"Title", "Hello"}}));
}

} // namespace
} // namespace ticks::test
