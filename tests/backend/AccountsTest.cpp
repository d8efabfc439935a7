// E-mail accounts: a player adds an address and password, logs in with them
// elsewhere, and can ask for a recovery mail; the password is kept only as a
// salted hash.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;

// Checks e-mail logins through the backend's client routes: an address and password are attached
// to a player who already exists, then used to log in, to be refused, or to ask for a recovery
// mail. A test starts from a fresh backend with one player, made by a device login, whose session
// ticket Add sends unless it is given another. Where the answer can't show the effect, the tests
// look into the storage or the database file itself. The password holds both kinds of quote,
// semicolons and an SQL statement, so a query built by joining text would break on it.
const std::string kPassword = "pa'ss\"; DROP TABLE email_accounts;--";

class Accounts : public ::testing::Test {
protected:
    BackendFixture backend;
    // Members are initialised in the order they are declared, so backend has to stand above this
    // and playerId, whose initialisers both call it.
    std::string ticket = backend.TicketFor("device-a");
    std::string playerId = backend.LoginCustom("device-a").body["data"]["PlayFabId"];

    // An empty who means the fixture's own player; a test passes another ticket to add a login for
    // a second player.
    BackendFixture::Answer Add(const json& body, const std::string& who = "")
    {
        return backend.Post("/Client/AddUsernamePassword", body, who.empty() ? ticket : who);
    }
    BackendFixture::Answer EmailLogin(const std::string& email, const std::string& password)
    {
        return backend.Post("/Client/LoginWithEmailAddress",
                            json{{"TitleId", "T1CK5"}, {"Email", email}, {"Password", password}});
    }
};

TEST_F(Accounts, AnAddedLoginReachesTheSamePlayer)
{
    // The apostrophe and the plus sign are part of the address and must survive both its check and
    // its storage.
    const auto added = Add({{"Username", playerId}, {"Email", "O'Brien+ticks@Example.org"}, {"Password", kPassword}});
    ASSERT_EQ(added.status, 200) << added.body;
    EXPECT_EQ(added.body["data"]["Username"], playerId);

    // The address in any case; the session it gives acts for that player.
    const auto login = EmailLogin("o'brien+ticks@example.ORG", kPassword);
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(login.body["data"]["PlayFabId"], playerId);
    EXPECT_FALSE(login.body["data"]["NewlyCreated"].get<bool>());
    const std::string emailTicket = login.body["data"]["SessionTicket"];
    // Written through the e-mail session and read back through the device session: the value shows
    // up because both tickets act for one player.
    ASSERT_EQ(backend.Post("/Client/UpdateUserData", json{{"Data", {{"k", "v"}}}}, emailTicket).status, 200);
    EXPECT_EQ(backend.Post("/Client/GetUserData", json::object(), ticket).body["data"]["Data"]["k"]["Value"], "v");
}

TEST_F(Accounts, AWrongPasswordAndAnUnknownAddressGetTheSameRefusal)
{
    ASSERT_EQ(Add({{"Username", "someone"}, {"Email", "a@example.org"}, {"Password", kPassword}}).status, 200);
    // Three misses: one character too many, the same letters in another case, and the right
    // password for an address nobody added. Status, name and code must be equal in all three, so
    // the answer doesn't tell whether an address is known.
    for (const auto& [email, password] : std::vector<std::pair<std::string, std::string>>{
             {"a@example.org", kPassword + "x"}, {"a@example.org", "PA'SS\"; DROP TABLE email_accounts;--"},
             {"b@example.org", kPassword}}) {
        const auto answer = EmailLogin(email, password);
        EXPECT_EQ(answer.status, 400) << email;
        EXPECT_EQ(answer.body["error"], "InvalidEmailOrPassword") << email;
        EXPECT_EQ(answer.body["errorCode"], 1142) << email;
    }
    // Never an account made by an e-mail login.
    EXPECT_EQ(backend.storage().Players().size(), 1u);
}

TEST_F(Accounts, RefusedAdditionsNameTheirCause)
{
    // A second player takes a username and an address first, so that the two cases below that
    // clash have something to clash with.
    const std::string other = backend.TicketFor("device-b");
    ASSERT_EQ(Add({{"Username", "taken"}, {"Email", "taken@example.org"}, {"Password", "secret1"}}, other).status, 200);
    struct Case {
        json body;
        const char* error;
    };
    // Each case has one fault and is otherwise valid, so the error can only come from that fault.
    // Usernames of 2 and 21 characters and passwords of 5 and 101 are refused. The taken address
    // is sent in other case and still clashes. A missing password counts as an invalid one, but an
    // address of the wrong type is a bad parameter.
    const std::vector<Case> cases = {
        {{{"Username", "ab"}, {"Email", "a@example.org"}, {"Password", "secret1"}}, "InvalidUsername"},
        {{{"Username", std::string(21, 'u')}, {"Email", "a@example.org"}, {"Password", "secret1"}}, "InvalidUsername"},
        {{{"Username", "with space"}, {"Email", "a@example.org"}, {"Password", "secret1"}}, "InvalidUsername"},
        {{{"Username", "fine"}, {"Email", "no-at-sign"}, {"Password", "secret1"}}, "InvalidEmailAddress"},
        {{{"Username", "fine"}, {"Email", "a@@example.org"}, {"Password", "secret1"}}, "InvalidEmailAddress"},
        {{{"Username", "fine"}, {"Email", "a@example.org"}, {"Password", "short"}}, "InvalidPassword"},
        {{{"Username", "fine"}, {"Email", "a@example.org"}, {"Password", std::string(101, 'p')}}, "InvalidPassword"},
        {{{"Username", "fine"}, {"Email", "TAKEN@example.org"}, {"Password", "secret1"}}, "EmailAddressNotAvailable"},
        {{{"Username", "taken"}, {"Email", "a@example.org"}, {"Password", "secret1"}}, "UsernameNotAvailable"},
        {{{"Username", "fine"}, {"Email", "a@example.org"}}, "InvalidPassword"},
        {{{"Username", "fine"}, {"Email", 7}, {"Password", "secret1"}}, "InvalidParams"},
    };
    for (const auto& refused : cases) {
        const auto answer = Add(refused.body);
        EXPECT_EQ(answer.status, 400) << refused.body;
        EXPECT_EQ(answer.body["error"], refused.error) << refused.body << " -> " << answer.body;
        EXPECT_EQ(answer.body.dump().find("secret1"), std::string::npos); // never echoed
    }
    // Several refused cases carried this very address and password; none of them may have left a
    // login behind.
    EXPECT_EQ(EmailLogin("a@example.org", "secret1").body["error"], "InvalidEmailOrPassword");

    // One e-mail login per player.
    ASSERT_EQ(Add({{"Username", "first"}, {"Email", "a@example.org"}, {"Password", "secret1"}}).status, 200);
    // Username and address are both free here, so the refusal comes from the player, who already
    // has a login.
    EXPECT_EQ(Add({{"Username", "second"}, {"Email", "c@example.org"}, {"Password", "secret1"}}).body["error"],
              "AccountAlreadyLinked");
}

TEST_F(Accounts, OnlyASaltedHashIsStored)
{
    ASSERT_EQ(Add({{"Username", "one"}, {"Email", "one@example.org"}, {"Password", kPassword}}).status, 200);
    const std::string otherTicket = backend.TicketFor("device-b");
    ASSERT_EQ(Add({{"Username", "two"}, {"Email", "two@example.org"}, {"Password", kPassword}}, otherTicket).status,
              200);

    const auto one = backend.storage().FindEmailAccount("one@example.org");
    const auto two = backend.storage().FindEmailAccount("two@example.org");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->iterations, BackendFixture::kTestPasswordIterations); // the setting, not a constant
    // 64 hex digits are a hash of 32 bytes.
    EXPECT_EQ(one->hashHex.size(), 64u);
    EXPECT_NE(one->saltHex, two->saltHex);
    EXPECT_NE(one->hashHex, two->hashHex); // same password, other salt

    backend.Reopen();
    std::ifstream file(backend.databaseFile(), std::ios::binary);
    // Read in binary into a std::string, which keeps zero bytes, so the searches below cover the
    // whole file.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("one@example.org"), std::string::npos); // the file is readable ...
    // The piece searched for has no quotes in it, so a password stored with its quotes escaped
    // would be found as well.
    EXPECT_EQ(bytes.find("DROP TABLE email_accounts"), std::string::npos); // ... and holds no password
}

TEST_F(Accounts, ARecoveryMailIsQueuedForAKnownAddressOnly)
{
    ASSERT_EQ(Add({{"Username", "one"}, {"Email", "one@example.org"}, {"Password", kPassword}}).status, 200);
    const auto sent = backend.Post("/Client/SendAccountRecoveryEmail",
                                   json{{"TitleId", "T1CK5"}, {"Email", "One@Example.org"}});
    ASSERT_EQ(sent.status, 200) << sent.body;
    EXPECT_EQ(sent.body["data"], json::object());

    const auto unknown = backend.Post("/Client/SendAccountRecoveryEmail",
                                      json{{"TitleId", "T1CK5"}, {"Email", "nobody@example.org"}});
    EXPECT_EQ(unknown.body["error"], "AccountNotFound");
    EXPECT_EQ(backend.storage().RecoveryOutbox(), std::vector<std::string>{"one@example.org"});
}

} // namespace
