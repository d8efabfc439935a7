/*
 * Maps a StoreError to a constant text spelled like its enumerator. The view points at a string
 * literal, so it stays valid for the whole run.
 */
#include "engine/storage/StoreResult.h"

namespace engine {

std::string_view StoreErrorName(StoreError error)
{
    switch (error) {
    case StoreError::None: return "None";
    case StoreError::FileMissing: return "FileMissing";
    case StoreError::EntryMissing: return "EntryMissing";
    case StoreError::WrongPasswordOrTampered: return "WrongPasswordOrTampered";
    case StoreError::Truncated: return "Truncated";
    case StoreError::NotOurFormat: return "NotOurFormat";
    case StoreError::JsonDamaged: return "JsonDamaged";
    case StoreError::ReadFailed: return "ReadFailed";
    case StoreError::WriteFailed: return "WriteFailed";
    }
    // Reached by a value cast from outside the enumerators.
    return "Unknown";
}

} // namespace engine
