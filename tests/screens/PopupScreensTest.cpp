/*
 * Runs the popups as the game opens them: a test stores or loads a record, starts the economy, and
 * then finds the widgets by path, clicks or taps them, and reads back texts, flags, mixer levels
 * and rectangles. The record has to be in place before the economy starts, since what it holds
 * decides which popups appear. The fixture installs the popups' look, holds the clock still and
 * records opened links. The layout tests at the end spawn popups straight from their templates and
 * measure them.
 */
#include "ScreensFixture.h"

#include "engine/app/UrlOpener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frame/LoadNoticeBanner.h"
#include "game/offline/OfflineController.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "game/offline/WelcomeBackPrefab.h"
#include "game/save/LocalSaveFormat.h"
#include "screens/frame/MainScreen.h"
#include "screens/popups/PopupScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::SaveGameController;
using numbers::BigDouble;

// SetUp installs the popup screens through a free function, so the installation belongs to no
// fixture object; this hands over the matching uninstall.
StaticReset popupScreenResets{[] { game::UninstallPopupScreens(); }};

// The fixture puts this address into the scene's links, and the link test expects exactly the same
// string back from the opener.
constexpr const char* kInvite = "https://chat.example.org/invite/quorvane";

engine::Rect CanvasRect(const engine::GameObject& object) {
    return static_cast<const engine::RectTransform&>(object.transform()).canvasRect();
}

// The members are public because free helpers such as ExpectGainLines call Shown and TextOf from
// outside the class.
class PopupScreens : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        game::InstallPopupScreens();
        now = game::DateTime::UtcNow();
        // The clock stands still at the moment of SetUp, so a record saved 100 seconds ago is
        // exactly 100 seconds old however long the test takes. The lambda reads the member on each
        // call, so assigning a new value to it moves the clock.
        game::OfflineController::SetUtcNowSource([this] { return now; });
    }
    void CompleteSetup(game::FrameSceneSetup& setup) override {
        // The base fills in the setup first; the link and the opener come after it so that these
        // values are the ones that stay.
        ScreensFixture::CompleteSetup(setup);
        setup.links.discordInvite = kInvite;
        setup.urlOpener = opener;
    }

    // A stored record last saved secondsAway ago.
    void RecordAway(double secondsAway, bool showBetaNotice = false) {
        game::SaveFileModel record = NewRecord();
        record.LastTimePlayed = now.AddSeconds(-secondsAway);
        // Off unless a test asks for it, so that the beta notice does not open along with the
        // popup being tested.
        record.ShowBetaNotice = showBetaNotice;
        SaveGameController::SetSaveFile(std::move(record));
    }

    static engine::Rect RectAt(std::string_view path) {
        // Texts and visibility may have changed since the last layout, so it is brought up to date
        // before anything is measured.
        engine::LayoutRebuilder::RebuildDirty();
        engine::GameObject* object = FindObject(path);
        // The function returns a value, so it cannot use ASSERT macros, which need a void
        // function; GoogleTest reports the exception as a failure of the test.
        if (object == nullptr) throw std::runtime_error("no object at '" + std::string(path) + "'");
        return CanvasRect(*object);
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* object = FindObject(path);
        // A missing object and an inactive one both give false, so a check that something is not
        // shown does not tell the two apart. An active object under an inactive parent counts as
        // hidden as well.
        return object != nullptr && object->activeInHierarchy();
    }
    // A tap at the middle of `path`, through the event system.
    static void Tap(std::string_view path, float alongX = 0.5f) {
        const engine::Rect rect = RectAt(path);
        // The click is aimed at a point and not at a widget, so a popup lying over that place has
        // to be closed first. alongX is a fraction of the width: 0.25 taps a quarter of the way in
        // from the left edge, always at middle height.
        engine::EventSystem::current().Click({rect.x + rect.width * alongX, rect.center().y});
    }

    // Shared with the scene setup, so the test can still read the list of opened links from its
    // own pointer. It is created with the fixture object and so exists before SetUp runs.
    std::shared_ptr<engine::HeadlessUrlOpener> opener = std::make_shared<engine::HeadlessUrlOpener>();
    game::DateTime now;
};

// The column stacks its shown children from its top padding down, one
// spacing apart, and ends one bottom padding under the last: as tall as its
// content, whatever that is.
void ExpectAsTallAsItsContent(const engine::GameObject& column) {
    // Walks the children with y as the place where the next shown one must begin. With top and
    // bottom padding 10, spacing 5 and two children of height 20, they start at 10 and 35, y ends
    // at 60, and the column must end at 60 - 5 + 10 = 65. A failed ASSERT here leaves only this
    // helper, not the calling test.
    const auto* group = column.GetComponent<engine::VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr) << column.name();
    const engine::Rect rect = CanvasRect(column);
    float y = rect.y + static_cast<float>(group->padding().top);
    int shown = 0;
    for (const engine::GameObject* child : column.children()) {
        // Inactive children take no room, so y does not move for them.
        if (!child->activeInHierarchy()) continue;
        const engine::Rect r = CanvasRect(*child);
        EXPECT_NEAR(r.y, y, 0.5f) << column.name() << "/" << child->name();
        EXPECT_GT(r.height, 0.0f) << column.name() << "/" << child->name();
        y = r.yMax() + group->spacing();
        ++shown;
    }
    // The last step takes back one spacing, which is right only if at least one child has added
    // it.
    ASSERT_GT(shown, 0) << column.name();
    EXPECT_NEAR(rect.yMax(), y - group->spacing() + static_cast<float>(group->padding().bottom), 0.5f)
        << column.name();
}

// ---------------------------------------------------------------------------
// Welcome back

struct GainLine {
    const char* name;
    const char* text;  // nullptr: hidden
};

// Taking the array by reference lets the compiler deduce its length, so a list of lines needs no
// separate count.
template <std::size_t N>
void ExpectGainLines(const GainLine (&lines)[N]) {
    for (const GainLine& line : lines) {
        const std::string path = std::string("WelcomeBackPrefab/") + line.name;
        EXPECT_EQ(PopupScreens::Shown(path), line.text != nullptr) << line.name;
        // A hidden line's text is not compared; being hidden is all that is asked of it.
        if (line.text != nullptr) {
            EXPECT_EQ(PopupScreens::TextOf(path), line.text) << line.name;
        }
    }
}

TEST_F(PopupScreens, WelcomeBackTellsTheTimeAwayTheCapAndOnlyTheResourcesThatGrew) {
    // 100 seconds read as 1m:40s in the title, and 3.5 gears a second over that time make the 350
    // expected below.
    RecordAway(100);
    StartEconomy();
    ASSERT_TRUE(Shown("WelcomeBackPrefab"));
    EXPECT_EQ(TextOf("WelcomeBackPrefab/Title"), "You were offline 1m:40s");
    EXPECT_EQ(TextOf("WelcomeBackPrefab/MaxOffline"), "Max offline 8h:0m:0s");
    // Nothing was owned to make ticks; the gears grew by 3.5 a second.
    const GainLine caughtUp[] = {
        {"TicksIncrease", nullptr},
        {"GearIncrease", "<sprite=5> increased by 350"},
        {"TimeShardIncrease", nullptr},
        {"EnhancementOrbIncrease", nullptr},
        {"PrestigeItemIncrease", nullptr},
    };
    ExpectGainLines(caughtUp);

    auto& popup = Find<game::WelcomeBackPrefab>("WelcomeBackPrefab");
    // The amounts go in the order of the lines below. Both the negative and the zero one must hide
    // their line, and the gear line shown a moment ago must disappear, so a second Setup has to
    // replace what the first one left.
    popup.Setup(BigDouble(12.0), BigDouble(-5.0), BigDouble::dZero, BigDouble(1.5), BigDouble(0.5));
    const GainLine mixed[] = {
        {"TicksIncrease", "<sprite=10> increased by 12"},
        {"GearIncrease", nullptr},
        {"TimeShardIncrease", nullptr},
        {"EnhancementOrbIncrease", "<sprite=4> increased by 1.5"},
        {"PrestigeItemIncrease", "<sprite=7> increased by .5"},
    };
    ExpectGainLines(mixed);

    Click("WelcomeBackPrefab/CloseButton");
    EXPECT_FALSE(Shown("WelcomeBackPrefab"));
    // The popup is read after it was closed, which works only while closing hides the object and
    // does not destroy it.
    EXPECT_EQ(popup.youWereOffline->text(), "") << "closing clears the texts";
}

// The program builds the economy first and the screens after it, and the
// screens install the popups' look as they are built: the first main scene's
// welcome-back must still be the laid-out one.
TEST_F(PopupScreens, TheFirstSceneOfTheProgramShowsTheWelcomeBackWithItsLook) {
    // SetUp has already installed the look; it is removed here so that the test passes only if
    // building the main scene installs it.
    game::UninstallPopupScreens();
    BuildInScene([](engine::Scene& scene) { game::BuildMainScreen(scene); });
    RecordAway(100);
    StartEconomy();
    ASSERT_TRUE(Shown("WelcomeBackPrefab"));
    EXPECT_EQ(TextOf("WelcomeBackPrefab/Title"), "You were offline 1m:40s");
    EXPECT_EQ(ScreensFixture::FindObject("WelcomeBackPrefab/YouWereOffline"), nullptr) << "the bare stand-in";
}

// ---------------------------------------------------------------------------
// Beta notice

TEST_F(PopupScreens, TheBetaNoticeBoxFlipsTheFlagAndATickedBoxKeepsTheNoticeAwayAfterAReload) {
    RecordAway(0, true);
    StartEconomy();
    ASSERT_TRUE(Shown("BetaNotice"));
    auto& box = Find<engine::Toggle>("BetaNotice/DontShowAgain");
    // The box is the inverse of the flag: ticked means that the notice is not to be shown again.
    // The taps below check both values after each change.
    EXPECT_FALSE(box.isOn()) << "the flag is on, so the box starts unticked";

    Tap("BetaNotice/DontShowAgain/Caption");  // the caption flips the box too
    EXPECT_TRUE(box.isOn());
    EXPECT_FALSE(SaveGameController::ShowBetaNotice());
    Tap("BetaNotice/DontShowAgain/Box");
    EXPECT_FALSE(box.isOn());
    EXPECT_TRUE(SaveGameController::ShowBetaNotice());
    Tap("BetaNotice/DontShowAgain/Box");
    // Three taps leave the box ticked. The reload below depends on this state, so the test stops
    // here if it is wrong.
    ASSERT_FALSE(SaveGameController::ShowBetaNotice());

    Click("BetaNotice/CloseButton");
    EXPECT_FALSE(Shown("BetaNotice"));
    engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
    engine().FlushDeferred();
    // The frame after the flush gives the new scene a chance to open the notice, so its absence
    // below means something.
    StepFrames(1);
    EXPECT_FALSE(Shown("BetaNotice"));
}

TEST_F(PopupScreens, TheBetaNoticeLinkOpensTheChatInviteAndLeavesTheNoticeOpen) {
    RecordAway(0, true);
    StartEconomy();
    ASSERT_TRUE(Shown("BetaNotice"));
    Click("BetaNotice/DiscordLink");
    // Comparing the whole list also catches a link that is opened twice.
    EXPECT_EQ(opener->opened(), std::vector<std::string>{kInvite});
    EXPECT_TRUE(Shown("BetaNotice"));
    EXPECT_TRUE(SaveGameController::ShowBetaNotice()) << "the link leaves the flag alone";
}

// ---------------------------------------------------------------------------
// First-run volume panel

TEST_F(PopupScreens, TheVolumeSlidersStartWhereTheSoundIsAndATapMovesTheMixer) {
    SaveGameController::LoadLocalGame();  // no file: a new record, volumes 0
    ASSERT_TRUE(SaveGameController::IsNewSave());
    // -6.0206 dB is 20 * log10(0.5), so the slider should start at 0.5. The level is set before
    // the economy starts because the sliders take their position from the mixer when the panel
    // opens.
    mixer->SetFloat("SoundVolume", -6.0206f);
    StartEconomy();
    ASSERT_TRUE(Shown("SetInitVolumePrefab"));
    auto& sound = Find<engine::Slider>("SetInitVolumePrefab/SoundSlider");
    auto& music = Find<engine::Slider>("SetInitVolumePrefab/MusicSlider");
    EXPECT_NEAR(sound.value(), 0.5, 1e-4);
    EXPECT_EQ(music.value(), 1.0) << "the mixer's own 0 dB";
    // The new record held 0 for both volumes, so these values can only have come from the mixer.
    EXPECT_NEAR(SaveGameController::SoundVolume(), 0.5f, 1e-4f);
    EXPECT_EQ(SaveGameController::MusicVolume(), 1.0f);
    EXPECT_EQ(TextOf("SetInitVolumePrefab/Version"), game::SetInitVolumePrefab::GetVersion());

    // A new record opens the beta notice too, over the panel.
    Click("BetaNotice/CloseButton");
    // The knob's centre travels its handle area; a tap there puts it under the finger.
    Tap("SetInitVolumePrefab/MusicSlider/Handle Area", 0.25f);
    // The tolerance is for where the tap lands on the track. The checks that follow use the
    // slider's actual value, so this slack does not carry over into them.
    EXPECT_NEAR(music.value(), 0.25, 0.03);
    float decibels = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", decibels));
    // A volume v is 20 * log10(v) decibels on the mixer: 0.25 gives about -12.04 dB, and even 0.28
    // stays below the -10 checked next.
    EXPECT_NEAR(decibels, 20.0f * std::log10(static_cast<float>(music.value())), 1e-3f);
    EXPECT_LT(decibels, -10.0f);
    EXPECT_FLOAT_EQ(SaveGameController::MusicVolume(), static_cast<float>(music.value()));
    ASSERT_TRUE(mixer->GetFloat("SoundVolume", decibels));
    EXPECT_NEAR(decibels, -6.0206f, 1e-4f) << "the other slider is untouched";

    // At either end the knob stays on its track.
    for (const double end : {0.0, 1.0}) {
        // The value is set directly here; RectAt then rebuilds the layout, so the knob is measured
        // at its new place.
        music.SetValue(end);
        const engine::Rect track = RectAt("SetInitVolumePrefab/MusicSlider");
        const engine::Rect knob = RectAt("SetInitVolumePrefab/MusicSlider/Handle Area/Handle");
        EXPECT_GE(knob.x, track.x - 0.5f) << "at " << end;
        EXPECT_LE(knob.xMax(), track.xMax() + 0.5f) << "at " << end;
    }
}

// ---------------------------------------------------------------------------
// Load-notice banner

TEST_F(PopupScreens, AnUnreadableSaveShowsItsNoticeOnAStripAlongTheTop) {
    {
        // The inner scope closes the stream, which writes the bytes out before the load reads the
        // file.
        std::ofstream damaged(dataDir() / std::string(game::LocalSaveFormat::fileName), std::ios::binary);
        damaged << "not a save file";
    }
    SaveGameController::LoadLocalGame();
    StartEconomy();
    ASSERT_TRUE(Shown("LoadNoticeBanner"));
    EXPECT_EQ(TextOf("LoadNoticeBanner/Message"), SaveGameController::kNewGameNotice);

    const engine::Rect area = CanvasRect(game::PoolExtensions::PopupSafeArea()->gameObject());
    const engine::Rect banner = RectAt("LoadNoticeBanner");
    EXPECT_NEAR(banner.y, area.y + 10.0f, 0.5f);
    EXPECT_NEAR(banner.center().x, area.center().x, 0.5f);
    // The strip keeps 10 free on the left and on the right, hence 20 less than the area's width.
    EXPECT_NEAR(banner.width, area.width - 20.0f, 0.5f);
    // The long notice wraps, and the strip grows with it.
    EXPECT_GT(RectAt("LoadNoticeBanner/Message").height, game::look::LineHeight(game::look::kBodySize));
    ExpectAsTallAsItsContent(*FindObject("LoadNoticeBanner"));

    Click("LoadNoticeBanner/CloseButton");
    EXPECT_FALSE(Shown("LoadNoticeBanner"));
    // Closing the banner also clears the stored notice, not just the widget.
    EXPECT_TRUE(SaveGameController::LoadNotice().empty());
}

// ---------------------------------------------------------------------------
// Layout

struct PopupCase {
    const char* name;
    // A function and not a template reference, because the parameters are created before any SetUp
    // has run; the template is fetched inside the test.
    const engine::PoolTemplate& (*tmpl)();
};

// PopupScreens is a plain fixture; the second base adds GetParam to it, so its helpers serve these
// tests too.
class PopupLayout : public PopupScreens, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupLayout, TheCardIsCentredOverADimmedBackdropAndAsTallAsItsContent) {
    StartEconomy();
    // Spawned straight from the template with no Setup call, so the card is measured with the
    // content the template itself gives it.
    engine::GameObject& root = game::PoolExtensions::SpawnHere(GetParam().tmpl());
    engine::LayoutRebuilder::RebuildDirty();
    const engine::GameObject& area = game::PoolExtensions::PopupSafeArea()->gameObject();
    ASSERT_EQ(root.transform().parent(), &area.transform());

    const engine::Rect backdrop = CanvasRect(root), areaRect = CanvasRect(area);
    EXPECT_EQ(backdrop.x, areaRect.x);
    EXPECT_EQ(backdrop.y, areaRect.y);
    EXPECT_EQ(backdrop.width, areaRect.width);
    EXPECT_EQ(backdrop.height, areaRect.height);
    const auto* shade = root.GetComponent<engine::Image>();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->color().a, game::look::kShadeColor.a);
    EXPECT_TRUE(shade->raycastTarget()) << "the backdrop catches every tap behind the card";

    engine::GameObject* card = FindPath(root, "Card");
    ASSERT_NE(card, nullptr);
    const engine::Rect cardRect = CanvasRect(*card);
    EXPECT_NEAR(cardRect.center().x, backdrop.center().x, 0.5f);
    EXPECT_NEAR(cardRect.center().y, backdrop.center().y, 0.5f);
    // The body is a column inside the card's column, so the height is checked at both levels.
    ExpectAsTallAsItsContent(*card);
    ExpectAsTallAsItsContent(*FindPath(*card, "Body"));
}

// The lambda names each case after its popup instead of its index. GoogleTest needs these names to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Popups, PopupLayout,
                         ::testing::Values(PopupCase{"WelcomeBack", game::WelcomeBackPopupTemplate},
                                           PopupCase{"BetaNotice", game::BetaNoticePopupTemplate},
                                           PopupCase{"SetInitVolume", game::SetInitVolumePopupTemplate}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hidden gain lines take no room: the card shrinks by their pitch and stays
// centred.
TEST_F(PopupScreens, WelcomeBackShrinksAroundTheCentreWhenGainsAreHidden) {
    StartEconomy();
    auto& popup = game::PoolExtensions::SpawnHere<game::WelcomeBackPrefab>(game::WelcomeBackPopupTemplate());
    const BigDouble one(1.0);
    // All five gains are positive, so every line is shown and this is the card at its tallest.
    popup.Setup(one, one, one, one, one);
    const engine::Rect all = RectAt("WelcomeBackPrefab/Card");
    // The distance between two neighbouring tops is one line's height plus the spacing, which is
    // what the card loses for each hidden line.
    const float pitch = RectAt("WelcomeBackPrefab/GearIncrease").y - RectAt("WelcomeBackPrefab/TicksIncrease").y;
    ASSERT_GT(pitch, 0.0f);

    popup.Setup(one, one, BigDouble::dZero, BigDouble::dZero, BigDouble::dZero);
    const engine::Rect two = RectAt("WelcomeBackPrefab/Card");
    // Three of the five lines are now hidden, so the card is shorter by three pitches; this holds
    // as long as the lines are equally tall.
    EXPECT_NEAR(all.height - two.height, 3.0f * pitch, 0.5f);
    EXPECT_NEAR(two.center().y, all.center().y, 0.5f);
}

}  // namespace
}  // namespace ticks::test
