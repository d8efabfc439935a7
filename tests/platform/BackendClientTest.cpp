/*
 * Drives the client against a canned backend and compares both what the handlers receive and what
 * went over the wire. A test queues an answer for an operation, makes the call, pumps the
 * main-thread dispatcher until a handler has filled a local variable, and then checks that
 * variable and the recorded requests. The login is the shared state: a successful one decides
 * which ticket later calls carry, and without one the calls that need it throw, so the tests log
 * in first. The closing tests check URL and time parsing and a transport that throws, without the
 * fixture.
 */
#include "ClientFixture.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadDispatcher;
using platform::BackendClient;
using platform::BackendError;
using platform::Json;
using ticks::test::BackendClientTest;
using ticks::test::CustomLogin;
using ticks::test::Ok;
using ticks::test::PumpUntil;
using ticks::test::WaitFor;

// Follows the session through four requests: a login, a read that carries TICKET-1, a device login
// that carries no ticket, and a time query that must carry TICKET-2. The recorded requests are
// checked only at the end, when the whole sequence is complete.
TEST_F(BackendClientTest, LoginResultIsReadAndItsTicketGoesWithTheNextCalls) {
    Connect();
    // No login answer is queued in this test, so the values expected below are the ones LogIn()
    // supplies when called without an argument.
    const platform::LoginResult login = LogIn();
    EXPECT_EQ(login.SessionTicket, "TICKET-1");
    EXPECT_EQ(login.PlayFabId, "P1");
    EXPECT_TRUE(login.NewlyCreated);
    // ASSERT leaves the test on failure. The lines after it dereference both optionals, which
    // would be undefined behaviour if either were empty.
    ASSERT_TRUE(login.EntityToken && login.EntityToken->Entity);
    EXPECT_EQ(login.EntityToken->Entity->Id, "E1");
    EXPECT_EQ(login.EntityToken->Entity->Type, "title_player_account");
    EXPECT_EQ(login.EntityToken->EntityToken, "ENTITY-1");
    EXPECT_EQ(platform::FormatBackendTime(*login.EntityToken->TokenExpiration), "2026-12-28T10:00:00.500Z");
    ASSERT_TRUE(login.InfoResultPayload && login.InfoResultPayload->PlayerProfile);
    EXPECT_FALSE(login.InfoResultPayload->PlayerProfile->DisplayName.has_value()); // never set
    EXPECT_EQ(platform::FormatBackendTime(*login.InfoResultPayload->PlayerProfile->Created), "2025-01-02T03:04:05.678Z");
    EXPECT_TRUE(client->IsClientLoggedIn());
    ASSERT_TRUE(client->CurrentEntity());
    EXPECT_EQ(client->CurrentEntity()->Id, "E1");

    // Ok() takes only the payload; the client finds it under "data", which is why parse errors
    // elsewhere read like data.SessionTicket.
    backend.Answer("GetUserData", 200,
                   Ok(R"({"Data":{"Cloud Save":{"Value":"{}","LastUpdated":"2026-12-27T10:00:00Z",
                          "Permission":"Private"}},"DataVersion":7})"));
    // Doubles as the arrival flag: it stays empty until the success handler runs, and the pump
    // below waits for exactly that.
    std::optional<platform::GetUserDataResult> data;
    // Only the key list is set. The two empty fields must leave no trace in the body, which is
    // checked below as {"Keys":["Cloud Save"]}.
    client->GetUserData({std::vector<std::string>{"Cloud Save"}, {}, {}},
                        [&](const platform::GetUserDataResult& r) { data = r; }, [](const BackendError&) {});
    ASSERT_TRUE(PumpUntil([&] { return data.has_value(); }));
    EXPECT_EQ(data->DataVersion, 7u);
    ASSERT_EQ(data->Data.count("Cloud Save"), 1u);
    EXPECT_EQ(data->Data.at("Cloud Save").Value, "{}");

    // A later device login replaces the session.
    backend.Answer("LoginWithAndroidDeviceID", 200,
                   Ok(R"({"SessionTicket":"TICKET-2","PlayFabId":"P2","EntityToken":{"EntityToken":"ENTITY-2"}})"));
    bool loggedIn = false;
    client->LoginWithAndroidDeviceID({{}, "device-1", {}, {}, true, {}},
                                     [&](const platform::LoginResult&) { loggedIn = true; }, [](const BackendError&) {});
    ASSERT_TRUE(PumpUntil([&] { return loggedIn; }));
    bool timed = false;
    // The time itself does not matter here. The call exists to put one more request on the wire
    // after the second login and show which ticket it carries.
    backend.Answer("GetTime", 200, Ok(R"({"Time":"2026-12-27T23:00:00Z"})"));
    client->GetTime({}, [&](const platform::GetTimeResult&) { timed = true; }, [](const BackendError&) {});
    ASSERT_TRUE(PumpUntil([&] { return timed; }));
    EXPECT_FALSE(client->CurrentEntity()); // the second login named no entity

    const auto seen = backend.seen();
    // Must stop the test on a mismatch, since the checks below index up to seen[3].
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].path, "/Client/LoginWithCustomID");
    EXPECT_FALSE(seen[0].sentAuthorization);
    // Bodies are compared as whole texts, so the order of the fields and the absence of unset ones
    // are part of what is checked. A reordered serializer fails here even if the JSON means the
    // same.
    EXPECT_EQ(seen[0].body, R"({"TitleId":"TITLE","CustomId":"tester","CreateAccount":true,)"
                            R"("InfoRequestParameters":{"GetPlayerProfile":true,)"
                            R"("ProfileConstraints":{"ShowCreated":true,"ShowDisplayName":true}}})");
    EXPECT_EQ(seen[1].authorization, "TICKET-1");
    EXPECT_EQ(seen[1].body, R"({"Keys":["Cloud Save"]})");
    // A session was already held when this login went out, yet a login must not carry the old
    // ticket.
    EXPECT_FALSE(seen[2].sentAuthorization);
    EXPECT_EQ(seen[2].body, R"({"TitleId":"TITLE","AndroidDeviceId":"device-1","CreateAccount":true})");
    EXPECT_EQ(seen[3].authorization, "TICKET-2");
    EXPECT_EQ(seen[3].body, "{}");
}

TEST_F(BackendClientTest, ACallThatNeedsALoginThrowsBeforeSendingWithoutOne) {
    Connect();
    // The exception comes out of the call itself and not through the error handler, so empty
    // handlers are enough here.
    EXPECT_THROW(client->GetUserData({}, {}, {}), platform::ClientNotLoggedIn);
    EXPECT_THROW(client->GetTime({}, {}, {}), platform::ClientNotLoggedIn);
    EXPECT_FALSE(client->IsClientLoggedIn());
    // A refused login takes no session either.
    backend.Answer("LoginWithCustomID", 400,
                   R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000})");
    bool failed = false;
    // The success handler is empty. If the refused login were taken as a success, failed would
    // stay false and the assertion below would report it.
    client->LoginWithCustomID(CustomLogin(), {}, [&](const BackendError&) { failed = true; });
    ASSERT_TRUE(PumpUntil([&] { return failed; }));
    EXPECT_FALSE(client->IsClientLoggedIn());
    // The one request is the refused login. The two calls that threw would raise this count if
    // they had reached the wire before the check.
    EXPECT_EQ(backend.seen().size(), 1u);
}

TEST_F(BackendClientTest, AnErrorEnvelopeReachesTheErrorHandlerWithEveryField) {
    Connect();
    LogIn();
    // The unknown field "extra" is there to show that a field the client does not know leaves the
    // rest of the error readable.
    backend.Answer("UpdateUserData", 400, R"({"code":400,"status":"BadRequest","error":"DataLengthExceeded",
        "errorCode":1146,"errorMessage":"Value too long","retryAfterSeconds":3,
        "errorDetails":{"Data":["Cloud Save is too long","limit 300000"]},"extra":true})");
    std::optional<BackendError> error;
    // Filled in by the handler and compared with the thread of the test, which is the one that
    // pumps the dispatcher.
    std::thread::id thread;
    client->UpdateUserData({std::map<std::string, std::optional<std::string>>{{"Cloud Save", "x"}}, {}, {}},
                           [](const platform::UpdateUserDataResult&) { ADD_FAILURE() << "a refused write succeeded"; },
                           [&](const BackendError& e) {
                               error = e;
                               thread = std::this_thread::get_id();
                           });
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(error->HttpCode, 400);
    EXPECT_EQ(error->HttpStatus, "BadRequest");
    EXPECT_EQ(error->ErrorName, "DataLengthExceeded");
    EXPECT_EQ(error->ErrorCode, 1146);
    EXPECT_EQ(error->ErrorMessage, "Value too long");
    EXPECT_EQ(error->RetryAfterSeconds, 3);
    EXPECT_EQ(error->UrlPath, "/Client/UpdateUserData");
    // The report is one head line of path, name, HTTP code and message, then a line for each
    // detail item with its key repeated: two items under Data give two lines starting with "Data:
    // ".
    EXPECT_EQ(error->GenerateErrorReport(),
              "/Client/UpdateUserData: DataLengthExceeded (400): Value too long\n"
              "Data: Cloud Save is too long\nData: limit 300000");
}

TEST_F(BackendClientTest, ARefusedConnectionReachesTheErrorHandlerOnTheMainThread) {
    // A port nobody listens on: bound once, then let go.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(probe, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays zero from the initializer, which asks the system to pick a free one. A fixed
    // number could already be in use on the machine running the test.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    // Reads back the port the system picked. It is stored in network byte order, hence the ntohs
    // where the URL is built.
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);

    // Builds the client directly instead of through Connect(), so that it points at the port just
    // released and not at the canned backend.
    client.emplace(platform::BackendSettings{"http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "TITLE"});
    std::optional<BackendError> error;
    std::thread::id thread;
    client->LoginWithCustomID(CustomLogin(), [](const platform::LoginResult&) { ADD_FAILURE(); },
                              [&](const BackendError& e) {
                                  error = e;
                                  thread = std::this_thread::get_id();
                              });
    // Even a failure that is known at once has to wait for the dispatcher, so a caller can finish
    // its own setup before a handler runs.
    EXPECT_FALSE(error); // never inside the call
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    // No server sent this code. The client gives failed connections 408 itself, so callers can
    // handle them like other errors.
    EXPECT_EQ(error->HttpCode, 408);
    EXPECT_EQ(error->ErrorName, "ConnectionTimeout");
    EXPECT_EQ(error->ErrorCode, static_cast<int>(platform::ClientErrorCode::ConnectionTimeout));
    // rfind with position 0 tests for a prefix. Only the fixed start is compared, as the text
    // after it depends on how the connection failed.
    EXPECT_EQ(error->ErrorMessage.rfind(platform::kFailedToContactServer, 0), 0u) << error->ErrorMessage;
    EXPECT_EQ(error->GenerateErrorReport().rfind("/Client/LoginWithCustomID: ConnectionTimeout (408): Failed "
                                                 "to contact server",
                                                 0),
              0u)
        << error->GenerateErrorReport();
}

TEST_F(BackendClientTest, AnAnswerThatNeverComesTimesOutAsAConnectionError) {
    // The short limit keeps the test quick: with the answer held back, it has to run out before
    // the error can arrive.
    Connect(std::chrono::milliseconds(200));
    backend.Hold("LoginWithCustomID");
    std::optional<BackendError> error;
    client->LoginWithCustomID(CustomLogin(), {}, [&](const BackendError& e) { error = e; });
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->ErrorName, "ConnectionTimeout");
    EXPECT_EQ(error->HttpCode, 408);
    // Lets go of the held request, so the backend is not left waiting on it when the test ends.
    backend.Release();
}

// Sends three calls without pumping in between. The middle one is refused, which shows that errors
// and results share one queue and keep the order of the requests.
TEST_F(BackendClientTest, AnswersArriveOnlyWhenTheDispatcherRunsAndInRequestOrder) {
    Connect();
    LogIn();
    backend.Answer("GetTitleData", 200, Ok(R"({"Data":{"offers":"[]"}})"));
    backend.Answer("UpdateUserData", 409, R"({"code":409,"status":"Conflict","error":"Conflict","errorCode":1352})");
    backend.Answer("GetTime", 200, Ok(R"({"Time":"2026-12-27T23:59:59Z"})"));
    std::vector<std::string> delivered;
    client->GetTitleData({std::vector<std::string>{"offers"}},
                         [&](const platform::GetTitleDataResult& r) { delivered.push_back("title " + r.Data.at("offers")); },
                         [&](const BackendError&) { delivered.push_back("title failed"); });
    // The map can hold a key without a value: "old" has nullopt and must be sent as null, not left
    // out. "gone" takes the separate KeysToRemove route.
    client->UpdateUserData({std::map<std::string, std::optional<std::string>>{{"Cloud Save", "{}"}, {"old", std::nullopt}},
                            std::vector<std::string>{"gone"}, platform::UserDataPermission::Private},
                           [&](const platform::UpdateUserDataResult&) { delivered.push_back("write"); },
                           [&](const BackendError& e) { delivered.push_back("write failed " + e.ErrorName); });
    client->GetTime({}, [&](const platform::GetTimeResult& r) { delivered.push_back(platform::FormatBackendTime(r.Time)); },
                    [&](const BackendError&) { delivered.push_back("time failed"); });

    // Waits until all three answers are queued. This wait must not run the dispatcher itself, or
    // the check that nothing has been delivered yet would fail.
    ASSERT_TRUE(WaitFor([] { return MainThreadDispatcher::PendingCount() == 3; }, false));
    EXPECT_TRUE(delivered.empty());
    // A single run hands over all three queued answers.
    MainThreadDispatcher::Run();
    EXPECT_EQ(delivered, (std::vector<std::string>{"title []", "write failed Conflict", "2026-12-27T23:59:59.000Z"}));

    const auto seen = backend.seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].path, "/Client/GetTitleData");
    EXPECT_EQ(seen[2].path, "/Client/UpdateUserData");
    EXPECT_EQ(seen[2].body, R"({"Data":{"Cloud Save":"{}","old":null},"KeysToRemove":["gone"],"Permission":"Private"})");
    EXPECT_EQ(seen[3].path, "/Client/GetTime");
}

// Answers the client cannot read: each is an error of its own, never a crash,
// and a login answered so takes no session.
struct BadAnswer {
    // Becomes the suffix of the test name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Selects the call in the test body. A name that matches none of the three compared there ends
    // up as GetTime.
    const char* operation;
    int status;
    // The complete HTTP body, not just the payload, so that a row can also send something that is
    // no envelope at all.
    std::string body;
    const char* says; // found in the error message
};

// Joins the fixture, with its client and backend, to GoogleTest's parameter access.
class BackendClientBadAnswerTest : public BackendClientTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BackendClientBadAnswerTest, IsAParseErrorNamingTheFault) {
    const BadAnswer& bad = GetParam();
    Connect();
    // Compared as std::string, because == on two char pointers would compare addresses and not
    // text.
    const bool login = std::string(bad.operation) == "LoginWithCustomID";
    // The data calls need a session or they would throw before sending. The login rows skip this
    // so that the bad answer is the first login the client sees.
    if (!login) LogIn();
    backend.Answer(bad.operation, bad.status, bad.body);
    std::optional<BackendError> error;
    const auto onError = [&](const BackendError& e) { error = e; };
    if (login) {
        client->LoginWithCustomID(CustomLogin(), [](const platform::LoginResult&) { ADD_FAILURE(); }, onError);
    } else if (std::string(bad.operation) == "GetUserData") {
        client->GetUserData({}, [](const platform::GetUserDataResult&) { ADD_FAILURE(); }, onError);
    } else if (std::string(bad.operation) == "GetTitleData") {
        client->GetTitleData({}, [](const platform::GetTitleDataResult&) { ADD_FAILURE(); }, onError);
    } else {
        client->GetTime({}, [](const platform::GetTimeResult&) { ADD_FAILURE(); }, onError);
    }
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->ErrorName, "JsonParseError");
    EXPECT_EQ(error->ErrorCode, static_cast<int>(platform::ClientErrorCode::JsonParseError));
    // The real status is kept: the 502 proxy page reports 502 and is still a parse error, not a
    // connection error.
    EXPECT_EQ(error->HttpCode, bad.status);
    EXPECT_EQ(error->ErrorMessage.rfind(platform::kFailedToParseResponse, 0), 0u) << error->ErrorMessage;
    EXPECT_NE(error->ErrorMessage.find(bad.says), std::string::npos) << error->ErrorMessage;
    // Works in both directions. An unreadable login leaves the client logged out, while an
    // unreadable data answer must not cost it the session it already had.
    EXPECT_EQ(client->IsClientLoggedIn(), !login);
}

// Most rows break one rule each. TokenWithALineBreak uses JSON escapes that decode to a real
// carriage return and line feed, which would split the header the token is sent in. BadDate has
// the right shape but names 30 February. NumberBeyondDouble puts 1e400 in a field the login does
// not use and still fails the whole answer. TooDeep opens 5000 brackets, which must end in an
// error and not in an exhausted stack.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackendClientBadAnswerTest,
    ::testing::Values(
        BadAnswer{"NotJson", "LoginWithCustomID", 200, "<html>oops</html>", "is not valid JSON"},
        BadAnswer{"ProxyPage", "LoginWithCustomID", 502, "<html>Bad Gateway</html>", "is not valid JSON"},
        BadAnswer{"NotAnObject", "LoginWithCustomID", 200, "[1,2]", "is not an object"},
        BadAnswer{"DataNotAnObject", "LoginWithCustomID", 200, Ok(R"("ticket")"), "data is not an object"},
        BadAnswer{"TicketNotText", "LoginWithCustomID", 200, Ok(R"({"SessionTicket":5,"PlayFabId":"P"})"),
                  "data.SessionTicket is not a text"},
        BadAnswer{"EmptyTicket", "LoginWithCustomID", 200, Ok(R"({"SessionTicket":"","PlayFabId":"P"})"),
                  "data.SessionTicket is empty"},
        BadAnswer{"TokenWithALineBreak", "LoginWithCustomID", 200,
                  Ok(R"({"SessionTicket":"T","PlayFabId":"P","EntityToken":{"EntityToken":"E\r\nX-Other: 1"}})"),
                  "data.EntityToken.EntityToken holds a character a header cannot carry"},
        BadAnswer{"NoPlayerId", "LoginWithCustomID", 200, Ok(R"({"SessionTicket":"T"})"), "data.PlayFabId is missing"},
        BadAnswer{"EntityIdNotText", "LoginWithCustomID", 200,
                  Ok(R"({"SessionTicket":"T","PlayFabId":"P","EntityToken":{"EntityToken":"E","Entity":{"Id":1,"Type":"t"}}})"),
                  "data.EntityToken.Entity.Id is not a text"},
        BadAnswer{"BadDate", "LoginWithCustomID", 200,
                  Ok(R"({"SessionTicket":"T","PlayFabId":"P","LastLoginTime":"2026-02-30T00:00:00Z"})"),
                  "data.LastLoginTime is not a UTC date-time"},
        BadAnswer{"NumberBeyondDouble", "LoginWithCustomID", 200, Ok(R"({"SessionTicket":"T","PlayFabId":"P","x":1e400})"),
                  "beyond the range"},
        BadAnswer{"TooDeep", "LoginWithCustomID", 200, std::string(5000, '[') + std::string(5000, ']'), "nested deeper"},
        BadAnswer{"RecordValueNotText", "GetUserData", 200, Ok(R"({"Data":{"k":{"Value":3}}})"), "data.Data.k.Value is not a text"},
        BadAnswer{"UnknownPermission", "GetUserData", 200, Ok(R"({"Data":{"k":{"Value":"v","Permission":"Friends"}}})"),
                  "neither Private nor Public"},
        BadAnswer{"NegativeVersion", "GetUserData", 200, Ok(R"({"Data":{},"DataVersion":-1})"), "not a version number"},
        BadAnswer{"TitleValueNotText", "GetTitleData", 200, Ok(R"({"Data":{"offers":[]}})"), "data.Data.offers is not a text"},
        BadAnswer{"NoTime", "GetTime", 200, Ok("{}"), "data.Time is missing"}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });

// An accepted address comes back without its trailing slash, so that paths beginning with a slash
// can be appended to it.
TEST(BackendBaseUrl, TakesSchemeHostAndPortOnly) {
    EXPECT_EQ(platform::CheckBaseUrl("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    EXPECT_EQ(platform::CheckBaseUrl("https://backend.example.org/"), "https://backend.example.org");
    // Ports 0 and 65536 lie just outside the usable range of 1 to 65535. The other entries fail on
    // a missing or foreign scheme, a missing host, a space, a path, or a port that is not purely
    // digits.
    for (const char* bad : {"", "127.0.0.1:8080", "ftp://host", "http://", "http://host:0", "http://host:65536",
                            "http://host:80x", "http://host/Client", "http://ho st", "http://:80"}) {
        EXPECT_THROW(platform::CheckBaseUrl(bad), std::invalid_argument) << bad;
    }
    // The constructor applies the same check, so a bad address fails when the client is built and
    // not at its first call.
    EXPECT_THROW(BackendClient(platform::BackendSettings{"localhost:1", "T"}), std::invalid_argument);
}

TEST(BackendTime, ReadsTheBackendsUtcForms) {
    // Parses and formats again, so one text comparison covers both functions. A refused text
    // yields "absent".
    const auto read = [](const char* text) {
        const auto time = platform::ParseBackendTime(text);
        return time ? platform::FormatBackendTime(*time) : std::string("absent");
    };
    EXPECT_EQ(read("2016-09-30T15:00:00Z"), "2016-09-30T15:00:00.000Z");
    // Seven fraction digits come back as three, and a time without a fraction gets .000. The date
    // is a leap day, and the same day in 2023 is refused below.
    EXPECT_EQ(read("2024-02-29T23:59:59.1234567Z"), "2024-02-29T23:59:59.123Z");
    // Covers a day that does not exist, hour 24, a missing Z, a dot without digits, a one-digit
    // month, and an offset in place of Z.
    for (const char* bad : {"2023-02-29T00:00:00Z", "2016-09-30T24:00:00Z", "2016-09-30T15:00:00", "2016-09-30T15:00:00.Z",
                            "yesterday", "2016-9-30T15:00:00Z", "2016-09-30T15:00:00+01:00"}) {
        EXPECT_EQ(read(bad), "absent") << bad;
    }
}

} // namespace

namespace {

// A transport that fails in a way the wire never answers: the call still
// ends at its error handler, as a connection error.
class ThrowingTransport final : public platform::IBackendTransport {
public:
    // Throws on every request, so the client itself has to turn the exception into an error for
    // the handler.
    platform::HttpAnswer Send(const platform::HttpRequest&) override { throw std::runtime_error("socket gone"); }
};

TEST(BackendClientTransport, AnErrorInsideTheTransportIsAConnectionError) {
    // This test has no fixture, and the dispatcher is used through static functions, so it resets
    // the shared state before starting.
    MainThreadDispatcher::Reset();
    // The address has to pass the constructor's check although nothing is ever sent to it.
    BackendClient client(platform::BackendSettings{"http://127.0.0.1:1", "TITLE"}, std::make_unique<ThrowingTransport>());
    std::optional<BackendError> error;
    client.LoginWithIOSDeviceID({{}, "ios-1", {}, {}, true, {}}, {}, [&](const BackendError& e) { error = e; });
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->UrlPath, "/Client/LoginWithIOSDeviceID");
    EXPECT_EQ(error->HttpCode, 408);
    // The text of the exception is kept, in parentheses after the fixed prefix.
    EXPECT_EQ(error->ErrorMessage, "Failed to contact server (socket gone)");
}

} // namespace
