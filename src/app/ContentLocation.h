#pragma once

// Where the designer data is: --content-dir when given, else content/ next
// to the program (an installed game), else the source tree's content/ the
// program was built from.

#include <filesystem>
#include <optional>

namespace app {

std::filesystem::path FindContentFolder(const std::optional<std::filesystem::path>& setting);

// The folder the running program's file is in; empty when unknown.
std::filesystem::path ProgramFolder();

} // namespace app
