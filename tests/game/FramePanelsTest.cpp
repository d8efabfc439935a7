/*
 * Works the main scene's popups as a player would: it finds a panel by its object name, moves its
 * sliders, toggle or buttons, and checks the record, the mixer and the opened links. What appears
 * is decided at the scene's start: a new record brings the volume panel, the record's flag the
 * beta notice, and a failed load the banner. The record, mixer levels and links therefore have to
 * be in place before OpenMainScene. The volume panel and the beta notice come from a pool, so
 * closing one must also detach its handlers, or they would pile up when it is reused.
 */
#include "FrameFixture.h"

#include "engine/app/AppInfo.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frame/LoadNoticeBanner.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "game/save/LocalSaveFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::BetaNotice;
using game::GameController;
using game::SaveGameController;
using game::SetInitVolumePrefab;

class FramePanels : public ticks::test::FrameFixture {
public:
    // A stored (not new) record: only the beta notice opens by itself.
    void SetUpStoredRecord(bool showBetaNotice) {
        game::SaveFileModel record;
        record.ShowBetaNotice = showBetaNotice;
        SaveGameController::SetSaveFile(std::move(record));
    }
    // The scenes again, with these links opened through a recording opener.
    void RegisterWithLinks(std::string discordInvite) {
        // Replaces the registration made in SetUp, so call it before opening the scene. The mixer
        // is passed again so that Decibels keeps reading the one the scenes use.
        game::FrameSceneSetup setup;
        setup.mixer = mixer;
        setup.links.discordInvite = std::move(discordInvite);
        setup.urlOpener = opener;
        game::FrameScenes::Register(std::move(setup));
    }
    template <class T>
    static T* Panel(const char* name) {
        // Returns null for an inactive object as well as for a missing one, so a closed panel
        // counts as not shown.
        engine::GameObject* object = engine::GameObject::Find(name);
        return object != nullptr && object->activeInHierarchy() ? object->GetComponent<T>() : nullptr;
    }
    float Decibels(const char* parameter) const {
        float db = 999.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }

    // Shared with the scene set-up, so the test can read which links were opened.
    std::shared_ptr<engine::HeadlessUrlOpener> opener = std::make_shared<engine::HeadlessUrlOpener>();
};

// ---------------------------------------------------------------------------
// First-run volume panel

// A new record stores 0 for both volumes while the mixer plays at its own
// levels: the sliders start at what is heard, and the record takes it, so an
// untouched panel does not mute the next start.
TEST_F(FramePanels, TheVolumeSlidersStartWhereTheSoundIsAndMoveTheMixerInDecibels) {
    SaveGameController::LoadLocalGame();
    ASSERT_TRUE(SaveGameController::IsNewSave());
    ASSERT_EQ(SaveGameController::SoundVolume(), 0.0f);
    // Set before the scene opens, because the panel takes its starting positions from the mixer:
    // 10^(-3 / 20) = 0.70795. The -80 dB floor has to read as exactly 0, not as the 0.0001 the
    // same formula would give.
    mixer->SetFloat("SoundVolume", -3.0f);
    mixer->SetFloat("MusicVolume", -80.0f);
    OpenMainScene();

    auto* panel = Panel<SetInitVolumePrefab>("SetInitVolumePrefab");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->soundSlider, nullptr);
    ASSERT_NE(panel->musicSlider, nullptr);
    EXPECT_NEAR(panel->soundSlider->value(), 0.70795, 1e-5);
    EXPECT_EQ(panel->musicSlider->value(), 0.0) << "-80 dB is silence";
    EXPECT_NEAR(SaveGameController::SoundVolume(), 0.70795f, 1e-5f);
    EXPECT_EQ(SaveGameController::MusicVolume(), 0.0f);
    EXPECT_EQ(Decibels("SoundVolume"), -3.0f) << "the mixer is left as it plays";
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);

    // One slider moves only its own channel: 20 * log10(0.1) = -20 dB for sound, while music stays
    // at the floor.
    panel->soundSlider->SetValue(0.1);
    EXPECT_FLOAT_EQ(SaveGameController::SoundVolume(), 0.1f);
    EXPECT_NEAR(Decibels("SoundVolume"), -20.0f, 1e-4f);
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    panel->musicSlider->SetValue(1.0);
    EXPECT_EQ(SaveGameController::MusicVolume(), 1.0f);
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
    panel->musicSlider->SetValue(0.0);
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
}

TEST_F(FramePanels, AnUntouchedVolumePanelKeepsTheMixersLevelsForTheNextStart) {
    SaveGameController::LoadLocalGame();
    OpenMainScene();
    auto* panel = Panel<SetInitVolumePrefab>("SetInitVolumePrefab");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->soundSlider->value(), 1.0) << "a fresh mixer plays at 0 dB";
    // Closing without moving a slider must leave 1 in the record. Had the new record's 0 stayed
    // there, the next start would apply it and mute the game.
    panel->closeButton->Press();
    EXPECT_EQ(SaveGameController::SoundVolume(), 1.0f);
    EXPECT_EQ(SaveGameController::MusicVolume(), 1.0f);
}

TEST_F(FramePanels, TheVolumePanelShowsTheVersionAndItsCloseButtonDespawnsIt) {
    // With an empty version the label would be just "V." and the comparisons below would prove
    // little.
    ASSERT_FALSE(engine::AppInfo::version().empty());
    EXPECT_EQ(SetInitVolumePrefab::GetVersion(), "V." + std::string(engine::AppInfo::version()));

    SaveGameController::LoadLocalGame();
    OpenMainScene();
    auto* panel = Panel<SetInitVolumePrefab>("SetInitVolumePrefab");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->version, nullptr);
    EXPECT_EQ(panel->version->text(), SetInitVolumePrefab::GetVersion());

    ASSERT_NE(panel->closeButton, nullptr);
    panel->closeButton->Press();
    // The close is checked a frame after the press. The panel pointer is still used afterwards,
    // which relies on the pool keeping the object instead of destroying it.
    StepFrames(1);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    EXPECT_FALSE(engine::Pool::IsSpawned(panel->gameObject()));
    EXPECT_EQ(panel->version->text(), "");
    const float stored = SaveGameController::SoundVolume();
    // Picks a value well away from the stored one, for example 0.2 when 1 is stored. Otherwise a
    // slider that was still wired could write the same value and go unnoticed.
    panel->soundSlider->SetValue(stored > 0.5f ? 0.2 : 0.8);
    EXPECT_EQ(SaveGameController::SoundVolume(), stored) << "a closed panel no longer moves the volume";

    // Opened again from the pool, it is wired once, not twice.
    auto& again = game::PoolExtensions::SpawnHere<SetInitVolumePrefab>(GameController::Instance()->setInitVolumePrefab);
    // The pool must hand back the same object, since only a reused panel could collect a second
    // set of handlers.
    EXPECT_EQ(&again, panel);
    EXPECT_EQ(again.soundSlider->onValueChanged.Count(), 1u);
    EXPECT_EQ(again.musicSlider->onValueChanged.Count(), 1u);
    EXPECT_EQ(again.closeButton->onClick.Count(), 1u);
    EXPECT_EQ(again.version->text(), SetInitVolumePrefab::GetVersion());
}

// ---------------------------------------------------------------------------
// Beta notice

TEST_F(FramePanels, TheBoxStartsAtTheNegatedFlagAndTickingItSetsTheFlag) {
    // The box means "don't show again" while the record holds "show", so each is the negation of
    // the other: a flag of true opens the box unticked.
    SetUpStoredRecord(true);
    OpenMainScene();
    EXPECT_EQ(Panel<SetInitVolumePrefab>("SetInitVolumePrefab"), nullptr) << "not a new record";
    auto* notice = Panel<BetaNotice>("BetaNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->dontShowAgain, nullptr);
    EXPECT_FALSE(notice->dontShowAgain->isOn());
    EXPECT_TRUE(SaveGameController::ShowBetaNotice());

    notice->dontShowAgain->SetIsOn(true);
    EXPECT_FALSE(SaveGameController::ShowBetaNotice());
    notice->dontShowAgain->SetIsOn(false);
    EXPECT_TRUE(SaveGameController::ShowBetaNotice());
    // Ticked once more, so the notice is closed with the flag off.
    notice->dontShowAgain->SetIsOn(true);

    notice->closeButton->Press();
    StepFrames(1);
    EXPECT_FALSE(notice->gameObject().activeInHierarchy());
    // Despawning must detach the handlers; a leftover one would bring the count to 2 when the
    // notice is reopened below.
    EXPECT_EQ(notice->dontShowAgain->onValueChanged.Count(), 0u);
    EXPECT_EQ(notice->discordLink->onClick.Count(), 0u);

    // Reopened with the flag off, the box shows ticked and nothing is raised.
    SaveGameController::SetShowBetaNotice(false);
    // Spawned directly, because the scene's own start does not open the notice while the flag is
    // off.
    auto& again = game::PoolExtensions::SpawnHere<BetaNotice>(GameController::Instance()->betaNotice);
    EXPECT_TRUE(again.dontShowAgain->isOn());
    EXPECT_FALSE(SaveGameController::ShowBetaNotice());
    EXPECT_EQ(again.dontShowAgain->onValueChanged.Count(), 1u);

    // Ticked and reloaded: no notice at the next start.
    engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
    engine().FlushDeferred();
    StepFrames(1);
    EXPECT_EQ(Panel<BetaNotice>("BetaNotice"), nullptr);
}

// warnings and errors are the numbers added by the press, not totals for the whole test.
struct LinkCase {
    const char* name;
    std::string invite;
    std::vector<std::string> opened;
    std::size_t warnings;
    std::size_t errors;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class FrameBetaLink : public FramePanels, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(FrameBetaLink, TheLinkButtonOpensOnlyAConfiguredWebLink) {
    const LinkCase& c = GetParam();
    // The links are fixed when the scenes are registered, so this has to come before the scene
    // opens.
    RegisterWithLinks(c.invite);
    SetUpStoredRecord(true);
    OpenMainScene();
    auto* notice = Panel<BetaNotice>("BetaNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->discordLink, nullptr);
    // Counted just before the press, so anything logged while the scene was opening is left out.
    const std::size_t warnings = LogCount(engine::LogType::Warning);
    const std::size_t errors = LogCount(engine::LogType::Error);

    notice->discordLink->Press();
    EXPECT_EQ(opener->opened(), c.opened);
    EXPECT_EQ(LogCount(engine::LogType::Warning) - warnings, c.warnings);
    EXPECT_EQ(LogCount(engine::LogType::Error) - errors, c.errors);
    EXPECT_TRUE(notice->gameObject().activeInHierarchy()) << "the link leaves the notice open";
}

// A web link is opened unchanged and nothing is logged. An invite that was never set opens nothing
// and gives only a warning, while one that is set but is not a web link opens nothing and counts
// as an error.
INSTANTIATE_TEST_SUITE_P(
    Links, FrameBetaLink,
    ::testing::Values(LinkCase{"Set", "https://chat.example.org/invite/abc", {"https://chat.example.org/invite/abc"}, 0, 0},
                      LinkCase{"Empty", "", {}, 1, 0},
                      LinkCase{"NotAWebLink", "file:///etc/passwd", {}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Load notice

TEST_F(FramePanels, AnUnreadableSaveShowsTheNoticeUntilItsBannerIsClosed) {
    {
        // The inner block closes the stream, so the bytes are on disk before the load reads them.
        std::ofstream damaged(dataDir() / std::string(game::LocalSaveFormat::fileName), std::ios::binary);
        damaged << "not a save file";
    }
    SaveGameController::LoadLocalGame();
    // The load does not fail outright: it falls back to a new game and keeps a notice for the
    // scene to show.
    ASSERT_EQ(SaveGameController::LoadNotice(), SaveGameController::kNewGameNotice);
    OpenMainScene();

    auto* banner = Panel<game::LoadNoticeBanner>("LoadNoticeBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->transform().parent(), game::CanvasController::Instance()->GetCurrentSafeArea());
    ASSERT_NE(banner->message, nullptr);
    EXPECT_EQ(banner->message->text(), SaveGameController::kNewGameNotice);
    EXPECT_NE(Panel<SetInitVolumePrefab>("SetInitVolumePrefab"), nullptr) << "the new record still asks for volumes";

    ASSERT_NE(banner->closeButton, nullptr);
    banner->closeButton->Press();
    StepFrames(1);
    // Closing clears the notice held by SaveGameController as well as hiding the banner, and that
    // is what keeps it from returning at the next start.
    EXPECT_TRUE(SaveGameController::LoadNotice().empty());
    EXPECT_FALSE(banner->gameObject().activeInHierarchy());

    // The notice is shown once: the next start has no banner.
    engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
    engine().FlushDeferred();
    StepFrames(1);
    EXPECT_EQ(engine::GameObject::Find("LoadNoticeBanner"), nullptr);
}

TEST_F(FramePanels, NoBannerWithoutANotice) {
    // Having no save at all is an ordinary first start, not a damaged file, so it must leave no
    // notice.
    SaveGameController::LoadLocalGame();
    ASSERT_TRUE(SaveGameController::LoadNotice().empty());
    OpenMainScene();
    EXPECT_EQ(engine::GameObject::Find("LoadNoticeBanner"), nullptr);
}

} // namespace
