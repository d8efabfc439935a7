// The levers tests pull on the in-process server: each does what it says
// and nothing else, and none of them runs a call it stops.

#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;
using ticks::test::ExpectApiError;
using namespace std::chrono_literals;

class Controls : public ::testing::Test {
protected:
    // This must stay declared before player, whose initializer already logs in through it. Members
    // are initialized in the order of declaration.
    BackendFixture backend;
    // The login happens before the test body runs, so it is already in the call counts and in the
    // stored players.
    BackendFixture::Login player = backend.LoginAs("p");

    // The same key is written each time, so a later value replaces the earlier one and Stored
    // shows which write ran last.
    BackendFixture::Answer Write(const std::string& value)
    {
        return backend.Post("/Client/UpdateUserData", json{{"Data", {{"k", value}}}}, player.ticket);
    }
    // This is a real GetUserData call and is counted as one. DataVersion is 0 until a write has
    // run.
    json Stored() { return backend.Post("/Client/GetUserData", json::object(), player.ticket).body["data"]; }
};

// Scripted errors form a queue for one operation. The first write takes the 503, the second the
// 409, and the third finds the queue empty and runs.
TEST_F(Controls, FailNextFailsQueuedCallsWithoutRunningThem)
{
    backend::ScriptedError busy;
    busy.httpStatus = 503;
    busy.error = "ServiceUnavailable";
    busy.errorCode = 1123;
    busy.errorMessage = "Down for a moment";
    busy.retryAfterSeconds = 7;
    backend.controls().FailNext("Client/UpdateUserData", busy);
    // An ApiError can be queued too. It takes a known error code, where ScriptedError sets each
    // field by hand.
    backend.controls().FailNext("Client/UpdateUserData",
                                backend::ApiError(409, backend::ErrorCode::DataLengthExceeded, "Too long"));

    const auto first = Write("one");
    EXPECT_EQ(first.body, (json{{"code", 503},
                                {"status", "ServiceUnavailable"},
                                {"error", "ServiceUnavailable"},
                                {"errorCode", 1123},
                                {"errorMessage", "Down for a moment"},
                                {"retryAfterSeconds", 7}}));
    EXPECT_EQ(first.status, 503);
    const auto second = Write("two");
    ExpectApiError(second, 409, "DataLengthExceeded");
    EXPECT_EQ(second.body["errorCode"], 1146);
    // Other calls were never touched, and the failed writes never ran.
    EXPECT_EQ(Stored()["DataVersion"], 0);
    ASSERT_EQ(Write("three").status, 200);
    EXPECT_EQ(Stored()["Data"]["k"]["Value"], "three");
}

// A status of 0 stands for no HTTP answer at all. An error answer would carry its own code, so 0
// tells silence from refusal.
TEST_F(Controls, OfflineAnswersNothingAndRunsNothing)
{
    // A connection kept alive from before goes quiet as well.
    httplib::Client kept("127.0.0.1", backend.port());
    kept.set_keep_alive(true);
    // This first call opens the connection that the later call on the same client tries to reuse.
    ASSERT_TRUE(kept.Post("/Client/GetTime", {{"X-Authorization", player.ticket}}, "{}", "application/json"));

    backend.controls().SetOffline(true);
    EXPECT_EQ(Write("lost").status, 0);
    EXPECT_FALSE(kept.Post("/Client/GetTime", {{"X-Authorization", player.ticket}}, "{}", "application/json"));
    EXPECT_EQ(backend.LoginCustom("someone new").status, 0);
    EXPECT_EQ(backend.Get(backend.BaseUrl() + "/File/Download/" + std::string(64, '0')).status, 0);

    backend.controls().SetOffline(false);
    // Back online, the version is still 0 and the only stored player is the fixture's, so neither
    // the write nor the new login ran while offline.
    EXPECT_EQ(Stored()["DataVersion"], 0);
    EXPECT_EQ(backend.storage().Players().size(), 1u);
    EXPECT_EQ(Write("kept").status, 200);
}

TEST_F(Controls, AHeldCallWaitsUntilReleasedSoATestCanOrderTwoCalls)
{
    // The hold has to be set before the write is sent, or the write could pass through first.
    backend.controls().Hold("Client/UpdateUserData");
    // Write blocks until its answer arrives, so it needs a thread of its own while this one reads
    // and releases.
    auto write = std::async(std::launch::async, [&] { return Write("late"); });
    // Without this wait the read below could reach the server before the write does, and the test
    // would pass without showing any ordering.
    ASSERT_TRUE(backend.controls().WaitForHeld("Client/UpdateUserData", 1));
    EXPECT_EQ(backend.controls().HeldCount("Client/UpdateUserData"), 1);

    // The read goes first, though it was sent second.
    EXPECT_EQ(Stored()["DataVersion"], 0);
    // Release has to come before get(), which waits for the answer that is being held back.
    backend.controls().Release();
    EXPECT_EQ(write.get().status, 200);
    EXPECT_EQ(backend.controls().HeldCount("Client/UpdateUserData"), 0);
    EXPECT_EQ(Stored()["Data"]["k"]["Value"], "late");
    // The hold ended with the release.
    EXPECT_EQ(Write("free").status, 200);
}

TEST_F(Controls, ADelayedAnswerComesLateButTheCallRan)
{
    backend.controls().SetDelay("Client/UpdateUserData", 500ms);
    httplib::Client impatient("127.0.0.1", backend.port());
    // The timeout is 0 seconds plus 50,000 microseconds. At 50 ms the client gives up long before
    // the 500 ms delay is over.
    impatient.set_read_timeout(0, 50'000);
    EXPECT_FALSE(impatient.Post("/Client/UpdateUserData", {{"X-Authorization", player.ticket}},
                                json{{"Data", {{"k", "v"}}}}.dump(), "application/json"));
    // This read comes well before the delayed answer is due. Version 1 therefore means that the
    // call runs first and the delay holds back only its answer.
    EXPECT_EQ(Stored()["DataVersion"], 1);

    // One delay for every call, and an operation's own delay of 0 clears it.
    backend.controls().SetDelay("Client/UpdateUserData", 0ms);
    backend.controls().SetDelay(std::string(backend::TestControls::kAllOperations), 200ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(backend.Post("/Client/GetTime", json::object(), player.ticket).status, 200);
    // Only the lower bound is checked, because a slow machine may add any amount of time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
}

// The four writes end in four ways: one runs, one gets a scripted error, one is sent offline and
// one has a body that does not parse. Each adds one to the count. The single login is the
// fixture's own.
TEST_F(Controls, CallsAreCountedPerOperationWhateverBecameOfThem)
{
    Write("a");
    backend.controls().FailNext("Client/UpdateUserData", backend::ApiError(500, backend::ErrorCode::UnkownError, "x"));
    Write("b");
    backend.controls().SetOffline(true);
    Write("c");
    backend.controls().SetOffline(false);
    backend.Post("/Client/UpdateUserData", std::string("not json"), player.ticket);
    Stored();
    EXPECT_EQ(backend.controls().CallCount("Client/UpdateUserData"), 4);
    EXPECT_EQ(backend.controls().CallCount("Client/GetUserData"), 1);
    EXPECT_EQ(backend.controls().CallCount("Client/LoginWithCustomID"), 1);
    EXPECT_EQ(backend.controls().CallCount("Client/GetTime"), 0);
}

TEST_F(Controls, FileTransfersAreOperationsToo)
{
    // Starting an upload gives the URL for the PUT. The bytes travel apart from the API calls,
    // under the operation name File/Upload.
    const auto initiated = backend.PostEntity(
        "/File/InitiateFileUploads", json{{"Entity", player.Entity()}, {"FileNames", {"save"}}}, player.entityToken);
    const std::string url = initiated.body["data"]["UploadDetails"][0]["UploadUrl"];
    backend.controls().FailNext("File/Upload", backend::ApiError(500, backend::ErrorCode::InternalServerError, "disk"));
    EXPECT_EQ(backend.Put(url, "bytes").status, 500);
    // The failed PUT stored nothing.
    ExpectApiError(backend.PostEntity("/File/FinalizeFileUploads",
                                      json{{"Entity", player.Entity()}, {"FileNames", {"save"}}, {"ProfileVersion", 0}},
                                      player.entityToken),
                   400, "InvalidParams");
    // The same URL still works, so the scripted failure did not use it up.
    EXPECT_EQ(backend.Put(url, "bytes").status, 200);
    EXPECT_EQ(backend.controls().CallCount("File/Upload"), 2);
}

} // namespace
