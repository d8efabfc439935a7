// Entity files: bytes go up by PUT to a URL the server hands out, become
// the file at Finalize, and come back by GET of the file's download URL;
// ProfileVersion refuses a write that did not see the latest one.

#include "backend/Secrets.h"
#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nlohmann::json;
using ticks::test::BackendFixture;
using ticks::test::ExpectApiError;

// One logged-in player takes files through the entity file calls, and the tests watch how pending
// uploads, finished files and the entity's ProfileVersion change. Call posts a request in a
// player's name, and Save chains the three steps of a write for tests that only need a file to
// exist. Initiate creates a pending upload and leaves the version alone; only a Finalize or a
// Delete that changes something raises it by one. Version numbers in the tests therefore count the
// earlier successful writes, so adding a Save shifts the numbers expected after it. Time is moved
// by hand through the fixture's clock.
class Files : public ::testing::Test {
protected:
    BackendFixture backend;
    BackendFixture::Login player = backend.LoginAs("player-a");

    // Fills in the caller's own entity unless the body already names one, so a test can still
    // address another entity with this player's token.
    BackendFixture::Answer Call(const std::string& name, json body, const BackendFixture::Login& who)
    {
        if (!body.contains("Entity")) {
            body["Entity"] = who.Entity();
        }
        return backend.PostEntity("/File/" + name, body, who.entityToken);
    }
    BackendFixture::Answer Call(const std::string& name, json body) { return Call(name, std::move(body), player); }

    // {base}/File/<kind>/<64 lower-case hex>; kind: "Upload" or "Download".
    bool IsUrl(const std::string& url, const char* kind) const
    {
        std::string prefix = backend.BaseUrl();
        prefix.append("/File/").append(kind).append("/");
        // Cutting at the shorter of the two lengths keeps substr from throwing on a URL shorter
        // than the prefix. The token is then empty and fails the length check.
        const std::string token = url.substr(std::min(url.size(), prefix.size()));
        return url.rfind(prefix, 0) == 0 && token.size() == 64
               && token.find_first_not_of("0123456789abcdef") == std::string::npos;
    }

    // Initiate, PUT, Finalize: answers the Finalize.
    BackendFixture::Answer Save(const std::string& fileName, const std::string& bytes)
    {
        const auto initiated = Call("InitiateFileUploads", {{"FileNames", {fileName}}});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method must
        // return an answer.
        EXPECT_EQ(initiated.status, 200) << initiated.body;
        const std::string url = initiated.body["data"]["UploadDetails"][0]["UploadUrl"];
        EXPECT_EQ(backend.Put(url, bytes).status, 200);
        // Sends back the version that Initiate reported, so the write is refused if another one
        // landed in between.
        return Call("FinalizeFileUploads",
                    {{"FileNames", {fileName}}, {"ProfileVersion", initiated.body["data"]["ProfileVersion"]}});
    }
};

TEST_F(Files, UploadFinalizeDownloadRoundTrip)
{
    // The length is given because the text holds a zero byte: 14 characters of JSON plus three raw
    // bytes make 17. Without it the string would end at the zero and the test would no longer
    // cover binary content.
    const std::string bytes = std::string("{\"Gems\":100.0}\0\xff\x01", 17);
    const auto initiated = Call("InitiateFileUploads", {{"FileNames", {"Cloud_Save-1.(json)"}}});
    ASSERT_EQ(initiated.status, 200) << initiated.body;
    EXPECT_EQ(initiated.body["data"]["ProfileVersion"], 0);
    const json details = initiated.body["data"]["UploadDetails"];
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]["FileName"], "Cloud_Save-1.(json)");
    const std::string uploadUrl = details[0]["UploadUrl"];
    EXPECT_TRUE(IsUrl(uploadUrl, "Upload")) << uploadUrl;

    // Nothing is a file before Finalize.
    EXPECT_EQ(Call("GetFiles", json::object()).body["data"]["Metadata"], json::object());
    ASSERT_EQ(backend.Put(uploadUrl, bytes).status, 200);
    // The PUT only parks the bytes with the pending upload; the listing stays empty until
    // Finalize.
    EXPECT_EQ(Call("GetFiles", json::object()).body["data"]["Metadata"], json::object());

    // The seven seconds separate upload from Finalize. LastModified ends in :27 and not :20, so it
    // is the time of Finalize.
    backend.clock += 7;
    const auto finalized = Call("FinalizeFileUploads", {{"FileNames", {"Cloud_Save-1.(json)"}}, {"ProfileVersion", 0}});
    ASSERT_EQ(finalized.status, 200) << finalized.body;
    EXPECT_EQ(finalized.body["data"]["ProfileVersion"], 1);
    const json file = finalized.body["data"]["Metadata"]["Cloud_Save-1.(json)"];
    EXPECT_EQ(file["FileName"], "Cloud_Save-1.(json)");
    EXPECT_EQ(file["Checksum"], backend::Sha256Hex(bytes));
    EXPECT_EQ(file["Size"], 17);
    EXPECT_EQ(file["LastModified"], "2026-09-21T14:13:27Z");
    const std::string downloadUrl = file["DownloadUrl"];
    EXPECT_TRUE(IsUrl(downloadUrl, "Download")) << downloadUrl;

    const auto download = backend.Get(downloadUrl);
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, bytes);
    // The upload URL was for that one upload.
    EXPECT_EQ(backend.Put(uploadUrl, "again").status, 404);

    // GetFiles tells the same, and so does the store after a restart.
    EXPECT_EQ(Call("GetFiles", json::object()).body["data"], finalized.body["data"]);
    backend.Reopen();
    // The entity token dates from before the reopen, so this call also needs sessions to outlast a
    // restart. The download URL is taken from the new answer and not reused.
    const auto reopened = Call("GetFiles", json::object());
    EXPECT_EQ(reopened.body["data"]["ProfileVersion"], 1);
    EXPECT_EQ(backend.Get(reopened.body["data"]["Metadata"]["Cloud_Save-1.(json)"]["DownloadUrl"]).body, bytes);
}

TEST_F(Files, ANewVersionGetsANewDownloadUrl)
{
    const auto first = Save("save", "one");
    const std::string oldUrl = first.body["data"]["Metadata"]["save"]["DownloadUrl"];
    const auto second = Save("save", "two, longer");
    ASSERT_EQ(second.status, 200) << second.body;
    EXPECT_EQ(second.body["data"]["ProfileVersion"], 2);
    const json file = second.body["data"]["Metadata"]["save"];
    // Each version has its own URL, so a URL handed out earlier can never deliver the newer bytes.
    EXPECT_NE(file["DownloadUrl"], oldUrl);
    EXPECT_EQ(file["Size"], 11);
    EXPECT_EQ(backend.Get(file["DownloadUrl"]).body, "two, longer");

    const auto old = backend.Get(oldUrl);
    EXPECT_EQ(old.status, 404);
    // Get returns the body as raw text, since it normally carries file bytes, so the error has to
    // be parsed here.
    EXPECT_EQ(json::parse(old.body)["errorCode"], 1000);
}

TEST_F(Files, AStaleProfileVersionIsRefusedAndChangesNothing)
{
    ASSERT_EQ(Save("save", "mine").status, 200); // version 1
    // Another device initiated at version 0 and uploaded, then finalizes.
    const auto initiated = Call("InitiateFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 1}});
    ASSERT_EQ(initiated.status, 200) << initiated.body;
    ASSERT_EQ(backend.Put(initiated.body["data"]["UploadDetails"][0]["UploadUrl"], "theirs").status, 200);

    // With the entity at version 1, both 0 and 2 are refused: the version must be equal, not
    // merely recent enough. The check applies to all four writing calls, Initiate and Abort
    // included.
    const std::vector<std::pair<std::string, json>> stale = {
        {"FinalizeFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 0}}},
        {"FinalizeFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 2}}},
        {"InitiateFileUploads", {{"FileNames", {"other"}}, {"ProfileVersion", 0}}},
        {"AbortFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 0}}},
        {"DeleteFiles", {{"FileNames", {"save"}}, {"ProfileVersion", 0}}},
    };
    for (const auto& [name, body] : stale) {
        ExpectApiError(Call(name, body), 400, "EntityProfileVersionMismatch", name + " " + body.dump());
    }
    const auto files = Call("GetFiles", json::object()).body["data"];
    EXPECT_EQ(files["ProfileVersion"], 1);
    // A size of one shows that the refused Initiate for "other" left no entry behind.
    EXPECT_EQ(files["Metadata"].size(), 1u);
    EXPECT_EQ(backend.Get(files["Metadata"]["save"]["DownloadUrl"]).body, "mine");

    // The pending upload survived the refused abort, and finalizes at the
    // current version.
    const auto finalized = Call("FinalizeFileUploads", {{"FileNames", {"save"}}, {"ProfileVersion", 1}});
    ASSERT_EQ(finalized.status, 200) << finalized.body;
    EXPECT_EQ(backend.Get(finalized.body["data"]["Metadata"]["save"]["DownloadUrl"]).body, "theirs");
}

TEST_F(Files, AbortAndExpiryDropPendingUploads)
{
    const auto initiated = Call("InitiateFileUploads", {{"FileNames", {"a", "b"}}});
    const json details = initiated.body["data"]["UploadDetails"];
    ASSERT_EQ(details.size(), 2u);
    ASSERT_EQ(backend.Put(details[0]["UploadUrl"], "aa").status, 200);

    // b never got its bytes.
    ExpectApiError(Call("FinalizeFileUploads", {{"FileNames", {"a", "b"}}, {"ProfileVersion", 0}}), 400,
                   "InvalidParams", "finalize without bytes");
    // ProfileVersion may be left out, and a name with no pending upload is passed over. Only "a"
    // is dropped, so b's URL still works below, and the version stays 0 because no file changed.
    const auto aborted = Call("AbortFileUploads", {{"FileNames", {"a", "never-started"}}});
    ASSERT_EQ(aborted.status, 200) << aborted.body;
    EXPECT_EQ(aborted.body["data"]["ProfileVersion"], 0);
    EXPECT_EQ(backend.Put(details[0]["UploadUrl"], "aa").status, 404);
    ExpectApiError(Call("FinalizeFileUploads", {{"FileNames", {"a"}}, {"ProfileVersion", 0}}), 400, "InvalidParams",
                   "finalize after abort");

    // b's URL lives fifteen minutes.
    backend.clock += 15 * 60 - 1;
    EXPECT_EQ(backend.Put(details[1]["UploadUrl"], "b1").status, 200);
    backend.clock += 1;
    EXPECT_EQ(backend.Put(details[1]["UploadUrl"], "b2").status, 404);
    // The bytes of "b1" arrived in time, but they expire with their upload, so Finalize finds
    // nothing to use.
    ExpectApiError(Call("FinalizeFileUploads", {{"FileNames", {"b"}}, {"ProfileVersion", 0}}), 400, "InvalidParams",
                   "finalize after expiry");
    EXPECT_EQ(Call("GetFiles", json::object()).body["data"]["Metadata"], json::object());

    // A second initiation of a name replaces its pending upload.
    const auto once = Call("InitiateFileUploads", {{"FileNames", {"c"}}});
    const auto twice = Call("InitiateFileUploads", {{"FileNames", {"c"}}});
    EXPECT_EQ(backend.Put(once.body["data"]["UploadDetails"][0]["UploadUrl"], "x").status, 404);
    EXPECT_EQ(backend.Put(twice.body["data"]["UploadDetails"][0]["UploadUrl"], "x").status, 200);
}

TEST_F(Files, DeleteRemovesFilesAndPassesOverUnknownNames)
{
    ASSERT_EQ(Save("keep", "k").status, 200);
    const auto saved = Save("gone", "g");
    const std::string goneUrl = saved.body["data"]["Metadata"]["gone"]["DownloadUrl"];

    const auto nothing = Call("DeleteFiles", {{"FileNames", {"never-there"}}});
    ASSERT_EQ(nothing.status, 200) << nothing.body;
    // The two saves made version 2, and a delete that removes nothing does not raise it.
    EXPECT_EQ(nothing.body["data"]["ProfileVersion"], 2);

    const auto deleted = Call("DeleteFiles", {{"FileNames", {"gone", "never-there"}}, {"ProfileVersion", 2}});
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    // The call counts as one change: one file removed and one unknown name take the version from 2
    // to 3.
    EXPECT_EQ(deleted.body["data"]["ProfileVersion"], 3);
    const json metadata = Call("GetFiles", json::object()).body["data"]["Metadata"];
    EXPECT_EQ(metadata.size(), 1u);
    EXPECT_TRUE(metadata.contains("keep"));
    EXPECT_EQ(backend.Get(goneUrl).status, 404);
}

TEST_F(Files, AnEntityHoldsAtMostTheFileLimit)
{
    json names = json::array();
    for (int i = 0; i < 10; ++i) {
        names.push_back(std::string(1, 'f').append(std::to_string(i)));
    }
    // No bytes are sent for these ten names, f0 to f9, so pending uploads alone already count
    // towards the limit.
    ASSERT_EQ(Call("InitiateFileUploads", {{"FileNames", names}}).status, 200);
    // f0 would only replace a pending upload, but f10 would be the eleventh name, and that refuses
    // the call.
    ExpectApiError(Call("InitiateFileUploads", {{"FileNames", {"f0", "f10"}}}), 400, "InvalidParams", "eleventh");
    // Replacing one of the ten is fine.
    EXPECT_EQ(Call("InitiateFileUploads", {{"FileNames", {"f3"}}}).status, 200);
}

} // namespace
