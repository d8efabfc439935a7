// Every operation of the client on the wire: its path, its credential and
// its body, and the reading of its answer; the errors a cloud function
// returns inside a 200 answer; and the raw file transfers.

#include "ClientFixture.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <type_traits>
#include <string>
#include <vector>

namespace {

using engine::MainThreadDispatcher;
using platform::BackendClient;
using platform::BackendError;
using platform::ErrorCallback;
using platform::Json;
using platform::ResultCallback;
using ticks::test::Await;
using ticks::test::BackendClientTest;
using ticks::test::CannedBackend;
using ticks::test::Ok;
using ticks::test::PumpUntil;

// Which proof of login a call carries. The tests translate it into two header checks:
// SessionTicket expects only the authorization, EntityToken only the entity token, and None
// neither of them.
enum class Credential { None, SessionTicket, EntityToken };

// One operation: what it sends, what it is answered, and what its success
// handler saw of the answer (`read`, a summary the case's call makes).
struct OperationCase {
    // Serves as the test name suffix and as the key by which the unreadable-answer test finds its
    // row, so it has to be unique. Two rows may share a path but not a name.
    const char* name;
    // Used twice: as the key under which the canned answer is queued, and as the path the recorded
    // request must show.
    const char* path;
    // Also decides the course of the test without a login: whether the call goes through, needs a
    // ticket, or needs more than a ticket.
    Credential credential;
    std::string body;   // exactly as sent
    std::string answer; // the data of the 200 answer
    std::string read;
    // Makes the call; `done` gets the summary of the result.
    std::function<void(BackendClient&, std::function<void(std::string)> done, ErrorCallback)> call;
};

// A case's call from the operation, its request, and what to read of its result.
template <class Request, class Result, class Summary>
auto Call(void (BackendClient::*operation)(const Request&, ResultCallback<Result>, ErrorCallback),
          std::type_identity_t<Request> request, Summary summary) {
    // Captures by copy, because the returned function is stored in a case and outlives the
    // arguments of Call. The request type is deduced from the operation alone, since
    // type_identity_t keeps the request argument out of deduction. The summary is made inside the
    // success handler, so it sees the client as it is at that moment. Only the client is held by
    // reference, and it has to live until the answer has been delivered.
    return [=](BackendClient& client, std::function<void(std::string)> done, ErrorCallback onError) {
        (client.*operation)(request, [&client, summary, done](const Result& result) { done(summary(client, result)); },
                            std::move(onError));
    };
}

// For operations whose result has nothing to read. It accepts a result of any type, and "ok" only
// says that the success handler ran.
constexpr auto kNothing = [](const BackendClient&, const auto&) { return std::string("ok"); };

// Puts a comma before each item once the text has content: i1 and i2 give "i1,i2", and an empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

// Writes a missing time as "-", so that the expected text shows the difference between absent and
// present.
std::string Time(const std::optional<platform::BackendTime>& time) {
    return time ? platform::FormatBackendTime(*time) : std::string("-");
}

// Turns a trade into one line with "-" for an absent text or time. Empty lists print nothing,
// which is why some expected texts have two spaces in a row, as in "offers  to P1".
std::string Trade(const std::optional<platform::TradeInfo>& trade) {
    if (!trade) return "no trade";
    return trade->TradeId.value_or("-") + " " + trade->Status.value_or("-") + " by " +
           trade->OfferingPlayerId.value_or("-") + " offers " + Joined(trade->OfferedInventoryInstanceIds) + " to " +
           Joined(trade->AllowedPlayerIds) + " taken by " + trade->AcceptedPlayerId.value_or("-") + " for " +
           Joined(trade->AcceptedInventoryInstanceIds) + " opened " + Time(trade->OpenedAt) + " filled " +
           Time(trade->FilledAt);
}

// A template because the finalize and the get responses are separate types that share the members
// read here.
template <class Response>
std::string Files(const Response& response) {
    std::string text = "v" + std::to_string(response.ProfileVersion);
    // Adds nothing when the answer names no entity, so the finalize row reads "v4 save.json=..."
    // without an id.
    if (response.Entity) text += " " + response.Entity->Id;
    for (const auto& [name, file] : response.Metadata) {
        // Prints the key of the entry next to the file's own name, so a name filled in from the
        // key is visible: an entry without FileName still reads save.json=save.json.
        text += " " + name + "=" + file.FileName + "@" + file.DownloadUrl + " " + file.Checksum.value_or("-") + " " +
                (file.Size ? std::to_string(*file.Size) : "-") + " " + Time(file.LastModified);
    }
    return text;
}

// Has to match the JSON below it: one is put into the requests, the other is expected on the wire.
const platform::EntityKey kEntity{"E1", "title_player_account"};
// The order of Id and Type matters, because bodies are compared as text.
constexpr const char* kEntityJson = R"({"Id":"E1","Type":"title_player_account"})";

// The table behind both parameterized tests and the unreadable-answer test. A row is filled by
// position: name, path, credential, body sent, data answered, summary expected, and the call. A
// new operation needs only a new row to get the wire test and the login test.
std::vector<OperationCase> Operations() {
    using namespace platform;
    // A std::string, because the rows join it to raw literals with +, which does not work between
    // a literal and a char pointer.
    const std::string entity = kEntityJson;
    // Fields left as {} must be missing from the body, while a field set to false must be sent.
    // LinkIOSDeviceID shows both: its two empty device fields vanish and ForceLink goes out as
    // false. Where the body carries a TitleId although the request leaves its first field empty,
    // the client has filled it in.
    return {
        {"LoginWithEmailAddress", "/Client/LoginWithEmailAddress", Credential::None,
         R"({"TitleId":"TITLE","Email":"ann@example.org","Password":"secret-1"})",
         R"({"SessionTicket":"TICKET-9","PlayFabId":"P9","EntityToken":{"EntityToken":"ENTITY-9",
             "Entity":{"Id":"E9","Type":"title_player_account"}}})",
         // Read inside the success handler: the client holds the new login by then.
         "P9 entity E9",
         Call(&BackendClient::LoginWithEmailAddress, LoginWithEmailAddressRequest{{}, "ann@example.org", "secret-1", {}},
              [](const BackendClient& client, const LoginResult& result) {
                      // The test has logged in before as E1, so E9 appears here only if the client
                      // stored the new login before calling the handler. A client that stored it
                      // afterwards would give E1.
                      return result.PlayFabId + " entity " + client.CurrentEntity().value_or(EntityKey{}).Id;
                  })},
        {"SendAccountRecoveryEmail", "/Client/SendAccountRecoveryEmail", Credential::None,
         R"({"TitleId":"TITLE","Email":"ann@example.org","EmailTemplateId":"reset"})", "{}", "ok",
         Call(&BackendClient::SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest{{}, "ann@example.org", "reset"},
              kNothing)},
        {"AddUsernamePassword", "/Client/AddUsernamePassword", Credential::SessionTicket,
         R"({"Username":"ann_1","Email":"ann@example.org","Password":"secret-1"})", R"({"Username":"ann_1"})", "ann_1",
         Call(&BackendClient::AddUsernamePassword, AddUsernamePasswordRequest{"ann_1", "ann@example.org", "secret-1"},
              [](const BackendClient&, const AddUsernamePasswordResult& result) { return result.Username; })},
        {"LinkAndroidDeviceID", "/Client/LinkAndroidDeviceID", Credential::SessionTicket,
         R"({"AndroidDeviceId":"device-1","AndroidDevice":"Linux PC","OS":"Linux 6.1","ForceLink":true})", "{}", "ok",
         Call(&BackendClient::LinkAndroidDeviceID, LinkAndroidDeviceIDRequest{"device-1", "Linux PC", "Linux 6.1", true},
              kNothing)},
        {"LinkIOSDeviceID", "/Client/LinkIOSDeviceID", Credential::SessionTicket,
         R"({"DeviceId":"ios-1","ForceLink":false})", "{}", "ok",
         Call(&BackendClient::LinkIOSDeviceID, LinkIOSDeviceIDRequest{"ios-1", {}, {}, false},
              kNothing)},
        {"LinkCustomID", "/Client/LinkCustomID", Credential::SessionTicket, R"({"CustomId":"custom-1"})", "null", "ok",
         Call(&BackendClient::LinkCustomID, LinkCustomIDRequest{"custom-1", {}}, kNothing)},
        {"GetUserDataKeepsRecordMetadata", "/Client/GetUserData", Credential::SessionTicket, "{}",
         R"({"Data":{"accountCreated":{"Value":"true","LastUpdated":"2026-12-27T10:00:00Z","Permission":"Public"}},
             "DataVersion":3})",
         "true 2026-12-27T10:00:00.000Z public v3",
         Call(&BackendClient::GetUserData, GetUserDataRequest{},
              [](const BackendClient&, const GetUserDataResult& result) {
                      // at() throws if the key is missing, so a lost record cannot pass as an
                      // empty one.
                      const UserDataRecord& record = result.Data.at("accountCreated");
                      // Only an explicit Public prints "public". Private and an absent permission
                      // both print "not public".
                      return record.Value + " " + Time(record.LastUpdated) + " " +
                             (record.Permission == UserDataPermission::Public ? "public" : "not public") + " v" +
                             std::to_string(result.DataVersion);
                  })},
        {"UpdateUserDataRemovesKeys", "/Client/UpdateUserData", Credential::SessionTicket,
         R"({"KeysToRemove":["Log File","old"]})", R"({"DataVersion":8})", "v8",
         Call(&BackendClient::UpdateUserData, UpdateUserDataRequest{{}, std::vector<std::string>{"Log File", "old"}, {}},
              [](const BackendClient&, const UpdateUserDataResult& result) {
                      return "v" + std::to_string(result.DataVersion);
                  })},
        {"UpdatePlayerStatistics", "/Client/UpdatePlayerStatistics", Credential::SessionTicket,
         R"j({"Statistics":[{"StatisticName":"Money Made (In Trillions)","Value":-5,"Version":2},)j"
         R"({"StatisticName":"Total Furnace Bonus Percent","Value":2147483647}]})",
         "{}", "ok",
         Call(&BackendClient::UpdatePlayerStatistics,
              UpdatePlayerStatisticsRequest{{{"Money Made (In Trillions)", -5, 2u},
                                             {"Total Furnace Bonus Percent", 2147483647, {}}}},
              kNothing)},
        {"GetLeaderboardAroundPlayer", "/Client/GetLeaderboardAroundPlayer", Credential::SessionTicket,
         R"j({"StatisticName":"Money Made (In Trillions)","MaxResultsCount":11,)j"
         R"("ProfileConstraints":{"ShowCreated":false,"ShowDisplayName":true}})",
         R"({"Leaderboard":[{"PlayFabId":"P1","DisplayName":"Ann","Position":0,"StatValue":42,
             "Profile":{"PlayerId":"P1","DisplayName":"Ann"}},{"PlayFabId":"P2","Position":1,"StatValue":-3}],
             "Version":4})",
         "P1 Ann 0 42 Ann|P2 - 1 -3 -|v4",
         Call(&BackendClient::GetLeaderboardAroundPlayer,
              GetLeaderboardAroundPlayerRequest{"Money Made (In Trillions)", 11, {}, PlayerProfileViewConstraints{false, true}},
              [](const BackendClient&, const GetLeaderboardAroundPlayerResult& result) {
                      // The two entries complement each other: the first has a name and a profile,
                      // the second has neither and must print dashes, giving "P2 - 1 -3 -|". Its
                      // negative value also shows that scores are signed.
                      std::string text;
                      for (const auto& entry : result.Leaderboard) {
                          // The name appears twice, once from the entry and once from its profile,
                          // as the two are read from different places in the answer. The last dash
                          // can mean no profile or a profile without a name.
                          text += entry.PlayFabId + " " + entry.DisplayName.value_or("-") + " " +
                                  std::to_string(entry.Position) + " " + std::to_string(entry.StatValue) + " " +
                                  (entry.Profile ? entry.Profile->DisplayName.value_or("-") : "-") + "|";
                      }
                      // The version is optional, and a dash keeps its absence apart from version
                      // 0.
                      return text + "v" + (result.Version ? std::to_string(*result.Version) : "-");
                  })},
        {"OpenTrade", "/Client/OpenTrade", Credential::SessionTicket, R"({"OfferedInventoryInstanceIds":["i1","i2"]})",
         R"({"Trade":{"Status":"Open","TradeId":"T1","OfferingPlayerId":"P1","OfferedInventoryInstanceIds":["i1","i2"],
             "OpenedAt":"2026-12-27T10:00:00Z"}})",
         "T1 Open by P1 offers i1,i2 to  taken by - for  opened 2026-12-27T10:00:00.000Z filled -",
         Call(&BackendClient::OpenTrade, OpenTradeRequest{std::vector<std::string>{"i1", "i2"}, {}, {}},
              [](const BackendClient&, const OpenTradeResponse& result) { return Trade(result.Trade); })},
        {"AcceptTrade", "/Client/AcceptTrade", Credential::SessionTicket,
         R"({"OfferingPlayerId":"P2","TradeId":"T1","AcceptedInventoryInstanceIds":["i9"]})",
         R"({"Trade":{"Status":"Filled","TradeId":"T1","OfferingPlayerId":"P2","AllowedPlayerIds":["P1"],
             "AcceptedPlayerId":"P1","AcceptedInventoryInstanceIds":["i9"],"FilledAt":"2026-12-27T11:00:00.25Z"}})",
         "T1 Filled by P2 offers  to P1 taken by P1 for i9 opened - filled 2026-12-27T11:00:00.250Z",
         Call(&BackendClient::AcceptTrade, AcceptTradeRequest{"P2", "T1", std::vector<std::string>{"i9"}},
              [](const BackendClient&, const AcceptTradeResponse& result) { return Trade(result.Trade); })},
        {"CancelTrade", "/Client/CancelTrade", Credential::SessionTicket, R"({"TradeId":"T1"})", "{}", "no trade",
         Call(&BackendClient::CancelTrade, CancelTradeRequest{"T1"},
              [](const BackendClient&, const CancelTradeResponse& result) { return Trade(result.Trade); })},
        {"GetUserInventory", "/Client/GetUserInventory", Credential::SessionTicket, "{}",
         R"({"Inventory":[{"ItemInstanceId":"i1","ItemId":"furnace"},{"ItemInstanceId":"i2","ItemId":"orb"}]})",
         "i1:furnace i2:orb ",
         Call(&BackendClient::GetUserInventory, GetUserInventoryRequest{},
              [](const BackendClient&, const GetUserInventoryResult& result) {
                      std::string text;
                      // Each item is followed by a space, so the expected text ends in one too.
                      for (const auto& item : result.Inventory) text += item.ItemInstanceId + ":" + item.ItemId + " ";
                      return text;
                  })},
        {"GetPushMessages", "/Client/GetPushMessages", Credential::SessionTicket, "{}",
         R"({"Messages":[{"Id":"7","Data":{"FreeGems":"50","FreeGemsMessage":"{0} gems"}},{"Id":"9"}]})",
         "7 FreeGems=50 FreeGemsMessage={0} gems |9 |",
         Call(&BackendClient::GetPushMessages, GetPushMessagesRequest{},
              [](const BackendClient&, const GetPushMessagesResult& result) {
                      // The bar closes each message. Message 9 has no Data and reads "9 |", so a
                      // missing Data must come out as an empty set and not as an error.
                      std::string text;
                      for (const auto& message : result.Messages) {
                          text += message.Id + " ";
                          // The placeholder {0} has to come through untouched, since the client
                          // does not format message texts.
                          for (const auto& [key, value] : message.Data) text += key + "=" + value + " ";
                          text += "|";
                      }
                      return text;
                  })},
        {"ExecuteFunction", "/CloudScript/ExecuteFunction", Credential::EntityToken,
         R"({"Entity":)" + entity + R"(,"FunctionName":"MigrateAccount","FunctionParameter":"P0",)"
         R"("GeneratePlayStreamEvent":false})",
         R"({"FunctionName":"MigrateAccount","FunctionResult":{"moved":[1,2]},"FunctionResultSize":14,
             "FunctionResultTooLarge":false,"ExecutionTimeMilliseconds":5})",
         R"(MigrateAccount {"moved":[1,2]} 14 large:0 5ms)",
         Call(&BackendClient::ExecuteFunction, ExecuteFunctionRequest{kEntity, "MigrateAccount", Json("P0"), false},
              [](const BackendClient&, const ExecuteFunctionResult& result) {
                      // dump() writes the result as compact JSON, so a nested value can be
                      // compared as text. to_string turns the flag into 0 or 1, hence "large:0",
                      // and -1 stands for an absent size or time.
                      return result.FunctionName + " " + (result.FunctionResult ? result.FunctionResult->dump() : "-") +
                             " " + std::to_string(result.FunctionResultSize.value_or(-1)) + " large:" +
                             (result.FunctionResultTooLarge ? std::to_string(*result.FunctionResultTooLarge) : "-") +
                             " " + std::to_string(result.ExecutionTimeMilliseconds.value_or(-1)) + "ms";
                  })},
        // A null result is no result: the game tells "returned nothing" by it.
        {"ExecuteFunctionWithNullResult", "/CloudScript/ExecuteFunction", Credential::EntityToken,
         R"({"FunctionName":"DeletePlayerAccount"})",
         R"({"FunctionName":"DeletePlayerAccount","FunctionResult":null,"FunctionResultTooLarge":true})",
         "absent, too large",
         Call(&BackendClient::ExecuteFunction, ExecuteFunctionRequest{{}, "DeletePlayerAccount", {}, {}},
              [](const BackendClient&, const ExecuteFunctionResult& result) {
                      // The row answers FunctionResult with null, and that must leave the optional
                      // empty instead of holding a JSON null. The flag for a result that was too
                      // large is read on its own, so it survives without one.
                      return std::string(result.FunctionResult ? "present" : "absent") +
                             (result.FunctionResultTooLarge.value_or(false) ? ", too large" : "");
                  })},
        {"InitiateFileUploads", "/File/InitiateFileUploads", Credential::EntityToken,
         R"({"Entity":)" + entity + R"(,"FileNames":["save.json"]})",
         R"({"Entity":)" + entity + R"(,"ProfileVersion":3,
             "UploadDetails":[{"FileName":"save.json","UploadUrl":"http://127.0.0.1:1/up/save.json"}]})",
         "v3 E1 save.json@http://127.0.0.1:1/up/save.json ",
         Call(&BackendClient::InitiateFileUploads, InitiateFileUploadsRequest{kEntity, {"save.json"}, {}},
              [](const BackendClient&, const InitiateFileUploadsResponse& result) {
                      // Starts with the version and the entity id, or a dash when the answer names
                      // none. The version matters to the caller because the finalize and abort
                      // requests send one back.
                      std::string text = "v" + std::to_string(result.ProfileVersion) + " " +
                                         (result.Entity ? result.Entity->Id : "-");
                      // Each upload is written with a space on both sides, so the expected text
                      // ends in a space.
                      for (const auto& upload : result.UploadDetails) text += " " + upload.FileName + "@" + upload.UploadUrl + " ";
                      return text;
                  })},
        {"FinalizeFileUploads", "/File/FinalizeFileUploads", Credential::EntityToken,
         R"({"Entity":)" + entity + R"(,"FileNames":["save.json"],"ProfileVersion":3})",
         R"({"ProfileVersion":4,"Metadata":{"save.json":{"FileName":"save.json","DownloadUrl":"http://h/d",
             "Checksum":"abc","Size":12,"LastModified":"2026-12-27T10:00:00Z"}}})",
         "v4 save.json=save.json@http://h/d abc 12 2026-12-27T10:00:00.000Z",
         Call(&BackendClient::FinalizeFileUploads, FinalizeFileUploadsRequest{kEntity, {"save.json"}, 3},
              [](const BackendClient&, const FinalizeFileUploadsResponse& result) { return Files(result); })},
        {"AbortFileUploads", "/File/AbortFileUploads", Credential::EntityToken,
         R"({"Entity":)" + entity + R"(,"FileNames":["save.json"],"ProfileVersion":3})", R"({"ProfileVersion":3})", "v3",
         Call(&BackendClient::AbortFileUploads, AbortFileUploadsRequest{kEntity, {"save.json"}, 3},
              [](const BackendClient&, const AbortFileUploadsResponse& result) {
                      // The answer here has no entity, so the summary is only the version.
                      return "v" + std::to_string(result.ProfileVersion);
                  })},
        {"DeleteFiles", "/File/DeleteFiles", Credential::EntityToken,
         R"({"Entity":)" + entity + R"(,"FileNames":["a.json","b.json"]})",
         R"({"Entity":)" + entity + R"(,"ProfileVersion":5})", "v5 E1",
         Call(&BackendClient::DeleteFiles, DeleteFilesRequest{kEntity, {"a.json", "b.json"}, {}},
              [](const BackendClient&, const DeleteFilesResponse& result) {
                      // The delete answer does name its entity, so this row expects "v5 E1" where
                      // the abort row expects "v3".
                      return "v" + std::to_string(result.ProfileVersion) + " " + (result.Entity ? result.Entity->Id : "-");
                  })},
        // A metadata entry without its own FileName takes the name it is filed under.
        {"GetFiles", "/File/GetFiles", Credential::EntityToken, R"({"Entity":)" + entity + "}",
         R"({"ProfileVersion":5,"Metadata":{"save.json":{"DownloadUrl":"http://h/d"}}})",
         "v5 save.json=save.json@http://h/d - - -",
         Call(&BackendClient::GetFiles, GetFilesRequest{kEntity},
              [](const BackendClient&, const GetFilesResponse& result) { return Files(result); })},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OperationCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OperationCase& operation, std::ostream* out) { *out << operation.name; }

// Gives every row of the table a test of its own, with the client and the backend of the fixture.
class BackendOperationTest : public BackendClientTest, public ::testing::WithParamInterface<OperationCase> {};

// Logs in, makes the one call of the row, and checks both sides: the summary of the result and the
// request as the backend recorded it.
TEST_P(BackendOperationTest, SendsItsPathCredentialAndFieldsAndReadsItsResult) {
    const OperationCase& operation = GetParam();
    Connect();
    LogIn();
    // The answer is queued after the login, under the full path. For the rows that are logins
    // themselves it is a different path from the one LogIn() uses.
    backend.Answer(operation.path, 200, Ok(operation.answer));
    std::optional<std::string> read;
    // Either handler fills the same variable. A failure becomes a text starting with "error ", so
    // the comparison below shows the whole report at once and does not wait in vain for a success.
    operation.call(*client, [&](std::string summary) { read = std::move(summary); },
                   [&](const BackendError& error) { read = "error " + error.GenerateErrorReport(); });
    ASSERT_TRUE(PumpUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, operation.read);

    const auto seen = backend.seen();
    // Stops the test on a mismatch, as seen[1] is read next. An exact count also catches a request
    // sent twice.
    ASSERT_EQ(seen.size(), 2u); // the login, then this call
    const CannedBackend::Seen& call = seen[1];
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.path, operation.path);
    EXPECT_EQ(call.body, operation.body);
    // Checks for presence as well as absence: a ticket sent along with a file call would fail here
    // just like a missing one.
    EXPECT_EQ(call.sentAuthorization, operation.credential == Credential::SessionTicket);
    EXPECT_EQ(call.sentEntityToken, operation.credential == Credential::EntityToken);
    // The values come from the fixture's login. If the header was not sent, the recorded text has
    // to be empty.
    EXPECT_EQ(call.authorization, call.sentAuthorization ? "TICKET-1" : "");
    EXPECT_EQ(call.entityToken, call.sentEntityToken ? "ENTITY-1" : "");
}

// Takes a row through three states: no login, a login with a ticket only, and the count of what
// reached the wire. A call whose credential is missing must throw and send nothing.
TEST_P(BackendOperationTest, NeedingALoginThrowsBeforeOneAndSendsNothing) {
    const OperationCase& operation = GetParam();
    Connect();
    backend.Answer(operation.path, 200, Ok(operation.answer));
    bool answered = false;
    // Either handler counts as an answer, because this test is about whether the call is made at
    // all. What it returns is checked in the test above.
    const auto call = [&] {
        operation.call(*client, [&](std::string) { answered = true; }, [&](const BackendError&) { answered = true; });
    };
    // Calls without a credential have to work before any login, and the single request shows that
    // the client did not log in by itself.
    if (operation.credential == Credential::None) {
        call();
        ASSERT_TRUE(PumpUntil([&] { return answered; }));
        EXPECT_EQ(backend.seen().size(), 1u);
        return;
    }
    EXPECT_THROW(call(), platform::ClientNotLoggedIn);
    // A login that brought no entity token opens the ticket's calls only.
    LogIn(R"({"SessionTicket":"TICKET-1","PlayFabId":"P1"})");
    // The session now has a ticket but no entity token. Holding one credential must not open the
    // calls that need the other, so these still throw although the client is logged in.
    if (operation.credential == Credential::EntityToken) {
        EXPECT_THROW(call(), platform::ClientNotLoggedIn);
    } else {
        call();
        ASSERT_TRUE(PumpUntil([&] { return answered; }));
    }
    // Runs whatever may still be queued before the requests are counted.
    MainThreadDispatcher::Run();
    const auto seen = backend.seen();
    // front() on an empty list is undefined, so an empty record ends the test here.
    ASSERT_FALSE(seen.empty());
    // Entity token calls threw twice, leaving only the login. Ticket calls threw once and then
    // went out, so the login and the call make two.
    EXPECT_EQ(seen.size(), operation.credential == Credential::EntityToken ? 1u : 2u);
    // The login has to come first. If the call that threw had been sent after all, its path would
    // stand here.
    EXPECT_EQ(seen.front().path, "/Client/LoginWithCustomID");
}

// Runs both parameterized tests above once for each row, with the name of the row as suffix.
INSTANTIATE_TEST_SUITE_P(Operations, BackendOperationTest, ::testing::ValuesIn(Operations()),
                         [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// Answers of the new records the client cannot read: each a parse error
// naming the field, never a crash or a half-read result.
TEST_F(BackendClientTest, AnUnreadableAnswerNamesItsField) {
    // A row pairs an operation with a broken payload. The request is taken from the table, so only
    // the answer is at fault.
    struct Bad {
        const char* operation; // a case of Operations()
        // Only the payload, which the loop wraps with Ok(), so the envelope itself is sound.
        const char* data;
        // A part of the expected message: the full path to the field, including the list index or
        // map key, and what is wrong with it.
        const char* says;
    };
    // Held in a local variable, because the iterator found in the loop points into it.
    const auto operations = Operations();
    Connect();
    LogIn();
    // The element type is spelled out, as a nested brace list has no type a range-for could
    // deduce. The first row sends 2147483648, one more than a 32-bit signed integer can hold, and
    // must be refused instead of wrapping round to a negative score.
    for (const Bad& bad : std::initializer_list<Bad>{
             {"GetLeaderboardAroundPlayer", R"({"Leaderboard":[{"PlayFabId":"P","StatValue":2147483648}]})",
              "data.Leaderboard[0].StatValue is not a 32-bit whole number"},
             {"GetLeaderboardAroundPlayer", R"({"Leaderboard":[{"Position":1}]})", "data.Leaderboard[0].PlayFabId is missing"},
             {"InitiateFileUploads", R"({"UploadDetails":{}})", "data.UploadDetails is not a list"},
             {"GetFiles", R"({"Metadata":{"save.json":{"Size":3}}})", "data.Metadata.save.json.DownloadUrl is missing"},
             {"AcceptTrade", R"({"Trade":{"AllowedPlayerIds":[1]}})",
              "data.Trade.AllowedPlayerIds holds an item that is not a text"},
             {"OpenTrade", R"({"Trade":{"OpenedAt":"yesterday"}})", "data.Trade.OpenedAt is not a UTC date-time"},
             {"ExecuteFunction", R"({"FunctionResultTooLarge":"yes"})", "data.FunctionResultTooLarge is not true or false"},
             {"ExecuteFunction", R"({"Error":"boom"})", "data.Error is not an object"},
             {"GetUserInventory", R"({"Inventory":[{"ItemInstanceId":"i1"}]})", "data.Inventory[0].ItemId is missing"},
             {"GetPushMessages", R"({"Messages":[{"Id":"1","Data":{"FreeGems":50}}]})",
              "data.Messages[0].Data.FreeGems is not a text"},
             {"GetPushMessages", R"({"Messages":[{"Data":{}}]})", "data.Messages[0].Id is missing"},
         }) {
        // Searches by the name of the row and not by its path, since the two ExecuteFunction rows
        // share a path.
        const auto operation = std::find_if(operations.begin(), operations.end(),
                                            [&](const OperationCase& c) { return std::string(c.name) == bad.operation; });
        // Catches a misspelt or renamed row before the iterator is dereferenced.
        ASSERT_NE(operation, operations.end()) << bad.operation;
        backend.Answer(operation->path, 200, Ok(bad.data));
        // New for each row. If it were kept from the row before, the pump would stop at once and
        // the old error would be checked again.
        std::optional<BackendError> error;
        operation->call(*client, [&](std::string) { ADD_FAILURE() << bad.says << ": read"; },
                        [&](const BackendError& e) { error = e; });
        ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error->ErrorName, "JsonParseError") << bad.says;
        // Searches within the message, as the client puts its own fixed text before the name of
        // the field.
        EXPECT_NE(error->ErrorMessage.find(bad.says), std::string::npos) << error->ErrorMessage;
    }
}

// ---- Error reports ------------------------------------------------------------

struct ReportCase {
    // Becomes the suffix of the test name, so the rules for test names apply.
    const char* name;
    int status;
    // The complete body, because a row may be an error envelope or a 200 answer with the error
    // inside its data.
    std::string body;
    // Compared in full, so an extra line fails just as a missing one does.
    const char* report; // the whole report
};

// Prints a failing case by its name instead of its bytes.
void PrintTo(const ReportCase& report, std::ostream* out) { *out << report.name; }

class BackendErrorReportTest : public BackendClientTest, public ::testing::WithParamInterface<ReportCase> {};

// A cloud function's failure reaches the error handler whether the backend
// put it in an error answer or inside a 200 answer; either way the report
// names the error, as callers tell failures apart by it, and never holds the
// request (here a password-like parameter).
TEST_P(BackendErrorReportTest, NamesTheErrorAndNeverTheRequest) {
    const ReportCase& report = GetParam();
    Connect();
    LogIn();
    backend.Answer("/CloudScript/ExecuteFunction", report.status, report.body);
    // Await hands back either the result or the error as a variant. The request carries
    // "secret-name" as its parameter, the text that must not turn up in the report.
    const auto answer = Await(*client, &BackendClient::ExecuteFunction,
                              platform::ExecuteFunctionRequest{{}, "SendDisplayNameChangeRequest", Json("secret-name"), {}});
    // get_if returns null when the variant holds the result, which here would mean that a failed
    // function was delivered as a success.
    const auto* error = std::get_if<BackendError>(&answer);
    ASSERT_NE(error, nullptr) << "the failure reached the success handler";
    EXPECT_EQ(error->GenerateErrorReport(), report.report);
    // Follows from the comparison above as long as the expected texts leave the parameter out. It
    // stays as a check of its own, so that a row updated to a leaking report would still fail.
    EXPECT_EQ(error->GenerateErrorReport().find("secret-name"), std::string::npos);
}

// The number in parentheses is the HTTP status, so the same rejection reads NotAcceptable (200)
// inside a success answer and NotAcceptable (406) as an error answer. The name is the same in
// both, and that is what callers can rely on. The stack trace adds a line only when the answer
// brings one.
INSTANTIATE_TEST_SUITE_P(
    Reports, BackendErrorReportTest,
    ::testing::Values(
        ReportCase{"InsideA200Answer", 200,
                   Ok(R"j({"FunctionName":"SendDisplayNameChangeRequest","FunctionResult":true,
                         "Error":{"Error":"NotAcceptable","Message":"name rejected","StackTrace":"at Check (names.js:3)"}})j"),
                   "/CloudScript/ExecuteFunction: NotAcceptable (200): name rejected\nStackTrace: at Check (names.js:3)"},
        ReportCase{"InsideA200AnswerWithoutStack", 200, Ok(R"({"Error":{"Error":"Conflict","Message":"pending"}})"),
                   "/CloudScript/ExecuteFunction: Conflict (200): pending"},
        ReportCase{"AnErrorAnswer", 406,
                   R"({"code":406,"status":"NotAcceptable","error":"NotAcceptable","errorCode":1136,)"
                   R"("errorMessage":"name rejected"})",
                   "/CloudScript/ExecuteFunction: NotAcceptable (406): name rejected"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

} // namespace
