/*
 * Composes a content error's one-line message and keeps its four parts for separate reading.
 */
#include "game/content/ContentError.h"

#include <utility>

namespace game {

namespace {
std::string Compose(const std::string& file, const std::string& entry, const std::string& path,
                    const std::string& detail) {
    std::string text = file;
    if (!entry.empty()) text += ", entry '" + entry + "'";
    // An entry known only by its path would print the same text twice, so the path is left out
    // then.
    if (!path.empty() && path != entry) text += ", at " + path;
    return text + ": " + detail;
}
} // namespace

// The base is initialised first, so Compose still sees the strings before they are moved into the
// members.
ContentError::ContentError(std::string file, std::string entry, std::string path, std::string detail)
    : std::runtime_error(Compose(file, entry, path, detail)),
      file_(std::move(file)),
      entry_(std::move(entry)),
      path_(std::move(path)),
      detail_(std::move(detail)) {}

} // namespace game
