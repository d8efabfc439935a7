// The raw file transfers (PutFile, GetFile) to the URLs the file calls hand
// out: the bytes both ways, their errors, the refusal of any other host, and
// their place in the order of the session's calls.

#include "ClientFixture.h"

#include <chrono>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadDispatcher;
using platform::BackendError;
using ticks::test::BackendClientTest;
using ticks::test::CannedBackend;
using ticks::test::PumpUntil;
using ticks::test::WaitFor;

// The answer of one transfer, whichever handler took it.
struct Transfer {
    bool done = false;
    std::string bytes;
    std::optional<BackendError> error;
};

class FileTransferTest : public BackendClientTest {
protected:
    Transfer Put(const std::string& url, std::string bytes) {
        Transfer transfer;
        client->PutFile(url, std::move(bytes), [&] { transfer.done = true; }, [&](const BackendError& error) {
            transfer.done = true;
            transfer.error = error;
        });
        EXPECT_TRUE(PumpUntil([&] { return transfer.done; }));
        return transfer;
    }
    Transfer Get(const std::string& url) {
        Transfer transfer;
        client->GetFile(url, [&](const std::string& bytes) {
            transfer.done = true;
            transfer.bytes = bytes;
        }, [&](const BackendError& error) {
            transfer.done = true;
            transfer.error = error;
        });
        EXPECT_TRUE(PumpUntil([&] { return transfer.done; }));
        return transfer;
    }
};

TEST_F(FileTransferTest, BytesGoUpAndComeBackUnchanged) {
    std::string stored;
    backend.Answer("/files/save.json", [&](const CannedBackend::Seen& seen) {
        if (seen.method == "PUT") stored = seen.body;
        return CannedBackend::Reply{200, seen.method == "PUT" ? "" : stored, "application/octet-stream"};
    });
    Connect();
    const std::string bytes("{\"a\":1}\0\xff\r\n", 11);
    const std::string url = backend.url() + "/files/save.json?token=abc#part";

    // No session needed; the entity token goes along once there is one.
    const Transfer put = Put(url, bytes);
    ASSERT_FALSE(put.error) << put.error->GenerateErrorReport();
    LogIn();
    const Transfer get = Get(url);
    ASSERT_FALSE(get.error) << get.error->GenerateErrorReport();
    EXPECT_EQ(get.bytes, bytes);

    const auto seen = backend.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[0].target, "/files/save.json?token=abc");
    EXPECT_EQ(seen[0].contentType, "application/octet-stream");
    EXPECT_EQ(seen[0].body, bytes);
    EXPECT_FALSE(seen[0].sentEntityToken);
    EXPECT_FALSE(seen[0].sentAuthorization);
    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].target, "/files/save.json?token=abc");
    EXPECT_EQ(seen[2].entityToken, "ENTITY-1");
    EXPECT_FALSE(seen[2].sentAuthorization);
}

struct FailedTransfer {
    const char* name;
    bool upload;
    int status;
    std::string body;
    const char* report;
};

void PrintTo(const FailedTransfer& failed, std::ostream* out) { *out << failed.name; }

class FailedTransferTest : public FileTransferTest, public ::testing::WithParamInterface<FailedTransfer> {};

// Named by the backend's envelope when it sent one, else by the client; the
// report shows the path without the query, which may hold the URL's key.
TEST_P(FailedTransferTest, IsAnErrorNamedByTheAnswer) {
    const FailedTransfer& failed = GetParam();
    backend.Answer("/files/save.json", failed.status, failed.body);
    Connect();
    const std::string url = backend.url() + "/files/save.json?token=SECRET";
    const Transfer transfer = failed.upload ? Put(url, "bytes") : Get(url);
    ASSERT_TRUE(transfer.error) << "a failed transfer succeeded";
    EXPECT_EQ(transfer.error->GenerateErrorReport(), failed.report);
    EXPECT_EQ(transfer.error->HttpCode, failed.status);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedTransferTest,
    ::testing::Values(
        FailedTransfer{"DownloadWithEnvelope", false, 404,
                       R"({"code":404,"status":"NotFound","error":"FileNotFound","errorCode":1,"errorMessage":"No such file"})",
                       "/files/save.json: FileNotFound (404): No such file"},
        FailedTransfer{"DownloadWithoutEnvelope", false, 500, "<html>oops</html>",
                       "/files/save.json: DownloadFailed (500): Download failed with HTTP status 500"},
        FailedTransfer{"UploadWithoutEnvelope", true, 413, "",
                       "/files/save.json: UploadFailed (413): Upload failed with HTTP status 413"},
        FailedTransfer{"UploadWithAnEnvelopeThatNamesNoError", true, 400, R"({"code":400})",
                       "/files/save.json: UploadFailed (400): Upload failed with HTTP status 400"}),
    [](const ::testing::TestParamInfo<FailedTransfer>& info) { return std::string(info.param.name); });

TEST_F(FileTransferTest, AUrlOffTheBackendIsRefusedAndNothingIsSent) {
    Connect();
    const std::string port = backend.url().substr(backend.url().rfind(':') + 1);
    const std::string otherPort = port == "1" ? "2" : "1";
    for (const std::string& url :
         {"http://evil.example:" + port + "/files/x", "http://127.0.0.1:" + otherPort + "/files/x",
          "https://127.0.0.1:" + port + "/files/x", "http://user@127.0.0.1:" + port + "/files/x",
          "http://127.0.0.1:" + port + "@evil.example/files/x", std::string("/files/x"),
          "http://127.0.0.1:" + port + "/files/x\r\nX-Other: 1", std::string("file:///etc/passwd"), std::string()}) {
        for (const bool upload : {true, false}) {
            std::optional<BackendError> error;
            const auto onError = [&](const BackendError& e) { error = e; };
            if (upload) {
                client->PutFile(url, "bytes", [] { ADD_FAILURE() << "sent"; }, onError);
            } else {
                client->GetFile(url, [](const std::string&) { ADD_FAILURE() << "sent"; }, onError);
            }
            EXPECT_FALSE(error) << "answered inside the call";
            ASSERT_TRUE(PumpUntil([&] { return error.has_value(); })) << url;
            EXPECT_EQ(error->ErrorName, "InvalidParams") << url;
            EXPECT_EQ(error->ErrorCode, 1000);
            EXPECT_EQ(error->ErrorMessage, "The URL is not on this backend");
        }
    }
    EXPECT_TRUE(backend.seen().empty());
}

TEST_F(FileTransferTest, AnUploadQueuedAfterAWriteIsSentAfterIt) {
    Connect();
    LogIn();
    backend.Hold("UpdateUserData");
    backend.Answer("/files/save.json", 200, "");
    std::vector<std::string> delivered;
    client->UpdateUserData({std::map<std::string, std::optional<std::string>>{{"Cloud Save", "{}"}}, {}, {}},
                           [&](const platform::UpdateUserDataResult&) { delivered.push_back("write"); },
                           [&](const BackendError& e) { delivered.push_back("write failed " + e.ErrorName); });
    client->PutFile(backend.url() + "/files/save.json", "bytes", [&] { delivered.push_back("upload"); },
                    [&](const BackendError& e) { delivered.push_back("upload failed " + e.ErrorName); });

    ASSERT_TRUE(WaitFor([&] { return backend.seen().size() == 2; }, false));
    // While the write is unanswered the upload waits behind it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until) {
        MainThreadDispatcher::Run();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(backend.seen().size(), 2u);
    EXPECT_TRUE(delivered.empty());

    backend.Release();
    ASSERT_TRUE(PumpUntil([&] { return delivered.size() == 2; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"write", "upload"}));
    const auto seen = backend.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].path, "/Client/UpdateUserData");
    EXPECT_EQ(seen[2].method, "PUT");
}

TEST(BackendFileUrl, IsFollowedOnlyOnTheBaseAddress) {
    struct Case {
        const char* base;
        const char* url;
        const char* path; // nullptr: refused
    };
    for (const Case& c : std::initializer_list<Case>{
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080/files/a?b=c#top", "/files/a?b=c"},
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "/"},
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080?k=1", "/?k=1"},
             {"http://Backend.Example", "http://backend.example:80/x", "/x"},
             {"https://backend.example/", "https://BACKEND.example:443/x", "/x"},
             {"http://backend.example", "http://backend.example:8080/x", nullptr},
             {"http://backend.example", "https://backend.example/x", nullptr},
             {"http://127.0.0.1:8080", "http://127.0.0.1.evil:8080/x", nullptr},
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080/a b", nullptr},
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080\\@evil/x", nullptr},
             {"http://127.0.0.1:8080", "HTTP://127.0.0.1:8080/x", nullptr},
             {"http://127.0.0.1:8080", "//127.0.0.1:8080/x", nullptr},
             {"not a base", "http://127.0.0.1:8080/x", nullptr},
         }) {
        const auto path = platform::PathOnBase(c.base, c.url);
        EXPECT_EQ(path.value_or("refused"), c.path ? c.path : "refused") << c.base << " " << c.url;
    }
}

} // namespace
