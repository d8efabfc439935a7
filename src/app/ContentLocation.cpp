/*
 * Finds the designer content at run time, from Linux's /proc link to the running executable or a
 * path compiled into the build. Only the folder beside the program is tested for existence; the
 * other two are returned unchecked.
 */
#include "app/ContentLocation.h"

#include <system_error>

#ifndef TICKS_SOURCE_CONTENT_DIR
#error "TICKS_SOURCE_CONTENT_DIR must name the source tree's content folder"
#endif

namespace app {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path FindContentFolder(const std::optional<std::filesystem::path>& setting) {
    if (setting) return std::filesystem::absolute(*setting);
    std::error_code error;
    const std::filesystem::path besideProgram = ProgramFolder() / "content";
    // With the program folder unknown, besideProgram is just the relative path content, which
    // would be looked up in the working directory.
    if (!ProgramFolder().empty() && std::filesystem::is_directory(besideProgram, error)) return besideProgram;
    return std::filesystem::path(TICKS_SOURCE_CONTENT_DIR);
}

} // namespace app
