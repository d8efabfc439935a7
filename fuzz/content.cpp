// The designer-data reader: the content folder as the game loads it at
// start. The shipped content is copied once into a temporary folder; each
// input names one of its files on the first line and gives that file's new
// text after it:
//
//   economy/items.json
//   { "items": [ ... ] }
//
// so the other files stay valid and the reader's checks between files (chain
// links, references, paired items) see the fuzzer's data. Bad data must stop
// with a ContentError naming the file; any other exception escapes and is the
// fault. A folder that loads must load again the same way: the reader keeps
// no state between loads.

#include "FuzzSupport.h"
#include "QuietLog.h"

#include "game/content/ContentError.h"
#include "game/content/GameContent.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using ticks::fuzz::Check;

constexpr std::array<std::string_view, 5> kFiles = {
    "game-settings.json", "economy/autobuyers.json", "economy/items.json", "economy/prestige-upgrades.json",
    "economy/scene.json"};

const fs::path& ContentFolder() {
    static const fs::path folder = [] {
        const fs::path copy = ticks::fuzz::TempFolder::path() / "content";
        fs::copy(TICKS_SOURCE_CONTENT_DIR, copy, fs::copy_options::recursive);
        return copy;
    }();
    return folder;
}

// Puts the shipped text back after the load, whatever the load did.
class ReplacedFile {
public:
    ReplacedFile(fs::path path, std::string_view text)
        : path_(std::move(path)), shipped_(ticks::fuzz::ReadFile(path_)) {
        ticks::fuzz::WriteFile(path_, text);
    }
    ~ReplacedFile() { ticks::fuzz::WriteFile(path_, shipped_); }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    fs::path path_;
    std::string shipped_;
};

bool Loads(const fs::path& folder) {
    try {
        game::GameContent::Load(folder);
        return true;
    } catch (const game::ContentError& error) {
        Check(!error.file().empty(), "a content error names no file");
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped content must load, or every input would only test that.
    ticks::fuzz::QuietLog();
    Check(Loads(ContentFolder()), "the shipped content does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ticks::fuzz::QuietLog();
    const std::string_view input = ticks::fuzz::AsText(data, size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return -1;
    const std::string_view name = input.substr(0, newline);
    bool known = false;
    for (const std::string_view file : kFiles) known = known || file == name;
    if (!known) return -1;

    const ReplacedFile replaced(ContentFolder() / name, input.substr(newline + 1));
    const bool first = Loads(ContentFolder());
    Check(Loads(ContentFolder()) == first, "the same content loads once and fails once");
    return 0;
}
