/*
 * Turns two JSON calls on statistic boards into storage calls and shapes the replies. Both run the
 * same way: read and check the body, throw on the first bad field, and only then touch storage.
 * They share the name check, so a name too long to write is also too long to read. No state is
 * kept here; the caller, settings, clock and storage all arrive in the Call.
 */
#include "backend/StatisticCalls.h"

#include <limits>
#include <set>

namespace backend {

namespace {

// Counted in bytes, not characters: 64 two-byte UTF-8 letters already fill it.
constexpr std::size_t kMaxStatisticNameBytes = 128;
constexpr std::int64_t kDefaultResults = 10;
constexpr std::int64_t kMaxResults = 100;

std::string ReadStatisticName(const Body& body)
{
    std::string name = body.RequiredString("StatisticName");
    if (name.size() > kMaxStatisticNameBytes) {
        throw BadParam("StatisticName",
                       "StatisticName is longer than " + std::to_string(kMaxStatisticNameBytes) + " bytes");
    }
    return name;
}

// Statistic values are 32-bit on the wire; anything else is refused, never
// wrapped (a huge unsigned number would read as negative through int64).
std::int32_t ReadValue(const Body& entry)
{
    const auto* value = entry.Find("Value");
    if (value == nullptr) {
        throw BadParam("Value", "Value is required");
    }
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // The unsigned test must come first, because the JSON library's is_number_integer is also true
    // for unsigned numbers. 3000000000 is compared as unsigned and refused; 5.0 is a float, so it
    // falls through to false even though it is whole.
    const bool inRange = value->is_number_unsigned() ? value->get<std::uint64_t>() <= std::uint64_t{kMax}
                         : value->is_number_integer() ? value->get<std::int64_t>() >= kMin
                                                            && value->get<std::int64_t>() <= kMax
                                                      : false;
    if (!inRange) {
        throw BadParam("Value", "Value must be a whole number from " + std::to_string(kMin) + " to "
                                    + std::to_string(kMax));
    }
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

} // namespace

ordered_json UpdatePlayerStatistics(Call& call)
{
    if (!call.settings.clientStatisticWrites) {
        throw ApiError(403, ErrorCode::NotAuthorized, "This title does not let clients write statistics");
    }
    const auto* list = call.body.Find("Statistics");
    if (list == nullptr || !list->is_array() || list->empty()) {
        throw BadParam("Statistics", "Statistics must be a list of at least one statistic");
    }
    // Entries are gathered first and written in one call after the loop, so a bad third entry
    // leaves the first two unwritten.
    std::vector<StatisticUpdate> updates;
    std::set<std::string> seen;
    for (const auto& item : *list) {
        if (!item.is_object()) {
            throw BadParam("Statistics", "Each statistic must be an object");
        }
        const Body entry(item);
        StatisticUpdate update{ReadStatisticName(entry), ReadValue(entry)};
        // A missing Version passes just like an explicit 0.
        if (const auto version = entry.OptionalInteger("Version"); version && *version != 0) {
            throw BadParam("Version", "Statistic " + update.name + " is at version 0");
        }
        // The set keeps its own copy of the name, so the update can still be moved into the list
        // below.
        if (!seen.insert(update.name).second) {
            throw BadParam("Statistics", "Statistic " + update.name + " is named twice");
        }
        updates.push_back(std::move(update));
    }
    // Any PlayFabId in the body is not read: the caller's values change.
    call.storage.WriteStatistics(call.playFabId, updates, call.settings.now());
    return ordered_json::object();
}

ordered_json GetLeaderboardAroundPlayer(Call& call)
{
    const std::string name = ReadStatisticName(call.body);
    const std::int64_t wanted = call.body.OptionalInteger("MaxResultsCount").value_or(kDefaultResults);
    // Checked while still signed: -1 cast to size_t would become a huge row count.
    if (wanted < 1 || wanted > kMaxResults) {
        throw BadParam("MaxResultsCount", "MaxResultsCount must be from 1 to " + std::to_string(kMaxResults));
    }
    bool profiles = false;
    bool showDisplayName = false;
    if (const auto* constraints = call.body.OptionalObject("ProfileConstraints")) {
        // The object's presence alone adds a Profile to each row, even when it is empty.
        profiles = true;
        showDisplayName = Body(*constraints).OptionalBool("ShowDisplayName").value_or(false);
    }
    // Any player's place may be asked for: a board is public.
    std::string target = call.playFabId;
    if (const auto other = call.body.OptionalString("PlayFabId"); other && !other->empty()) {
        target = *other;
    }
    // Besides refusing unknown ids, this lookup supplies the display name for the row added below
    // when the player has no value.
    const auto player = call.storage.FindPlayer(target);
    if (!player) {
        throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
    }

    StatisticBoard board = call.storage.ReadBoardAround(name, target, static_cast<std::size_t>(wanted));
    if (!board.playerHasValue) {
        board.rows.insert(board.rows.begin(), BoardRow{target, player->displayName, 0, 0});
        // The added row counts towards the limit: with 3 wanted and 3 rows read, the insert makes
        // 4 and the last is dropped. The min keeps resize from padding a short board with blank
        // rows.
        board.rows.resize(std::min(board.rows.size(), static_cast<std::size_t>(wanted)));
    }
    ordered_json rows = ordered_json::array();
    for (const auto& row : board.rows) {
        ordered_json entry;
        entry["PlayFabId"] = row.playFabId;
        if (row.displayName) {
            entry["DisplayName"] = *row.displayName;
        }
        entry["Position"] = row.position;
        entry["StatValue"] = row.value;
        if (profiles) {
            entry["Profile"]["PlayerId"] = row.playFabId;
            // ShowDisplayName governs only this copy inside Profile; the row's own DisplayName is
            // sent regardless. A player without a name gets no key rather than a null.
            if (showDisplayName && row.displayName) {
                entry["Profile"]["DisplayName"] = *row.displayName;
            }
        }
        rows.push_back(std::move(entry));
    }
    return {{"Leaderboard", std::move(rows)}, {"Version", board.version}};
}

} // namespace backend
