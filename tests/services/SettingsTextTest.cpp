/*
 * Checks two static text helpers, and that an account event reaches a handler only while it is
 * subscribed.
 */
#include "services/settings/SettingsTextController.h"

#include "engine/app/AppInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsText, TheVersionTextAndTheAccountEvent) {
    EXPECT_EQ(game::SettingsTextController::GetVersion(), "V." + std::string(engine::AppInfo::version()));
    EXPECT_EQ(game::SettingsTextController::GetTextAndString("a{0}b", "x"), "axb");

    int raised = 0;
    // Nobody listens yet, and the later Add does not replay this call, so raised ends at 1.
    game::SettingsEvents::FireAccountCreated();
    const auto handler = game::SettingsEvents::AccountCreated().Add([&raised] { ++raised; });
    game::SettingsEvents::FireAccountCreated();
    game::SettingsEvents::AccountCreated().Remove(handler);
    game::SettingsEvents::FireAccountCreated();
    EXPECT_EQ(raised, 1);
}

} // namespace
