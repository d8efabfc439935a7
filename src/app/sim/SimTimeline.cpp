/*
 * Milestones stay in a vector in the order they were marked, and a linear search by key serves
 * both marking and reading back.
 */
#include "app/sim/SimTimeline.h"

#include <cstdio>
#include <ostream>

namespace app {

bool SimTimeline::Mark(std::string_view key, double seconds, std::string text) {
    // The first mark stands: a repeated key changes neither the time nor the text.
    if (Has(key)) return false;
    milestones_.push_back({std::string(key), seconds, std::move(text)});
    return true;
}

std::optional<double> SimTimeline::SecondsOf(std::string_view key) const {
    const SimMilestone* found = Find(key);
    if (found == nullptr) return std::nullopt;
    return found->seconds;
}

// The pointer aims into the vector, so a later Mark that grows it may leave it dangling.
const SimMilestone* SimTimeline::Find(std::string_view key) const {
    for (const SimMilestone& milestone : milestones_) {
        if (milestone.key == key) return &milestone;
    }
    return nullptr;
}

std::string SimTimeline::FormatLine(double seconds, std::string_view text) {
    char minutes[32];
    // 2478 seconds print as 41.3, right-aligned in eight columns.
    std::snprintf(minutes, sizeof minutes, "%8.1f min  ", seconds / 60.0);
    return std::string(minutes) + std::string(text);
}

void SimTimeline::Print(std::ostream& out) const {
    for (const SimMilestone& milestone : milestones_) out << FormatLine(milestone.seconds, milestone.text) << "\n";
}

} // namespace app
