/*
 * Turns command-line words into simulation options, plays one simulation and prints what came of
 * it. RunTicksSim parses the words, loads the content and hands its economy to a SimRun; the lines
 * printed afterwards come from the SimResult this returns. Milestones, totals and goals go to out,
 * while errors, status lines and a second copy of missed goals go to err, so out can be piped on
 * its own. A stage that fails returns its exit code before the next one starts.
 */
#include "app/sim/SimProgram.h"

#include "app/ContentLocation.h"
#include "game/content/ContentError.h"
#include "game/content/GameContent.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <ostream>

namespace app {

namespace {

// from_chars ignores the locale and stops at the first character it cannot use, so ptr == end is
// what refuses "10x". Empty text fails through ec. It does accept "inf" and "nan", which the
// callers' range checks would not all catch, hence isfinite.
bool ReadNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The unsigned overload refuses a minus sign and reports a number above 4294967295 as out of
// range, so neither wraps round to some other seed.
bool ReadSeed(const std::string& text, std::uint32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

} // namespace

// The ranges and defaults in this text are written by hand. Change them together with the checks
// in ParseSimCommandLine and the defaults of SimOptions.
std::string SimUsageText() {
    return "Usage: ticks-sim [options]\n"
           "Plays the game headless with a greedy strategy and prints its milestones.\n"
           "\n"
           "  --content-dir DIR      designer data (default: the game's own content)\n"
           "  --frame SECONDS        frame time, 0.001 to 10 (default 0.1)\n"
           "  --max-minutes N        stop after N minutes of game time (default 300)\n"
           "  --seed N               seed of the random source (default 1)\n"
           "  --share PERCENT        the player's buy share: 1, 25, 50 or 100 (default 100)\n"
           "  --report-every MIN     a status line every MIN minutes of game time, on stderr\n"
           "  --echo-log             echo the game's log on stderr\n"
           "  --list-new             list every moment with something new to buy\n"
           "  --help                 this text\n"
           "\n"
           "Exit status: 0 goals met, 1 a goal missed, 2 bad options, 3 bad content.\n";
}

// Reads left to right and stops at the first error, returned as a message without a line. A
// repeated option overwrites the earlier value. --help does not end the parsing, so a bad option
// after it is still an error.
SimCommandLineResult ParseSimCommandLine(const std::vector<std::string>& args) {
    SimCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--echo-log") {
            line.options.echoLog = true;
            continue;
        }
        if (arg == "--list-new") {
            line.listNewToBuy = true;
            continue;
        }
        // The last else of the chain below takes whatever is left of this list as --report-every.
        // An option added here needs its own branch before that else.
        const bool takesValue = arg == "--content-dir" || arg == "--frame" || arg == "--max-minutes" ||
                                arg == "--seed" || arg == "--share" || arg == "--report-every";
        if (!takesValue) return {std::nullopt, "unknown option '" + arg + "'"};
        if (i + 1 == args.size()) return {std::nullopt, arg + " needs a value"};
        // The next word is the value whatever it looks like, so "--seed --help" is a bad seed and
        // not a call for help.
        const std::string& value = args[++i];
        double number = 0.0;
        if (arg == "--content-dir") {
            if (value.empty()) return {std::nullopt, "--content-dir needs a folder"};
            line.contentDir = value;
        } else if (arg == "--frame") {
            if (!ReadNumber(value, number) || number < 0.001 || number > 10.0)
                return {std::nullopt, "--frame takes seconds from 0.001 to 10, not '" + value + "'"};
            line.options.frameSeconds = number;
        } else if (arg == "--max-minutes") {
            if (!ReadNumber(value, number) || number <= 0.0 || number > 100000.0)
                return {std::nullopt, "--max-minutes takes minutes above 0 (up to 100000), not '" + value + "'"};
            line.options.maxMinutes = number;
        } else if (arg == "--seed") {
            if (!ReadSeed(value, line.options.seed))
                return {std::nullopt, "--seed takes a whole number from 0 to 4294967295, not '" + value + "'"};
        } else if (arg == "--share") {
            // The share is compared as text, so "25.0" is refused although it is the same number.
            if (value == "1") line.options.player.share = game::BuyAmountPercent::One;
            else if (value == "25") line.options.player.share = game::BuyAmountPercent::TwentyFive;
            else if (value == "50") line.options.player.share = game::BuyAmountPercent::Fifty;
            else if (value == "100") line.options.player.share = game::BuyAmountPercent::Hundred;
            else return {std::nullopt, "--share takes 1, 25, 50 or 100, not '" + value + "'"};
        } else {
            if (!ReadNumber(value, number) || number <= 0.0)
                return {std::nullopt, "--report-every takes minutes above 0, not '" + value + "'"};
            line.options.reportEveryMinutes = number;
        }
    }
    return {line, ""};
}

int RunTicksSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const SimCommandLineResult parsed = ParseSimCommandLine(args);
    if (!parsed.line) {
        err << "ticks-sim: " << parsed.error << "\nTry 'ticks-sim --help'.\n";
        return kSimUsage;
    }
    // Help is answered before the content is looked for, so it works without a content folder.
    if (parsed.line->help) {
        out << SimUsageText();
        return kSimGoalsMet;
    }
    const SimOptions& options = parsed.line->options;

    const std::filesystem::path folder = FindContentFolder(parsed.line->contentDir);
    game::GameContent content;
    try {
        content = game::GameContent::Load(folder);
    } catch (const game::ContentError& e) {
        err << "ticks-sim: bad content in " << folder.string() << ": " << e.what() << "\n";
        return kSimBadContent;
    }
    // SimRun throws when given no economy, which would end as a failed run with exit status 1.
    // Testing here reports it as bad content, status 3.
    if (!content.economy) {
        err << "ticks-sim: the content in " << folder.string() << " has no economy\n";
        return kSimBadContent;
    }

    out << "ticks-sim: content " << folder.string() << ", frame " << Seconds(options.frameSeconds) << ", seed "
        << options.seed << "\n";
    // Declared outside the try block because run ends with that block: its destructor resets the
    // engine and deletes the temporary save folder before the results are printed.
    SimResult result;
    try {
        SimRun run(content.economy, options);
        run.SetProgress(&err);
        result = run.Run();
    } catch (const std::exception& e) {
        err << "ticks-sim: the run failed: " << e.what() << "\n";
        return kSimGoalMissed;
    }

    result.timeline.Print(out);
    if (parsed.line->listNewToBuy) {
        out << "new to buy:\n";
        for (const SimNewMoment& moment : result.newToBuy)
            out << SimTimeline::FormatLine(moment.seconds, "run " + std::to_string(moment.run) + ": " + moment.text)
                << "\n";
    }
    // Without a backend login every cloud copy of a save fails into the log.
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "ran %.1f min of game time in %lld frames, %d purchases; log: %zu errors, %zu exceptions\n",
                  result.seconds / 60.0, result.frames, result.purchases.total(), result.logErrors,
                  result.logExceptions);
    out << summary;
    // A run that never began gives no stretch and is skipped. One that began without reaching its
    // requirement is measured up to the end of the simulation.
    for (int run = 1; run <= 2; ++run) {
        const std::optional<SimStretch> stretch = LongestStretchOf(result, run);
        if (!stretch) continue;
        std::snprintf(summary, sizeof summary, "run %d: longest stretch without something new to buy: %.1f min (", run,
                      stretch->minutes());
        out << summary << StretchSpan(*stretch) << ")\n";
    }

    // One missed goal is enough to change the exit status, but the loop goes on so that every goal
    // is printed.
    int code = kSimGoalsMet;
    out << "goals:\n";
    for (const SimGoal& goal : EvaluateGoals(result, *content.economy)) {
        out << (goal.met ? "  met     " : "  MISSED  ") << goal.text;
        if (!goal.detail.empty()) out << " (" << goal.detail << ")";
        out << "\n";
        if (!goal.met) {
            err << "ticks-sim: goal missed: " << goal.text << (goal.detail.empty() ? "" : ": " + goal.detail) << "\n";
            code = kSimGoalMissed;
        }
    }
    return code;
}

} // namespace app
