#pragma once

// SimTimeline: what the simulator saw happen, one milestone a line, in the
// order it happened. Each milestone is kept the first time only, under a key
// of the caller's choosing, so the observer may mark it every frame.
//
//   timeline.Mark("prestige:1", seconds, "first prestige");
//   timeline.Print(std::cout);   //   "   41.3 min  first prestige"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct SimMilestone {
    std::string key;
    double seconds = 0.0;
    std::string text;

    double minutes() const { return seconds / 60.0; }
};

class SimTimeline {
public:
    // False when the key was marked before (the first time stands).
    bool Mark(std::string_view key, double seconds, std::string text);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    std::optional<double> SecondsOf(std::string_view key) const;
    const std::vector<SimMilestone>& milestones() const { return milestones_; }

    void Print(std::ostream& out) const;
    static std::string FormatLine(double seconds, std::string_view text);

private:
    const SimMilestone* Find(std::string_view key) const;
    std::vector<SimMilestone> milestones_;
};

} // namespace app
