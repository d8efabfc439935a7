#pragma once

// Where the save file's password comes from. It is a setting, never part of
// the program: the one the configuration passes, else one made at the first
// start and kept in the data folder (64 hex characters from 32 random bytes,
// in a file only the user can read). It is never logged.

#include "engine/storage/AppDataFolder.h"

#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kSavePasswordFileName = "save-password";

// setting: the configured password, if any. Throws std::invalid_argument for
// an empty setting and std::runtime_error when the kept password cannot be
// read or made, or the kept file is empty.
std::string ResolveSavePassword(const AppDataFolder& folder, const std::optional<std::string>& setting);

// n random bytes from the system's generator as lower-case hex. Throws
// std::runtime_error when the generator fails.
std::string RandomHex(std::size_t bytes);

} // namespace engine
