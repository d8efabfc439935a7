/*
 * Turns the players' JSON file calls into storage operations and serves the raw byte transfers
 * behind them. A JSON call first checks that the body names the caller's own entity, and the calls
 * that write pass their storage result through Written, which throws a refusal as an API error. An
 * upload takes three steps: InitiateFileUploads hands out URLs, the client PUTs the bytes there,
 * and FinalizeFileUploads turns them into files and answers with download URLs. The PUT and GET
 * handlers find their file by the token in the URL alone.
 */
#include "backend/FileCalls.h"

#include "backend/Secrets.h"
#include "backend/TestControls.h"
#include "backend/TimeText.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace backend {

namespace {

constexpr const char* kPlayerEntityType = "title_player_account";
// 32 bytes become 64 hex digits, the exact length that the two route patterns at the end accept.
// Change one without the other and the URLs handed out no longer match a route.
constexpr std::size_t kTokenBytes = 32;
constexpr const char* kUploadPath = "/File/Upload/";
constexpr const char* kDownloadPath = "/File/Download/";

// The entity a file call names must be the caller's own: the token says who
// calls, the body only which entity, and a body is never trusted.
void CheckOwnEntity(const Call& call)
{
    const auto* entity = call.body.OptionalObject("Entity");
    if (entity == nullptr) {
        throw BadParam("Entity", "Entity is required");
    }
    const Body key(*entity);
    const std::string id = key.RequiredString("Id");
    const std::string type = key.RequiredString("Type");
    // The stored entity id is looked up from the caller's own player id, not from the body. A
    // missing player, a foreign id and a wrong type share one 403, so the answer does not tell
    // which it was.
    const auto player = call.storage.FindPlayer(call.playFabId);
    if (!player || id != player->entityId || type != kPlayerEntityType) {
        throw ApiError(403, ErrorCode::NotAuthorized, "Files can only be used on the caller's own entity");
    }
}

bool PlainFileName(const std::string& name, std::size_t maxBytes)
{
    // The length is counted in bytes. The characters are taken as unsigned char because isalnum is
    // undefined for negative values, which a plain char can hold for bytes above 127.
    return !name.empty() && name.size() <= maxBytes && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '(' || c == ')' || c == '_' || c == '-' || c == '.';
    });
}

std::vector<std::string> ReadFileNames(const Call& call)
{
    auto names = call.body.OptionalStringList("FileNames");
    if (!names || names->empty()) {
        throw BadParam("FileNames", "FileNames is required");
    }
    std::set<std::string> seen;
    for (const auto& name : *names) {
        if (!PlainFileName(name, call.settings.maxFileNameBytes)) {
            throw BadParam("FileNames", "File names are 1 to " + std::to_string(call.settings.maxFileNameBytes)
                                            + " letters, digits, '(', ')', '_', '-' or '.'");
        }
        // A repeated name would break the later steps: Initiate would let the second token replace
        // the first, and Finalize would find the upload already consumed by the first mention.
        if (!seen.insert(name).second) {
            throw BadParam("FileNames", name + " is named twice");
        }
    }
    return *names;
}

// Turns a storage result into the new profile version or an exception, so callers can use the
// return value without looking at the status. The switch has no default, which lets a compiler
// warn when a status is added and not handled here.
std::int64_t Written(const FileWriteResult& result, const ServerSettings& settings)
{
    switch (result.status) {
    case FileWriteStatus::Done: break;
    case FileWriteStatus::NoSuchPlayer: throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
    case FileWriteStatus::VersionMismatch:
        throw ApiError(400, ErrorCode::EntityProfileVersionMismatch,
                       "The entity's profile is at version " + std::to_string(result.profileVersion));
    case FileWriteStatus::NotUploaded: throw BadParam("FileNames", "No bytes were uploaded for " + result.fileName);
    case FileWriteStatus::TooManyFiles:
        throw BadParam("FileNames", "An entity holds at most " + std::to_string(settings.maxFilesPerEntity) + " files");
    }
    return result.profileVersion;
}

ordered_json Metadata(const Call& call, const EntityFiles& files)
{
    ordered_json metadata = ordered_json::object();
    for (const auto& file : files.files) {
        metadata[file.fileName] = {{"FileName", file.fileName},
                                   {"DownloadUrl", call.baseUrl + kDownloadPath + file.downloadToken},
                                   {"Checksum", file.checksum},
                                   {"Size", file.size},
                                   {"LastModified", IsoTime(file.lastModified)}};
    }
    return metadata;
}

ordered_json FilesAnswer(const Call& call)
{
    // Version and file list come from one storage call under one lock, so they belong together.
    const EntityFiles files = call.storage.ReadEntityFiles(call.playFabId);
    return {{"ProfileVersion", files.profileVersion}, {"Metadata", Metadata(call, files)}};
}

// The transfers answer the envelope on failure like every call, and fail
// inside the server without saying why.
void Transfer(httplib::Response& response, const std::function<void()>& transfer)
{
    try {
        transfer();
    } catch (const ApiError& error) {
        // This clause comes first to keep the error's own status and code; the general one below
        // answers 500 for whatever it catches.
        ReplyError(response, error);
    } catch (const std::exception&) {
        ReplyError(response, ApiError(500, ErrorCode::InternalServerError, "Internal server error"));
    }
}

ApiError NoSuchUrl() { return ApiError(404, ErrorCode::InvalidParams, "No such file URL, or it has expired"); }

} // namespace

ordered_json InitiateFileUploads(Call& call)
{
    CheckOwnEntity(call);
    const auto names = ReadFileNames(call);
    const auto expected = call.body.OptionalInteger("ProfileVersion");
    std::vector<PendingUpload> uploads;
    ordered_json details = ordered_json::array();
    for (const auto& name : names) {
        // The client gets the token and storage gets its hash. The PUT route hashes the token from
        // the URL again to find the upload.
        const std::string token = RandomHex(kTokenBytes);
        uploads.push_back(PendingUpload{name, Sha256Hex(token)});
        details.push_back({{"FileName", name}, {"UploadUrl", call.baseUrl + kUploadPath + token}});
    }
    // The clock is read once, so the expiry and the sweep of old uploads use the same instant. At
    // now 1000 with a lifetime of 300 seconds, a PUT is accepted up to 1299 and refused from 1300
    // on.
    const UnixSeconds now = call.settings.now();
    const auto result = call.storage.InitiateUploads(call.playFabId, uploads, expected,
                                                     now + call.settings.fileUploadSeconds,
                                                     call.settings.maxFilesPerEntity, now);
    return {{"ProfileVersion", Written(result, call.settings)}, {"UploadDetails", std::move(details)}};
}

ordered_json FinalizeFileUploads(Call& call)
{
    CheckOwnEntity(call);
    const auto names = ReadFileNames(call);
    const auto expected = call.body.OptionalInteger("ProfileVersion");
    if (!expected) {
        throw BadParam("ProfileVersion", "ProfileVersion is required");
    }
    std::vector<FinishedUpload> files;
    for (const auto& name : names) {
        // Fresh download tokens are drawn even for a file that already exists, which is what
        // retires the URL of its previous version.
        files.push_back(FinishedUpload{name, RandomHex(kTokenBytes)});
    }
    // Called for its throw; the returned version is dropped because FilesAnswer reads the stored
    // state again.
    Written(call.storage.FinalizeUploads(call.playFabId, files, *expected, call.settings.maxFilesPerEntity,
                                         call.settings.now()),
            call.settings);
    return FilesAnswer(call);
}

ordered_json AbortFileUploads(Call& call)
{
    CheckOwnEntity(call);
    const auto names = ReadFileNames(call);
    const auto result
        = call.storage.AbortUploads(call.playFabId, names, call.body.OptionalInteger("ProfileVersion"));
    return {{"ProfileVersion", Written(result, call.settings)}};
}

ordered_json DeleteFiles(Call& call)
{
    CheckOwnEntity(call);
    const auto names = ReadFileNames(call);
    const auto result = call.storage.DeleteFiles(call.playFabId, names, call.body.OptionalInteger("ProfileVersion"));
    return {{"ProfileVersion", Written(result, call.settings)}};
}

ordered_json GetFiles(Call& call)
{
    CheckOwnEntity(call);
    return FilesAnswer(call);
}

// The handlers keep references to storage and settings, so both must outlive the server.
void AddFileTransferRoutes(httplib::Server& http, Storage& storage, const ServerSettings& settings)
{
    http.Put(std::string(kUploadPath) + "([0-9a-f]{64})",
             [&storage, &settings](const httplib::Request& request, httplib::Response& response) {
                 ServeUnderControls(settings.testControls.get(), "File/Upload", request, response, [&] {
                     Transfer(response, [&] {
                         // A body of exactly maxFileBytes passes. The check comes before the two
                         // hashes and the database write, which would be wasted on a refused file.
                         if (request.body.size() > settings.maxFileBytes) {
                             throw ApiError(413, ErrorCode::DataLengthExceeded,
                                            "A file is at most " + std::to_string(settings.maxFileBytes) + " bytes");
                         }
                         const std::string token = request.matches[1];
                         if (!storage.StoreUpload(Sha256Hex(token), request.body, Sha256Hex(request.body),
                                                  settings.now())) {
                             throw NoSuchUrl();
                         }
                         Reply(response, 200, SuccessEnvelope(ordered_json::object()));
                     });
                 });
             });
    http.Get(std::string(kDownloadPath) + "([0-9a-f]{64})",
             [&storage, &settings](const httplib::Request& request, httplib::Response& response) {
                 ServeUnderControls(settings.testControls.get(), "File/Download", request, response, [&] {
                     Transfer(response, [&] {
                         // Unlike the upload token, this one is looked up as it stands: it is
                         // stored in plain form because GetFiles has to give out the same URL
                         // again.
                         const auto bytes = storage.ReadFileContent(request.matches[1]);
                         if (!bytes) {
                             throw NoSuchUrl();
                         }
                         response.status = 200;
                         response.set_content(*bytes, "application/octet-stream");
                     });
                 });
             });
}

} // namespace backend
