/*
 * Checks the large message popup and the gem award it can carry. The fixture logs the award and
 * gem-update events in one list, so a test can compare their order as well as the balance. A
 * message shown through the notification controller pays its award, while the popup's own Setup
 * with loose values only announces it.
 */
#include "SettingsFixture.h"

#include "game/currency/GemController.h"
#include "game/events/EventsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::InGameNotificationController;
using game::LargeMessagePrefab;

class LargeMessage : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        StartScreen();
        // Records the balance at the moment of the event: with 5 gems and an award of 10, paying
        // first would log "awarded 10 at 15" instead of "at 5".
        game::MessageEventsController::GemsAwarded().Add([this](double gems) {
            order.push_back("awarded " + std::to_string(static_cast<int>(gems)) + " at " +
                            std::to_string(static_cast<int>(game::GemController::CurrentGems())));
        });
        game::EventsController::UpdateGems.Add([this] { order.push_back("gems updated"); });
        // Read after StartScreen, so the baseline is the balance just before the message.
        gemsBefore = game::GemController::CurrentGems();
    }
    static LargeMessagePrefab& Shown() { return Find<LargeMessagePrefab>("LargeMessagePrefab"); }

    std::vector<std::string> order;
    double gemsBefore = 0.0;
};

TEST_F(LargeMessage, AGemAwardIsAnnouncedBeforeTheGemsArrive) {
    ASSERT_NE(InGameNotificationController::Instance(), nullptr);
    InGameNotificationController::Instance()->ShowLargetMessageNotification({"Title", "One", "Two", true, 10.0});
    LargeMessagePrefab& message = Shown();
    EXPECT_EQ(message.title->text(), "Title");
    EXPECT_EQ(message.explainOne->text(), "One");
    EXPECT_EQ(message.expalinTwo->text(), "Two");
    EXPECT_EQ(game::GemController::CurrentGems(), gemsBefore + 10.0);
    const std::vector<std::string> expected = {
        "awarded 10 at " + std::to_string(static_cast<int>(gemsBefore)), "gems updated"};
    EXPECT_EQ(order, expected);

    Click(*message.okButton);
    EXPECT_FALSE(message.gameObject().activeInHierarchy());
    EXPECT_EQ(message.title->text(), "");
    EXPECT_EQ(message.expalinTwo->text(), "");
}

TEST_F(LargeMessage, WithoutAnAwardOrInItsTextFormNoGemsMove) {
    InGameNotificationController::Instance()->ShowLargetMessageNotification({"Title", "One", "Two", false, 10.0});
    // The amount of 10 counts for nothing while the flag before it is false.
    EXPECT_TRUE(order.empty());
    Click(*Shown().okButton);

    LargeMessagePrefab& message = engine::Pool::Spawn<LargeMessagePrefab>(game::LargeMessageTemplate());
    message.Setup("T", "a", "b", true, 10.0);
    // The single entry also shows that the OK click above logged nothing.
    EXPECT_EQ(order.size(), 1u) << "announced only";
    EXPECT_EQ(game::GemController::CurrentGems(), gemsBefore);
}

} // namespace
} // namespace ticks::test
