/*
 * Turns the argument list into a CommandLine, or into an error text for the first fault met. Each
 * argument is split into name and value, checked against the known names and stored; rules that
 * involve several options wait until the loop has seen them all, so the order of options does not
 * matter. Nothing is printed or opened here: the caller shows the error or the usage text.
 */
#include "app/CommandLine.h"

#include "app/AppSettings.h"

#include <charconv>
#include <set>

namespace app {

namespace {

constexpr int kMaxFrames = 100'000'000;

// The whole text must be a number in range. "12x" stops with ptr before end, "99999999999" sets
// ec, and "0" or "-5" parse but fall below 1. Spaces in front and a plus sign are refused by
// from_chars. frames may already be overwritten when this returns false, so it is usable only on
// success.
bool ParseFrames(const std::string& text, int& frames) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, frames);
    return ec == std::errc() && ptr == end && frames >= 1 && frames <= kMaxFrames;
}

} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool headless = false;
    bool haveFrames = false;
    bool haveScreenshot = false;
    std::set<std::string> seen;
    auto fail = [](std::string error) { return CommandLineResult{std::nullopt, std::move(error)}; };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name.rfind("--", 0) != 0) return fail("unexpected argument '" + args[i] + "'");

        const bool takesValue = name == "--data-dir" || name == "--content-dir" || name == "--backend" ||
                                name == "--frames" || name == "--screenshot";
        const bool isFlag = name == "--help" || name == "--headless" || name == "--autoplay";
        if (!takesValue && !isFlag) return fail("unknown option '" + name + "'");
        // The name has lost its value by now, so "--frames=5 --frames 6" counts as a repeat.
        if (!seen.insert(name).second) return fail("option " + name + " is given twice");

        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves i past the value so the loop does not read it as an option. The next
                // argument is taken whatever it looks like: after --data-dir, even "--headless" is
                // a folder name.
                value = args[++i];
            } else {
                return fail("option " + name + " needs a value");
            }
            // Covers both "--data-dir=" and an empty argument after the name.
            if (value.empty()) return fail("option " + name + " needs a value that is not empty");
        } else if (inlineValue) {
            return fail("option " + name + " takes no value");
        }

        // Parsing goes on after --help, so a fault elsewhere on the line still gives an error
        // instead of the help.
        if (name == "--help") {
            line.help = true;
        } else if (name == "--headless") {
            headless = true;
        } else if (name == "--autoplay") {
            line.autoplay = true;
        } else if (name == "--data-dir") {
            line.dataDir = value;
        } else if (name == "--content-dir") {
            line.contentDir = value;
        } else if (name == "--backend") {
            std::string why;
            if (!IsValidBackendUrl(value, why)) return fail("--backend: " + why);
            line.backend = value;
        } else if (name == "--frames") {
            if (!ParseFrames(value, line.frames))
                return fail("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + value + "'");
            haveFrames = true;
        } else if (name == "--screenshot") {
            line.screenshot = value;
            haveScreenshot = true;
        }
    }

    if (headless && haveScreenshot) return fail("--headless and --screenshot cannot be used together");
    if (headless) line.mode = RunMode::Headless;
    if (haveScreenshot) line.mode = RunMode::Screenshot;
    // Window mode may run without a frame count, but the other two need an end. The check above
    // let at most one of them through, so the message can name the one that was given.
    if (line.mode != RunMode::Window && !haveFrames)
        return fail(std::string(headless ? "--headless" : "--screenshot") + " needs --frames N");
    return CommandLineResult{line, {}};
}

// The ranges, choices and exit codes are written out by hand here; a change to the window scale
// limits, the setting names or ExitCode has to be made in this text as well.
std::string UsageText() {
    return "Usage: ticks [options]\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR       the game's data folder (settings.json, the save file);\n"
           "                       default $XDG_DATA_HOME/quorvane-ticks or ~/.local/share/quorvane-ticks\n"
           "  --content-dir DIR    the designer data folder (default: the game's content/)\n"
           "  --backend URL        the backend's address (http:// or https://)\n"
           "  --frames N           run N frames in the window on the real clock, save and quit\n"
           "  --headless --frames N\n"
           "                       run N frames of 1/60 s without a window, save and quit\n"
           "  --autoplay           the game plays itself: buys greedily and prestiges when it can\n"
           "  --screenshot FILE --frames N\n"
           "                       run N frames in the window, write the last one to FILE as a PNG, save and quit\n"
           "  --help               show this text\n"
           "\n"
           "settings.json in the data folder may set \"backend\", \"savePassword\", \"culture\"\n"
           "(\"invariant\" or \"system\"), \"windowScale\" (0.25 to 4), \"consentRegion\" (\"required\", the\n"
           "default, \"not-required\" or \"unknown\": whether the privacy panel asks for consent),\n"
           "\"updateCheck\" (\"none\", the default, \"available\" or an update error name such as\n"
           "\"ErrorUnknown\") and \"reviewFlow\" (\"ok\" or \"error\"); the command line wins.\n"
           "\n"
           "Exit codes: 0 done, 1 failed, 2 bad command line or settings, 3 bad content.\n";
}

} // namespace app
