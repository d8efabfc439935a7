#pragma once

// Why designer data was refused: the file (relative to the content folder),
// the entry it belongs to and the field, so the designer can go straight to
// the line. Bad data stops the start; it never reaches the game.

#include <stdexcept>
#include <string>

namespace game {

class ContentError : public std::runtime_error {
public:
    // entry and path may be empty (a file that is not JSON names no entry).
    ContentError(std::string file, std::string entry, std::string path, std::string detail);

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string entry_;
    std::string path_;
    std::string detail_;
};

} // namespace game
