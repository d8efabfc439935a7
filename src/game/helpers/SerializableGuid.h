#pragma once

// SerializableGuid: the identity of a designer definition. The Guid travels
// through designer data as its text, serializedGuid; the loader calls
// OnBeforeSerialize before it writes and OnAfterDeserialize after it reads.
// A missing text (none) and the empty text "" are different stored states.

#include "game/helpers/Guid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct SerializableGuid {
    Guid guid;
    std::optional<std::string> serializedGuid;

    SerializableGuid() = default;
    // From a Guid; the stored text stays none until the next write.
    SerializableGuid(Guid value) : guid(value) {}
    // From a text; std::invalid_argument when it is not a Guid.
    explicit SerializableGuid(std::string_view text) : guid(Guid::Parse(text)) {}

    void OnBeforeSerialize();
    // Parses serializedGuid. The empty text gets a fresh random Guid; any
    // other bad text (or none) gets the empty Guid and a warning.
    void OnAfterDeserialize();

    std::string ToString() const { return guid.ToString(); }
    bool Equals(const SerializableGuid& other) const { return guid == other.guid; }
    std::size_t GetHashCode() const;

    operator Guid() const { return guid; }
    explicit operator std::string() const { return ToString(); }

    friend bool operator==(const SerializableGuid& a, const SerializableGuid& b) { return a.guid == b.guid; }
};

} // namespace game

template <>
struct std::hash<game::SerializableGuid> {
    std::size_t operator()(const game::SerializableGuid& id) const noexcept { return id.GetHashCode(); }
};
