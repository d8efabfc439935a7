// What the player hears on the upgrade panel: exchanges and automation raise
// no event the game's sounds listen to, so the panel plays the purchase
// chime itself, and a refusal on an exchange, whose button never closes.

#include "ScreensFixture.h"

#include "game/audio/GameSounds.h"
#include "screens/upgrades/UpgradePanel.h"

#include <gtest/gtest.h>

#include <string>

namespace ticks::test {
namespace {

using numbers::BigDouble;

class UpgradeSoundsTest : public PanelFixture<game::UpgradePanel> {
public:
    void SetUp() override {
        PanelFixture::SetUp();
        ListenToSounds();
    }

    // A press, then time enough that the same sound may play again.
    void Press(const std::string& path) {
        Click(path);
        StepSeconds(0.1);
    }
};

TEST_F(UpgradeSoundsTest, ExchangesChimeWhenTheyBuyAndSoundARefusalWhenTheyCannot) {
    StartWithPanel();
    Press("UpgradePanel/EnhancementBuyButton");
    Press("UpgradePanel/GemBuyButton");
    EXPECT_EQ(Played(game::SoundEffect::Refusal), 2);
    EXPECT_EQ(Played(game::SoundEffect::Purchase), 0);

    game::SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(1.0);
    SetWallets(6000.0, 5000.0);
    Press("UpgradePanel/EnhancementBuyButton");  // pays 1000 ticks, gives the orb the gems need
    Press("UpgradePanel/GemBuyButton");
    EXPECT_EQ(Played(game::SoundEffect::Purchase), 2);
    EXPECT_EQ(Played(game::SoundEffect::Refusal), 2);
}

TEST_F(UpgradeSoundsTest, AnAutomationLevelChimesOnce) {
    StartWithPanel();
    game::EnhancementOrbsController::AddOrb(BigDouble(1.0));
    Press("UpgradePanel/AutobuyPowerLevelButton/BuyButton");
    EXPECT_EQ(A->AutomateAutobuyPowerLevel(), BigDouble(1.0));
    EXPECT_EQ(Played(game::SoundEffect::Purchase), 1);
    EXPECT_EQ(Played(game::SoundEffect::Refusal), 0);
}

}  // namespace
}  // namespace ticks::test
