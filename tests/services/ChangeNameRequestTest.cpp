// The display-name change popup through its widgets, against an in-process
// backend: the field's filter and length rule, the price, an accepted name
// reaching the login profile, a refused one, one pending, and a second press.

#include "AccountScreensFixture.h"

#include "game/currency/GemController.h"
#include "game/save/SaveGameController.h"
#include "game/text/GameTextController.h"
#include "services/accounts/ChangeNameRequestPrefab.h"
#include "services/accounts/TitleNameChangeFunctions.h"

namespace ticks::test {
namespace {

using game::ChangeNameRequestPrefab;
using game::SaveGameController;

class ChangeNameRequest : public AccountScreensFixture {
protected:
    ChangeNameRequestPrefab& OpenPopup() {
        return *Open(game::ChangeNameRequestPopupTemplate()).GetComponent<ChangeNameRequestPrefab>();
    }
    static std::string Error() { return TextOf("ChangeNameRequestPrefab/ErrorMessage"); }
    static std::string Cost() { return TextOf("ChangeNameRequestPrefab/SendRequest/Text"); }
    void Send(std::string_view name) {
        Type("ChangeNameRequestPrefab/PlayerName", name);
        Click("ChangeNameRequestPrefab/SendRequest");
        Answer();
    }
    int FunctionCalls() { return CallCount("CloudScript/ExecuteFunction"); }
};

struct Typed {
    const char* input;
    const char* field;  // what the field then shows
    const char* error;
};

TEST_F(ChangeNameRequest, TheFieldKeepsOnlyNameCharactersUpToSixteen) {
    StartOnline();
    auto& popup = OpenPopup();
    const Typed cases[] = {
        {"Ada-Lovelace", "AdaLovelace", ""},
        {"J\xC3\xA9r\xC3\xB4me_1.2 x", "Jrme_1.2 x", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop", ""},
        {"abcdefghijklmnopq", "", "Player name too long"},
        {"   ", "", "Player name is empty"},
        {"\xE5\x90\x8D\xE5\x89\x8D", "", "Player name is empty"},
    };
    for (const Typed& typed : cases) {
        SCOPED_TRACE(typed.input);
        Type("ChangeNameRequestPrefab/PlayerName", typed.input);
        EXPECT_EQ(FieldText("ChangeNameRequestPrefab/PlayerName"), typed.field);
        EXPECT_EQ(Error(), typed.error);
        EXPECT_EQ(popup.validPlayerName, typed.field);
    }
    // Nothing valid typed: the press says so and sends nothing.
    const int before = FunctionCalls();
    Click("ChangeNameRequestPrefab/SendRequest");
    Answer();
    EXPECT_EQ(Error(), "Player name is empty");
    EXPECT_EQ(FunctionCalls(), before);
}

TEST_F(ChangeNameRequest, AnAcceptedNameIsFreeOnceAndReachesTheLoginProfile) {
    StartOnline();
    SaveGameController::ResourcesModel().Gems = 20.0;
    OpenPopup();
    const std::string gem(game::GameTextController::GemsSymbol);
    EXPECT_EQ(Cost(), "Change Name " + gem + " 0");

    // Two presses: one request.
    Type("ChangeNameRequestPrefab/PlayerName", "Ada L.");
    const int before = FunctionCalls();
    Click("ChangeNameRequestPrefab/SendRequest");
    EXPECT_EQ(Error(), "Submitting request, please wait..");
    Click("ChangeNameRequestPrefab/SendRequest");
    Answer();
    EXPECT_EQ(FunctionCalls(), before + 1);
    EXPECT_FALSE(Shown("ChangeNameRequestPrefab"));
    EXPECT_EQ(game::GemController::CurrentGems(), 20.0) << "the first change is free";
    EXPECT_TRUE(SaveGameController::HasSetNameOnce());

    // The backend applied it: the next device login's profile carries it.
    EXPECT_FALSE(OnlineBackend::Await(game::TitleNameChangeFunctions::GetDisplayNamePending()));
    ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    EXPECT_EQ(game::PlayFabLogin::UserDisplayName(), std::optional<std::string>("Ada L."));

    // Every later change costs 15, paid when taken.
    OpenPopup();
    EXPECT_EQ(Cost(), "Change Name " + gem + " 15");
    EXPECT_EQ(FieldText("ChangeNameRequestPrefab/PlayerName"), "") << "emptied on close";
    // Nor is the last opening's name sent from the emptied field.
    Click("ChangeNameRequestPrefab/SendRequest");
    EXPECT_EQ(Error(), "Player name is empty");
    Send("Ada");
    EXPECT_FALSE(Shown("ChangeNameRequestPrefab"));
    EXPECT_EQ(game::GemController::CurrentGems(), 5.0);

    // Fewer gems than the price: the button cannot be pressed.
    OpenPopup();
    EXPECT_FALSE(Find<engine::Button>("ChangeNameRequestPrefab/SendRequest").IsInteractable());
}

TEST_F(ChangeNameRequest, RefusedAndPendingRequestsShowTheirTextsAndCostNothing) {
    backend::ServerSettings settings;
    settings.displayNameDelaySeconds = 3600;  // a change stays pending for an hour
    StartOnline(settings);
    SaveGameController::SetHasSetNameOnce(true);
    SaveGameController::ResourcesModel().Gems = 100.0;
    OpenPopup();

    Send("Official Ada");
    EXPECT_EQ(Error(), "Name was automatically rejected. Try another name or contact support if you have questions.");
    EXPECT_TRUE(Shown("ChangeNameRequestPrefab"));
    EXPECT_EQ(game::GemController::CurrentGems(), 100.0);
    ASSERT_FALSE(game::PlayFabLogging::GetLog().empty());
    EXPECT_EQ(game::PlayFabLogging::GetLog().back().Message, "SendNameChangeRequest Error");

    Send("Ada");
    EXPECT_FALSE(Shown("ChangeNameRequestPrefab"));
    EXPECT_EQ(game::GemController::CurrentGems(), 85.0);
    EXPECT_TRUE(OnlineBackend::Await(game::TitleNameChangeFunctions::GetDisplayNamePending()));

    OpenPopup();
    Send("Ada Again");
    EXPECT_EQ(Error(), "Previous name change is still pending");
    EXPECT_EQ(game::GemController::CurrentGems(), 85.0);

    FailNext("CloudScript/ExecuteFunction");
    Send("Ada Once More");
    EXPECT_EQ(Error(), "An unkown error occured. Please try again later or contact support");
    EXPECT_EQ(game::GemController::CurrentGems(), 85.0);
}

// The popup closed while its request was on its way: the name the backend
// took is still paid, and the popup opened again is left alone.
TEST_F(ChangeNameRequest, AnAnswerAfterThePopupClosedPaysButLeavesThePopupAlone) {
    StartOnline();
    SaveGameController::SetHasSetNameOnce(true);
    SaveGameController::ResourcesModel().Gems = 40.0;
    OpenPopup();
    Type("ChangeNameRequestPrefab/PlayerName", "Ada");
    Click("ChangeNameRequestPrefab/SendRequest");
    Click("ChangeNameRequestPrefab/CloseButton");
    OpenPopup();
    Type("ChangeNameRequestPrefab/PlayerName", "Bea");
    Answer();
    EXPECT_TRUE(Shown("ChangeNameRequestPrefab"));
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(FieldText("ChangeNameRequestPrefab/PlayerName"), "Bea");
    EXPECT_EQ(game::GemController::CurrentGems(), 25.0);
}

// "NotAcceptable" is looked for first; a message naming neither is unknown.
TEST_F(ChangeNameRequest, FailuresAreReadByTheirErrorName) {
    ChangeNameRequestPrefab popup;
    EXPECT_EQ(popup.FailureText("SendDisplayNameChangeRequest failed. Error: NotAcceptable (406): Conflict"),
              popup.rejected);
    EXPECT_EQ(popup.FailureText("SendDisplayNameChangeRequest failed. Error: Conflict (409): pending"),
              popup.namePending);
    EXPECT_EQ(popup.FailureText("Not connected to Playfab"), popup.error);
}

} // namespace
} // namespace ticks::test
