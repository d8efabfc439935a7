// The sounds in the game: the main scene's music, and the effects the player's
// clicks, purchases, item awards and prestige start, heard through an output
// that records what it was asked to play.

#include "EconomyFixture.h"

#include "engine/audio/AudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/frame/SceneController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using game::GameController;
using game::GameSounds;
using game::SaveGameController;
using game::SoundEffect;

ticks::test::StaticReset soundResets{[] {
    game::Singleton<GameSounds>::ResetForTests();
    engine::Button::onAnyClick.Clear();
}};

// The silent output, remembering which clip each voice it started plays.
class RecordingOutput final : public engine::SilentAudioOutput {
public:
    struct Played {
        std::string clip;
        engine::VoiceId voice = 0;
        bool loop = false;
    };

    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop) override {
        const std::string name = clip ? clip->name : "";
        const engine::VoiceId voice = SilentAudioOutput::Start(std::move(clip), gain, loop);
        starts.push_back({name, voice, loop});
        return voice;
    }

    std::size_t CountOf(const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& s : starts) n += s.clip == clip ? 1 : 0;
        return n;
    }
    // The voice that last started this clip; 0 when none did.
    engine::VoiceId LastOf(const std::string& clip) const {
        for (auto it = starts.rbegin(); it != starts.rend(); ++it)
            if (it->clip == clip) return it->voice;
        return 0;
    }

    std::vector<Played> starts;
};

// The economy's main scene with the game's sounds, on a record whose stored
// volumes tell the two groups apart: sound 0.1 (-20 dB), music 0.5.
class GameSoundsTest : public ticks::test::EconomyFixture {
public:
    static constexpr float kSoundVolume = 0.1f;
    static constexpr float kMusicVolume = 0.5f;

    void SetUp() override {
        EconomyFixture::SetUp();
        auto output = std::make_unique<RecordingOutput>();
        recorder = output.get();
        mixer->SetOutput(std::move(output));
        game::SaveFileModel record = NewRecord();
        record.SoundVolume = kSoundVolume;
        record.MusicVolume = kMusicVolume;
        SaveGameController::SetSaveFile(std::move(record));
    }

    void CompleteSetup(game::FrameSceneSetup& setup) override {
        if (makeMusic) {
            game::AddGameSounds(setup);
            return;
        }
        // The effects as the game makes them, and a short stand-in for the
        // music, which other tests check.
        std::shared_ptr<game::SoundBank> sounds = game::SoundBank::MakeEffects();
        auto music = std::make_shared<engine::AudioClip>();
        music->name = "Music";
        music->samples.assign(4410, 0.0f);
        sounds->music = std::move(music);
        game::AddGameSounds(setup, std::move(sounds));
    }

    static engine::Button& AddButton() {
        return engine::GameObject::CreateUI("Button").AddComponent<engine::Button>();
    }

    float GainOf(const std::string& clip) const { return recorder->gain(recorder->LastOf(clip)); }

    RecordingOutput* recorder = nullptr;
    bool makeMusic = false;
};

TEST_F(GameSoundsTest, TheMusicIsMadeAsideAndLoopsFromATenthOfASecondOnThroughMusicVolume) {
    makeMusic = true;
    StartEconomy();
    engine::AudioSource* music = GameController::Instance()->gameMusic;
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip(), nullptr);
    StepSeconds(0.08);
    EXPECT_TRUE(recorder->starts.empty());
    StepSeconds(0.04);
    EXPECT_TRUE(music->isPlaying());
    // The worker's tenth of a second (longer under the sanitizers) passes in
    // real time; the frames go on meanwhile, with the stand-in if need be.
    for (int i = 0; i < 3000 && music->clip()->name != "Music"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        StepFrames(1);
    }
    ASSERT_EQ(music->clip()->name, "Music");
    EXPECT_DOUBLE_EQ(music->clip()->length(), 48.0);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(recorder->CountOf("Music"), 1u);
    EXPECT_TRUE(recorder->starts.back().loop);
    EXPECT_FLOAT_EQ(GainOf("Music"), kMusicVolume);
    EXPECT_TRUE(recorder->IsPlaying(recorder->LastOf("Music")));
    EXPECT_EQ(LogCount(engine::LogType::Warning), 0u);
}

TEST_F(GameSoundsTest, EveryButtonClicksThroughSoundVolumeAndTheSlidersMoveOnlyTheirGroup) {
    StartEconomy();
    StepSeconds(0.12); // the music is on
    engine::Button& button = AddButton();
    StepFrames(1);
    int clicked = 0;
    button.onClick.Add([&] { ++clicked; });
    button.Press();
    EXPECT_EQ(clicked, 1);
    ASSERT_EQ(recorder->CountOf("Click"), 1u);
    EXPECT_FALSE(recorder->starts.back().loop);
    EXPECT_FLOAT_EQ(GainOf("Click"), kSoundVolume);

    GameController::Instance()->ChangeSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(GainOf("Click"), 0.25f);
    EXPECT_FLOAT_EQ(GainOf("Music"), kMusicVolume);
    GameController::Instance()->ChangeMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(GainOf("Music"), 1.0f);
    EXPECT_FLOAT_EQ(GainOf("Click"), 0.25f);

    // A button that cannot be pressed makes no sound.
    StepSeconds(0.1);
    button.SetInteractable(false);
    button.Press();
    EXPECT_EQ(recorder->CountOf("Click"), 1u);
}

TEST_F(GameSoundsTest, ThePlayersPurchasesChimeAndAutomationsDoNot) {
    StartEconomy();
    SetWallets(1000.0, 100.0);
    ASSERT_TRUE(A->UpgradeAutoBuyer(numbers::BigDouble::dOne));
    ASSERT_EQ(recorder->CountOf("Purchase"), 1u);
    EXPECT_FLOAT_EQ(GainOf("Purchase"), kSoundVolume);
    // A second purchase in the same instant (one action raising two events)
    // sounds once; after the gap, again.
    ASSERT_TRUE(A->UpgradeAutoBuyer(numbers::BigDouble::dOne));
    EXPECT_EQ(recorder->CountOf("Purchase"), 1u);
    StepSeconds(GameSounds::kRepeatGap + 0.01);
    ASSERT_TRUE(A->UpgradeAutoBuyer(numbers::BigDouble::dOne));
    EXPECT_EQ(recorder->CountOf("Purchase"), 2u);

    // Refused: nothing bought, no chime.
    StepSeconds(GameSounds::kRepeatGap + 0.01);
    SetWallets(0.0, 0.0);
    EXPECT_FALSE(A->UpgradeAutoBuyer(numbers::BigDouble::dOne));
    EXPECT_EQ(recorder->CountOf("Purchase"), 2u);

    // Automation buys a level quietly.
    SetWallets(1000.0, 100.0);
    A->autoBuyerModel().AutomateAutobuyLevelBuyLevel = numbers::BigDouble::dOne;
    A->Toggle_AutomateAutobuyLevel(true);
    const numbers::BigDouble before = A->CurrentLevel();
    A->automateAutobuyLevelTimeLeft = numbers::BigDouble(0.01);
    A->RunAutomate(1.0f);
    ASSERT_GT(A->CurrentLevel(), before);
    EXPECT_EQ(recorder->CountOf("Purchase"), 2u);
    EXPECT_FALSE(game::BaseAutoBuyerSO::IsAutomating());

    // Screens play the refusal themselves.
    EXPECT_TRUE(GameSounds::Play(SoundEffect::Refusal));
    EXPECT_EQ(recorder->CountOf("Refusal"), 1u);
}

TEST_F(GameSoundsTest, AnItemAwardSparklesAndAPrestigeFlourishOutlivesTheScene) {
    game::SaveFileModel record = NewRecord();
    record.SoundVolume = kSoundVolume;
    record.ItemDataModel.NeverBoughtItem = true;
    SaveGameController::SetSaveFile(std::move(record));
    StartEconomy();
    B->autoBuyerModel().Level = numbers::BigDouble::dOne; // items open
    ASSERT_TRUE(game::ItemController::Instance()->SpendGemOnItem().Result());
    EXPECT_EQ(recorder->CountOf("ItemAward"), 1u);

    game::PrestigeController::Instance()->PrestigeNow();
    StepFrames(1);
    EXPECT_EQ(ActiveScene(), game::SceneController::transitionScene);
    ASSERT_EQ(recorder->CountOf("Prestige"), 1u);
    EXPECT_TRUE(recorder->IsPlaying(recorder->LastOf("Prestige")));
    // The player went with its scene, and so did its handlers.
    EXPECT_EQ(GameSounds::Instance(), nullptr);
    EXPECT_FALSE(engine::Button::onAnyClick.HasListeners());
    EXPECT_FALSE(GameSounds::Play(SoundEffect::Click));
}

} // namespace
