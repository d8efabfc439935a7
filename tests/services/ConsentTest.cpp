/*
 * Runs the consent step of the main screen against a client of a chosen region and checks where a
 * decision ends up: the consent part of the save record, three preference keys read back from the
 * file, and the list of analytics switches. The client's status decides whether the game's own
 * panel opens, both consents are granted, or the stored choice stands. A record, a prepared client
 * or manager settings must be in place before StartConsent, which builds the screen and steps the
 * frames in which the first answers arrive. The region check at the end needs no screen and gets
 * its download and time zone from the test.
 */
#include "ConsentFixture.h"

#include "engine/core/Log.h"
#include "services/consent/ConsentTextController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ticks::test {
namespace {

using game::ConsentController;
using platform::ConsentRegion;
using platform::ConsentStatus;

class Consent : public ConsentFixture {
protected:
    // Call before StartConsent, so that the start of the main scene already finds this choice.
    void StoreRecord(const game::ConsentModel& model) {
        game::SaveFileModel record = NewRecord();
        record.Consent = model;
        game::SaveGameController::SetSaveFile(std::move(record));
    }
};

// ---------------------------------------------------------------------------
// What each status does at the start of the main scene

TEST_F(Consent, ARegionThatAsksOpensThePanelForANewPlayerWithTheSwitchOffAndNoWayOut) {
    StartConsent(ConsentRegion::Required);
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentController::ConsentRequired());
    game::ConsentPrefab* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->firebaseToggle->isOn());
    EXPECT_FALSE(Shown(panel->closeButton));
    // Nothing is stored and analytics stays off until the player chooses.
    EXPECT_FALSE(Stored().has_value());
    // Keys{} means -1 three times: none of the keys is in the file yet.
    EXPECT_EQ(StoredKeys(), (Keys{}));
    EXPECT_EQ(analytics, std::vector<bool>{false});
}

TEST_F(Consent, AcceptingWithTheSwitchOffRecordsTheChoiceAndTurnsAnalyticsOff) {
    StartConsent(ConsentRegion::Required);
    game::ConsentPrefab* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Click(*panel->acceptButton);

    // Panel() gives null for a closed panel too. The pointer taken earlier stays usable, and the
    // texts are read through it below.
    EXPECT_EQ(Panel(), nullptr);
    // The order is ad consent, analytics consent, choice made. The last is 1 although both answers
    // are no, which keeps a refusal apart from no choice at all.
    EXPECT_EQ(StoredKeys(), (Keys{0, 0, 1}));
    EXPECT_EQ(analytics.back(), false);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_TRUE(Stored()->ConsentFinished);
    EXPECT_FALSE(Stored()->FireBaseConsent);
    EXPECT_FALSE(Stored()->AdmobConsent);
    // The record keeps the wording the player saw, so it is compared with the panel's own texts.
    // Of the three single descriptions just the analytics one is filled.
    EXPECT_EQ(Stored()->ConsentDescription, panel->description->text());
    EXPECT_EQ(Stored()->ConsentFooter, panel->footer->text());
    EXPECT_EQ(Stored()->FireBaseConsentDescription, "Allow analytics");
    EXPECT_FALSE(Stored()->AdMobConsentDescription.has_value());
    EXPECT_FALSE(Stored()->EngineAnalyticsConsentDescription.has_value());
}

TEST_F(Consent, TheSwitchDecidesAnalyticsOnlyWhenThePlayerAccepts) {
    StartConsent(ConsentRegion::Required);
    game::ConsentPrefab* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->firebaseToggle->SetIsOn(true);
    // The flip changes the panel's own model at once, while the analytics sink hears nothing until
    // the accept.
    EXPECT_TRUE(panel->consentModel.FireBaseConsent);
    EXPECT_EQ(analytics, std::vector<bool>{false}) << "a flip of the switch is no choice yet";
    panel->firebaseToggle->SetIsOn(false);
    panel->firebaseToggle->SetIsOn(true);
    Click(*panel->acceptButton);
    // The switch went on, off and on again; its last position is what gets stored.
    EXPECT_EQ(StoredKeys(), (Keys{0, 1, 1}));
    EXPECT_EQ(analytics.back(), true);
    EXPECT_TRUE(Stored()->FireBaseConsent);
}

TEST_F(Consent, AFinishedPlayerIsNotAskedAgainAndTheirChoiceStays) {
    StoreRecord(Finished(false));
    StartConsent(ConsentRegion::Required);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Stored()->FireBaseConsent);
    EXPECT_TRUE(Stored()->ConsentFinished);
    // While the client had not answered the stored choice was applied again.
    EXPECT_EQ(StoredKeys(), (Keys{0, 0, 1}));
    // One entry: the stored refusal was applied, and the Required answer that followed added no
    // second switch.
    EXPECT_EQ(analytics, std::vector<bool>{false});
}

TEST_F(Consent, WhereNoConsentIsNeededBothAreAllowedAtEveryStart) {
    StoreRecord(Finished(false));  // a player who moved out of a consent region
    StartConsent(ConsentRegion::NotRequired);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(ConsentController::ConsentRequired());
    ASSERT_TRUE(Stored().has_value());
    EXPECT_TRUE(Stored()->AdmobConsent);
    EXPECT_TRUE(Stored()->FireBaseConsent);
    // The earlier choice is replaced as a whole: the finished mark and the text the player saw are
    // gone along with the refusal.
    EXPECT_FALSE(Stored()->ConsentFinished);
    EXPECT_FALSE(Stored()->ConsentDescription.has_value());
    EXPECT_EQ(StoredKeys(), (Keys{1, 1, 1}));
    // Just the last entry is checked, because the stored refusal may be applied before the client
    // has answered.
    EXPECT_EQ(analytics.back(), true);
    ASSERT_NE(ConsentController::Instance(), nullptr);
    EXPECT_TRUE(ConsentController::Instance()->IsAdmobGivenConsent());
    EXPECT_TRUE(ConsentController::GetAdmobConsent());
    EXPECT_TRUE(ConsentController::GetConsentSet());
}

// A client that cannot say must not turn analytics on behind the player's
// back nor wipe the choice they made.
TEST_F(Consent, WhileTheStatusIsUnknownTheStoredChoiceStands) {
    struct Case {
        const char* name;
        std::optional<game::ConsentModel> stored;
        Keys keys;
    };
    const Case cases[] = {
        {"declined before", Finished(false), Keys{0, 0, 1}},
        {"no choice yet", std::nullopt, Keys{}},
    };
    // The test framework calls SetUp before the body and TearDown after it, so tearing down first
    // and then setting up keeps the calls in pairs and gives each case a fresh start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Built here and not through StoreRecord, which takes a model and so cannot store the case
        // without one.
        game::SaveFileModel record = NewRecord();
        record.Consent = c.stored;
        game::SaveGameController::SetSaveFile(std::move(record));
        StartConsent(ConsentRegion::Unknown);
        EXPECT_EQ(client->consentStatus(), ConsentStatus::Unknown);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(Stored().has_value(), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(Stored()->FireBaseConsent, false);
        }
        // With no choice stored the keys stay absent: an unknown status writes no default answer.
        EXPECT_EQ(StoredKeys(), c.keys);
        EXPECT_EQ(analytics, std::vector<bool>{false});
    }
}

TEST_F(Consent, AStatusThatArrivesLateIsDecidedWhenItComes) {
    struct Case {
        const char* name;
        ConsentRegion region;
        bool panel;
        Keys keys;
    };
    const Case cases[] = {
        {"required", ConsentRegion::Required, true, Keys{}},
        {"not required", ConsentRegion::NotRequired, false, Keys{1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        client = platform::ConsentClient::Make(c.region, prefs);
        // Must come before StartConsent, which keeps a client that exists already and starts its
        // first update.
        client->HoldInfoUpdates(true);
        // Ten frames instead of the usual three, to show that waiting longer decides nothing while
        // the answer is held.
        StartConsent(c.region, 10);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_FALSE(Stored().has_value());
        EXPECT_EQ(StoredKeys(), (Keys{}));

        client->ReleaseInfoUpdates();
        StepFrames(3);
        EXPECT_EQ(Panel() != nullptr, c.panel);
        EXPECT_EQ(StoredKeys(), c.keys);
        // Decided once: a second answer changes nothing more.
        const std::vector<bool> seen = analytics;
        // Raises the event again with the status unchanged. The copy taken above shows that the
        // analytics sink is not called a second time.
        UMPManagerFire();
        EXPECT_EQ(analytics, seen);
    }
}

TEST_F(Consent, AnObtainedConsentStillAsksTheGamesOwnQuestionOnce) {
    // An answer left by an earlier run, written before the client is made so that it starts out as
    // Obtained. 0 stands for non-personalised ads, as the form test below shows.
    prefs->SetInt(platform::ConsentClient::kAnswerKey, 0);
    client = platform::ConsentClient::Make(ConsentRegion::Required, prefs);
    StartConsent(ConsentRegion::Required);
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentController::ConsentRequired());
    // The provider's answer does not replace the game's own question; with no finished record the
    // panel still opens.
    EXPECT_NE(Panel(), nullptr);
}

// ---------------------------------------------------------------------------
// The panel

TEST_F(Consent, TheSettingsReopenThePanelWithTheStoredChoiceAndAClose) {
    StartConsent(ConsentRegion::Required);
    Click(*Panel()->acceptButton);
    StepFrames(1);

    game::SettingsPrefab& settings = OpenSettings();
    ASSERT_TRUE(Shown(settings.consentButton));
    Click(*settings.consentButton);
    game::ConsentPrefab* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // At the first opening this button was hidden. Now a choice is stored, so the player may leave
    // without pressing accept.
    EXPECT_TRUE(Shown(panel->closeButton));
    EXPECT_FALSE(panel->firebaseToggle->isOn());

    panel->firebaseToggle->SetIsOn(true);
    Click(*panel->closeButton);
    EXPECT_EQ(Panel(), nullptr);
    // Closing stores the switch as accepting does: the analytics key goes from 0 to 1.
    EXPECT_EQ(StoredKeys(), (Keys{0, 1, 1}));
    EXPECT_TRUE(Stored()->FireBaseConsent);
}

TEST_F(Consent, TheSettingsHideTheButtonWhereNoConsentIsAsked) {
    // Unknown counts here like NotRequired: without a status that asks for consent there is
    // nothing to reopen.
    for (const ConsentRegion region : {ConsentRegion::NotRequired, ConsentRegion::Unknown}) {
        SCOPED_TRACE(platform::ConsentRegionName(region));
        TearDown();
        SetUp();
        StartConsent(region);
        EXPECT_FALSE(Shown(OpenSettings().consentButton));
    }
}

TEST_F(Consent, TheAdButtonShowsTheProvidersFormAndTheAnswerIsKept) {
    StartConsent(ConsentRegion::Required);
    Click(*Panel()->admobButton);
    game::ConsentFormPrefab* form = Form();
    ASSERT_NE(form, nullptr);
    // Counts the forms that were really shown; the check after the dismissal relies on it to prove
    // that the freshly loaded form stayed hidden.
    EXPECT_EQ(client->formsShown(), 1);

    Click(*form->nonPersonalisedButton);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(client->consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(client->personalisedAds(), std::optional<bool>(false));
    EXPECT_EQ(prefs->GetInt(platform::ConsentClient::kAnswerKey, -1), 0);
    // The dismissal loads a fresh form; consent is no longer "required", so
    // it does not show again, and the game's own panel is still there.
    StepFrames(4);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(client->formsShown(), 1);
    EXPECT_NE(Panel(), nullptr);
    // The answer went to the client's own key, so the three keys of the game are still absent.
    EXPECT_EQ(StoredKeys(), (Keys{})) << "the provider's form is not the game's consent";
}

TEST_F(Consent, TheAdButtonWithoutALoadedFormLoadsOneAndShowsIt) {
    client = platform::ConsentClient::Make(ConsentRegion::Required, prefs);
    // Set before the start because the first form is loaded there; the failure hits that load and
    // not the one the button asks for.
    client->FailNext(platform::ConsentClient::Operation::LoadForm, "offline");
    const std::size_t errors = LogCount(engine::LogType::Error);
    StartConsent(ConsentRegion::Required);
    // Compared with a count taken beforehand, so errors logged earlier do not matter.
    EXPECT_EQ(LogCount(engine::LogType::Error), errors + 1) << "the failed load is logged";
    ASSERT_NE(UMPManagerInstance(), nullptr);
    EXPECT_EQ(UMPManagerInstance()->_consentForm, nullptr);

    Click(*Panel()->admobButton);
    // The press cannot show a form at once, as none is loaded. It starts a load, and the form
    // appears within the next two frames without a second press.
    EXPECT_EQ(Form(), nullptr);
    StepFrames(2);
    ASSERT_NE(Form(), nullptr);
    Click(*Form()->personalisedButton);
    EXPECT_EQ(client->personalisedAds(), std::optional<bool>(true));
}

TEST_F(Consent, TheAdButtonWithNoClientToAskDoesNothing) {
    StartConsent(ConsentRegion::Unknown);
    // Opens the panel by hand, since an unknown status does not open it at the start.
    ConsentController::Instance()->ShowConsent();
    ASSERT_NE(Panel(), nullptr);
    Click(*Panel()->admobButton);
    StepFrames(3);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(client->formsShown(), 0);
}

TEST_F(Consent, AFormShownWhileConsentIsRequiredComesBackAfterAFailedAnswer) {
    StartConsent(ConsentRegion::Required);
    game::UMPManager* manager = UMPManagerInstance();
    ASSERT_NE(manager, nullptr);
    client->FailNext(platform::ConsentClient::Operation::ShowForm, "cannot show");
    // The failure comes back as a finished task with the result false, not as an exception, so the
    // caller can simply ask again.
    engine::Task<bool> shown = manager->ShowConsentTask();
    StepFrames(2);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());

    engine::Task<bool> again = manager->ShowConsentTask();
    // No frame is stepped before this check: a form is ready again after the failed showing.
    ASSERT_NE(Form(), nullptr);
    Click(*Form()->personalisedButton);
    StepFrames(2);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
    // Obtained now: nothing more to show.
    engine::Task<bool> done = manager->ShowConsentTask();
    // Complete without a frame in between, as there is no form to wait for.
    EXPECT_TRUE(done.IsCompleted());
    // Three calls but one form: the failed showing is not counted, and the last call had nothing
    // to show.
    EXPECT_EQ(client->formsShown(), 1);
}

TEST_F(Consent, ThePreferenceKeysOutliveAFullReset) {
    StartConsent(ConsentRegion::Required);
    Click(*Panel()->acceptButton);
    ASSERT_EQ(StoredKeys(), (Keys{0, 0, 1}));

    LogIn();
    game::SaveGameController::FullReset();
    Settle(6);
    EXPECT_FALSE(Stored().has_value()) << "the save record starts over";
    // The keys still say that a choice was made, yet the panel opens below. Whether to ask is
    // therefore decided by the save record and not by these keys.
    EXPECT_EQ(StoredKeys(), (Keys{0, 0, 1}));
    // The new record asks again: the panel opens for the new game.
    EXPECT_NE(Panel(), nullptr);
}

TEST_F(Consent, TestModeStartsTheClientAfreshForTheDebugRegion) {
    client = platform::ConsentClient::Make(ConsentRegion::Required, prefs);
    // The manager is made ahead of the screen, because the test mode has to be set before it sends
    // its request at the start.
    game::UMPManager& manager = game::UMPManager::Ensure();
    manager.TestModeEnabled = true;
    manager.testDeviceId = "ab12-cd";
    StartConsent(ConsentRegion::Required);
    // In test mode the client's earlier state is wiped once, so the debug region is asked about
    // afresh.
    EXPECT_EQ(client->resets(), 1);
    ASSERT_EQ(client->requests().size(), 1u);
    const platform::ConsentRequestParameters& request = client->requests()[0];
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);
    ASSERT_TRUE(request.debugSettings.has_value());
    EXPECT_EQ(request.debugSettings->debugGeography, platform::DebugGeography::EEA);
    // The device id is sent in capitals: ab12-cd becomes AB12-CD.
    EXPECT_EQ(request.debugSettings->testDeviceHashedIds, std::vector<std::string>{"AB12-CD"});
}

TEST_F(Consent, TheAdProviderTextsEndInTheirPolicyLink) {
    const std::string link = "<link=https://brightfold-ads.example/privacy><color=#4D8DFF>Brightfold Ads</color></link>";
    // Compared character by character, including the two spaces before the link here; the text for
    // the refusal has one. The full stop follows the closed link tag and is not part of the link.
    EXPECT_EQ(game::ConsentTextController::admobYes(),
              "You will receive relevant ads! Our ad provider will collect data and use a unique identifier on your "
              "device. You can review their policies:  " +
                  link + ".");
    EXPECT_EQ(game::ConsentTextController::admobNo(),
              "Our ad provider will collect contextual information to show non-personalized ads. A unique "
              "identifier is still collected, but it's not used to show personalized ads. Here're their policies: " +
                  link + ".");
}

} // namespace
} // namespace ticks::test

namespace ticks::test {
namespace {

// Checks the region decision alone: first the web service's answer, then the time zone when that
// answer cannot be had or read. Both sources are functions handed in by the test, so no network
// and no system setting takes part.
class RegionCheck : public EngineFixture {
protected:
    // No frames are stepped: the sources below finish at once, so the answer must be complete on
    // return. A source that finished later would need a wait before Result.
    static bool Answer() {
        engine::Task<bool> answer = game::DetermineGDPR::ConsentRequired();
        EXPECT_TRUE(answer.IsCompleted());
        return answer.Result();
    }
    // Returns a download that is already complete with the given text. The text is captured by
    // value, so it outlives this call.
    static game::DetermineGDPR::Download Serving(std::string text) {
        return [text](const std::string& url) -> engine::Task<std::string> {
            EXPECT_EQ(url.rfind("https://", 0), 0u) << "asked over https only";
            engine::TaskCompletionSource<std::string> done;
            done.SetResult(text);
            return done.task();
        };
    }
    // The error is carried inside the returned task, as with a real download that fails after it
    // began; the call itself does not throw.
    static game::DetermineGDPR::Download Failing() {
        return [](const std::string&) -> engine::Task<std::string> {
            engine::TaskCompletionSource<std::string> done;
            done.SetException(std::make_exception_ptr(std::runtime_error("offline")));
            return done.task();
        };
    }
    static game::DetermineGDPR::TimeZoneId Zone(std::string id) {
        return [id] { return id; };
    }
};

// The rows go from the strongest source to the weakest. "Europe/Berlin" is required when the
// service says yes but not when offline, so the zone list does not match that style of name. The
// string "yes" is no boolean, counts as unreadable and leaves the decision to the zone. When the
// zone cannot be read either, the answer is true: in doubt the player is asked.
TEST_F(RegionCheck, TheAdServiceAnswersAndOtherwiseTheTimeZoneDecides) {
    struct Case {
        const char* name;
        game::DetermineGDPR::Download download;
        game::DetermineGDPR::TimeZoneId zone;
        bool required;
    };
    const Case cases[] = {
        {"service says yes", Serving(R"({"is_request_in_eea_or_unknown": true})"), Zone("Europe/Berlin"), true},
        {"service says no", Serving(R"({"is_request_in_eea_or_unknown": false})"), Zone("W. Europe Standard Time"),
         false},
        {"offline, a listed zone", Failing(), Zone("Central European Standard Time"), true},
        {"offline, a desktop zone name", Failing(), Zone("Europe/Berlin"), false},
        {"unreadable answer", Serving(R"({"is_request_in_eea_or_unknown": "yes"})"), Zone("Asia/Tokyo"), false},
        {"no zone either", Failing(), [] () -> std::string { throw std::runtime_error("no zone"); }, true},
        {"no download at all", nullptr, Zone("Eastern European Time"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces both sources for each row, so no row sees the download or zone of the one
        // before.
        game::DetermineGDPR::SetSources(c.download, c.zone);
        EXPECT_EQ(Answer(), c.required);
    }
}

} // namespace
} // namespace ticks::test
