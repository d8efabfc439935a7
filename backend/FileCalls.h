#pragma once

// Files attached to a player's entity: /File/InitiateFileUploads,
// FinalizeFileUploads, AbortFileUploads, DeleteFiles and GetFiles, all by the
// entity token and only for the caller's own title player entity.
//
// URLs (capabilities: whoever holds one may use it, so each carries 256
// random bits):
//   PUT {base}/File/Upload/<64 hex>    the bytes of one pending upload; the
//       token lives fileUploadSeconds, only its hash is stored, and it dies
//       at Finalize or Abort
//   GET {base}/File/Download/<64 hex>  the raw bytes of one file version; a
//       new version gets a new token, so an old URL answers 404
// Checksum is the hex SHA-256 of the bytes. Every write that names a
// ProfileVersion other than the current one is refused with
// EntityProfileVersionMismatch; Finalize must name it, and raises it.

#include "backend/Call.h"

namespace httplib {
class Server;
}

namespace backend {

ordered_json InitiateFileUploads(Call& call);
ordered_json FinalizeFileUploads(Call& call);
ordered_json AbortFileUploads(Call& call);
ordered_json DeleteFiles(Call& call);
ordered_json GetFiles(Call& call);

// The PUT and GET routes of the URLs above.
void AddFileTransferRoutes(httplib::Server& http, Storage& storage, const ServerSettings& settings);

} // namespace backend
