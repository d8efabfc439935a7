/*
 * Saves, loads and deletes files of the logged-in player's entity as chains of awaited backend
 * calls. Each public operation checks the login first and throws without one; after that, saving
 * and deleting report a backend refusal as false, while loading throws LoadFileError. Each step
 * waits for the answer before it, because it needs that answer's upload address, profile version
 * or download address.
 */
#include "game/online/PlayFabFiles.h"

#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogin.h"

namespace game {

namespace {

using platform::BackendClient;

// Absent facts become empty texts. RequireConnection in the public operations has already ruled
// out a blank id, but it does not look at the type.
platform::EntityKey PlayerEntity() {
    return platform::EntityKey{PlayFabLogin::entityId().value_or(""), PlayFabLogin::entityType().value_or("")};
}

engine::Task<void> Abort(std::string fileName) {
    platform::AbortFileUploadsRequest request;
    request.Entity = PlayerEntity();
    request.FileNames = {std::move(fileName)};
    // Capturing by reference is enough here and in the calls below: Ask runs the lambda before it
    // returns, and the two handlers are the part that outlives it.
    auto call = PlayFabConnection::Ask<platform::AbortFileUploadsResponse>([&](auto& client, auto ok, auto error) {
        client.AbortFileUploads(request, std::move(ok), std::move(error));
    });
    (void)co_await call;
}

} // namespace

engine::Task<bool> PlayFabFiles::SaveFileText(std::string json, std::string saveFileName) {
    PlayFabLogin::RequireConnection();
    platform::InitiateFileUploadsRequest initiate;
    initiate.Entity = PlayerEntity();
    initiate.FileNames = {saveFileName};
    auto startedCall = PlayFabConnection::Ask<platform::InitiateFileUploadsResponse>([&](auto& client, auto ok, auto error) {
        client.InitiateFileUploads(initiate, std::move(ok), std::move(error));
    });
    const auto started = co_await startedCall;
    if (!started.ok()) {
        // The abort's own answer is dropped, since the save has failed whichever way it goes.
        co_await Abort(saveFileName);
        co_return false;
    }
    // A start can succeed and still name no upload address; front below needs at least one entry.
    if (started.result->UploadDetails.empty()) co_return false;

    // PutFile reports success without a value, but Ask needs a result type to tell success from
    // error, so this empty one fills the place.
    struct Done {};
    const std::string uploadUrl = started.result->UploadDetails.front().UploadUrl;
    auto putCall = PlayFabConnection::Ask<Done>([&](auto& client, auto ok, auto error) {
        client.PutFile(uploadUrl, std::move(json), [ok = std::move(ok)]() mutable { ok(Done{}); }, std::move(error));
    });
    const auto put = co_await putCall;
    if (!put.ok()) co_return false;

    platform::FinalizeFileUploadsRequest finalize;
    finalize.Entity = PlayerEntity();
    finalize.FileNames = {std::move(saveFileName)};
    // Ties the finalise step to the profile version the start step answered with.
    finalize.ProfileVersion = started.result->ProfileVersion;
    auto finishedCall = PlayFabConnection::Ask<platform::FinalizeFileUploadsResponse>([&](auto& client, auto ok, auto error) {
        client.FinalizeFileUploads(finalize, std::move(ok), std::move(error));
    });
    const auto finished = co_await finishedCall;
    co_return finished.ok();
}

engine::Task<std::optional<std::string>> PlayFabFiles::LoadFileText(std::string fileName) {
    PlayFabLogin::RequireConnection();
    platform::GetFilesRequest request;
    request.Entity = PlayerEntity();
    auto filesCall = PlayFabConnection::Ask<platform::GetFilesResponse>([&](auto& client, auto ok, auto error) {
        client.GetFiles(request, std::move(ok), std::move(error));
    });
    const auto files = co_await filesCall;
    // A failed listing must not look like a missing file: LoadFile turns an absent text into a
    // default T, which would pass for an empty save.
    if (!files.ok()) throw LoadFileError();
    const auto found = files.result->Metadata.find(fileName);
    if (found == files.result->Metadata.end()) co_return std::nullopt;
    // The iterator points into files, which lives in the coroutine's frame and so outlasts this
    // call.
    auto bytesCall = PlayFabConnection::Ask<std::string>([&](auto& client, auto ok, auto error) {
        client.GetFile(found->second.DownloadUrl, std::move(ok), std::move(error));
    });
    const auto bytes = co_await bytesCall;
    if (!bytes.ok()) throw LoadFileError();
    // Invalid UTF-8 becomes replacement characters, as any text read.
    co_return JsonSerializationFunctions::BytesToString(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.result->data()), bytes.result->size()));
}

engine::Task<bool> PlayFabFiles::DeleteFiles(std::vector<std::string> fileNames) {
    PlayFabLogin::RequireConnection();
    platform::DeleteFilesRequest request;
    request.Entity = PlayerEntity();
    request.FileNames = std::move(fileNames);
    auto answerCall = PlayFabConnection::Ask<platform::DeleteFilesResponse>([&](auto& client, auto ok, auto error) {
        client.DeleteFiles(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    co_return answer.ok();
}

} // namespace game
