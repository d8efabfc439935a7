/*
 * Keeps an identity's Guid and its stored text in step around saving and loading, and hashes the
 * Guid; after a load the text alone decides the Guid.
 */
#include "game/helpers/SerializableGuid.h"

#include "engine/core/Log.h"

namespace game {

void SerializableGuid::OnBeforeSerialize() { serializedGuid = guid.ToString(); }

void SerializableGuid::OnAfterDeserialize() {
    if (serializedGuid) {
        if (auto parsed = Guid::TryParse(*serializedGuid)) {
            guid = *parsed;
            return;
        }
        if (serializedGuid->empty()) {
            // serializedGuid stays empty here; the new Guid reaches the text only at the next
            // OnBeforeSerialize.
            guid = Guid::NewGuid();
            return;
        }
    }
    guid = Guid::Empty();
    engine::Log::Warning("Attempted to parse invalid GUID string '" + serializedGuid.value_or(std::string()) +
                         "'. GUID will set to System.Guid.Empty");
}

std::size_t SerializableGuid::GetHashCode() const {
    // The Guid's own hash moved by a fixed constant.
    return guid.Hash() + 0x5F3759DFu;
}

} // namespace game
