// What the player hears on the upgrade panel: exchanges and automation raise
// no event the game's sounds listen to, so the panel plays the purchase
// chime itself, and a refusal on an exchange, whose button never closes.

#include "ScreensFixture.h"

#include "engine/audio/AudioOutput.h"
#include "game/audio/GameSounds.h"
#include "screens/upgrades/UpgradePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ticks::test {
namespace {

using numbers::BigDouble;

StaticReset upgradeSoundResets{[] {
    game::Singleton<game::GameSounds>::ResetForTests();
    engine::Button::onAnyClick.Clear();
}};

// The silent output, remembering the clip of every voice it started.
class RecordingOutput final : public engine::SilentAudioOutput {
public:
    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop) override {
        started.push_back(clip ? clip->name : "");
        return SilentAudioOutput::Start(std::move(clip), gain, loop);
    }
    std::size_t CountOf(const std::string& clip) const {
        std::size_t n = 0;
        for (const std::string& s : started) n += s == clip ? 1 : 0;
        return n;
    }
    std::vector<std::string> started;
};

class UpgradeSoundsTest : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto output = std::make_unique<RecordingOutput>();
        recorder = output.get();
        mixer->SetOutput(std::move(output));
        BuildInPanelArea([](engine::GameObject& area) { game::UpgradePanel::Build(area); });
    }

    void CompleteSetup(game::FrameSceneSetup& setup) override {
        ScreensFixture::CompleteSetup(setup);
        std::shared_ptr<game::SoundBank> sounds = game::SoundBank::MakeEffects();
        auto music = std::make_shared<engine::AudioClip>();
        music->name = "Music";
        music->samples.assign(4410, 0.0f);
        sounds->music = std::move(music);
        game::AddGameSounds(setup, std::move(sounds));
    }

    // A press, then time enough that the same sound may play again.
    void Press(const std::string& path) {
        Click(path);
        StepSeconds(0.1);
    }

    RecordingOutput* recorder = nullptr;
};

TEST_F(UpgradeSoundsTest, ExchangesChimeWhenTheyBuyAndSoundARefusalWhenTheyCannot) {
    StartEconomy();
    Press("UpgradePanel/EnhancementBuyButton");
    Press("UpgradePanel/GemBuyButton");
    EXPECT_EQ(recorder->CountOf("Refusal"), 2u);
    EXPECT_EQ(recorder->CountOf("Purchase"), 0u);

    game::SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(1.0);
    SetWallets(6000.0, 5000.0);
    Press("UpgradePanel/EnhancementBuyButton");  // pays 1000 ticks, gives the orb the gems need
    Press("UpgradePanel/GemBuyButton");
    EXPECT_EQ(recorder->CountOf("Purchase"), 2u);
    EXPECT_EQ(recorder->CountOf("Refusal"), 2u);
}

TEST_F(UpgradeSoundsTest, AnAutomationLevelChimesOnce) {
    StartEconomy();
    game::EnhancementOrbsController::AddOrb(BigDouble(1.0));
    Press("UpgradePanel/AutobuyPowerLevelButton/BuyButton");
    EXPECT_EQ(A->AutomateAutobuyPowerLevel(), BigDouble(1.0));
    EXPECT_EQ(recorder->CountOf("Purchase"), 1u);
    EXPECT_EQ(recorder->CountOf("Refusal"), 0u);
}

}  // namespace
}  // namespace ticks::test
