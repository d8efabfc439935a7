/*
 * Turns a command line into one operation on the backend's database and answers with a process
 * exit code. RunCommand separates options from words with Split, checks the command and its --db
 * option, then hands over to a helper or does the small jobs itself. Each run opens its own
 * SqliteStorage, and only once the words have been checked. Results go to `out`, complaints to
 * `err`. Helpers report a malformed command through Usage and an unknown player with kExitFailed;
 * exceptions are turned into the same two codes at the end of RunCommand.
 */
#include "backend/Commands.h"

#include "backend/BackendServer.h"
#include "backend/SqliteStorage.h"
#include "backend/TimeText.h"

#include "engine/storage/JsonText.h"

#include <charconv>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <ostream>

namespace backend {

namespace {

// Printed after every usage fault, so a new command or option must be added here as well as in
// RunCommand.
constexpr const char* kUsage = "usage: ticks-backend serve --db FILE [--port N]\n"
                               "       ticks-backend title-data set KEY VALUE --db FILE\n"
                               "       ticks-backend players --db FILE\n"
                               "       ticks-backend player debug PLAYERID on|off --db FILE\n"
                               "       ticks-backend push PLAYERID JSON --db FILE\n"
                               "       ticks-backend inventory grant PLAYERID ITEMID --db FILE\n";

inline constexpr const char* kDebugToolsKey = "!DebugTools";

UnixSeconds NowSeconds() { return static_cast<UnixSeconds>(std::time(nullptr)); }

// What Split makes of the command line after the command's name. Both members hold copies, so they
// outlive the temporary list Split is given.
struct Arguments {
    std::vector<std::string> words;              // in order, options taken out
    std::map<std::string, std::string> options;  // "--db" -> value
};

// Options take one value each; an unknown or doubled option, or one without
// its value, is a usage error named in `fault`.
std::optional<Arguments> Split(const std::vector<std::string>& args, const std::vector<std::string>& known,
                               std::string& fault)
{
    Arguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" marks an option: "-5" is a word, and a word such as a title data
        // value cannot itself start with "--".
        if (arg.rfind("--", 0) != 0) {
            split.words.push_back(arg);
            continue;
        }
        if (std::find(known.begin(), known.end(), arg) == known.end()) {
            fault = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            fault = arg + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--db --port" makes
        // "--port" the file name. emplace leaves an existing key alone and reports false, which is
        // how a repeat is noticed.
        if (!split.options.emplace(arg, args[++i]).second) {
            fault = arg + " is given twice";
            return std::nullopt;
        }
    }
    return split;
}

int Usage(std::ostream& err, const std::string& fault)
{
    err << "ticks-backend: " << fault << "\n" << kUsage;
    return kExitUsage;
}

int Serve(const Arguments& args, std::ostream& out, const std::function<void()>& waitForStop)
{
    // Stays 0 without --port, which lets Start pick a free port.
    int port = 0;
    if (const auto it = args.options.find("--port"); it != args.options.end()) {
        const std::string& text = it->second;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
        // The whole text must be a number: "80x" stops early at the x, "-1" parses but is out of
        // range, and a number too big for an int sets ec. The exception becomes a usage error in
        // RunCommand.
        if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
            throw std::invalid_argument("--port must be a number from 0 to 65535");
        }
    }
    // Declared before the server so that it is destroyed after it; the server keeps a reference to
    // it.
    SqliteStorage storage(args.options.at("--db"));
    BackendServer server(storage, ServerSettings{});
    // Start answers the real port, printed for whoever launched the program. std::endl flushes it
    // before waitForStop blocks; otherwise a reader on a pipe could wait for it until the server
    // stops.
    out << server.Start(port) << std::endl;
    waitForStop();
    server.Stop();
    return 0;
}

// The debug switch is operator data ("!" key): players read it and cannot
// write it.
int PlayerDebug(const std::vector<std::string>& words, const std::string& db, std::ostream& err)
{
    if (words.size() != 3 || words[0] != "debug" || (words[2] != "on" && words[2] != "off")) {
        return Usage(err, "player takes: debug PLAYERID on|off");
    }
    SqliteStorage storage(db);
    UserDataWrite write;
    // "off" passes no value for the key rather than the text "false".
    write.changes[kDebugToolsKey] = words[2] == "on" ? std::optional<std::string>("true") : std::nullopt;
    const auto result = storage.WriteUserData(words[1], write, UserDataLimits{SIZE_MAX}, NowSeconds());
    if (result.status == UserDataWriteStatus::NoSuchPlayer) {
        err << "ticks-backend: no player " << words[1] << "\n";
        return kExitFailed;
    }
    return 0;
}

// Queued for the player's game, which fetches it (Client/GetPushMessages).
// A message is the data of a phone's push message: texts by name.
int Push(const std::vector<std::string>& words, const std::string& db, std::ostream& err)
{
    if (words.size() != 2) {
        return Usage(err, "push takes: PLAYERID JSON");
    }
    const auto parsed = engine::ParseJsonText(words[1]);
    if (!parsed.ok() || !parsed.value->is_object()) {
        return Usage(err, "the message must be a JSON object of texts, as {\"FreeGems\":\"50\"}");
    }
    // Values must be strings even when they look like numbers: {"FreeGems":50} is refused, while
    // an empty object passes.
    for (const auto& [key, value] : parsed.value->items()) {
        if (!value.is_string()) {
            return Usage(err, "the message's \"" + key + "\" must be a text (in quotes), as {\"FreeGems\":\"50\"}");
        }
    }
    SqliteStorage storage(db);
    // Queues the parsed object written out again, so spacing from the command line is not kept.
    if (!storage.QueuePushMessage(words[0], parsed.value->dump(), NowSeconds())) {
        err << "ticks-backend: no player " << words[0] << "\n";
        return kExitFailed;
    }
    return 0;
}

// Items reach players only from the operator: there is no shop.
int GrantItem(const std::vector<std::string>& words, const std::string& db, std::ostream& out, std::ostream& err)
{
    if (words.size() != 3 || words[0] != "grant" || words[1].empty() || words[2].empty()) {
        return Usage(err, "inventory takes: grant PLAYERID ITEMID");
    }
    SqliteStorage storage(db);
    const auto instance = storage.GrantItem(words[1], words[2], NowSeconds());
    if (!instance) {
        err << "ticks-backend: no player " << words[1] << "\n";
        return kExitFailed;
    }
    // The new item's instance goes to `out` alone on its line, so a script can capture it.
    out << *instance << '\n';
    return 0;
}

} // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::function<void()>& waitForStop)
{
    if (args.empty()) {
        return Usage(err, "no command given");
    }
    const std::string& command = args.front();
    std::string fault;
    // Runs before the command's name is checked, so an unknown command with --port is reported as
    // an unknown option.
    const auto split = Split({args.begin() + 1, args.end()},
                             command == "serve" ? std::vector<std::string>{"--db", "--port"}
                                                : std::vector<std::string>{"--db"},
                             fault);
    if (!split) {
        return Usage(err, fault);
    }
    // The last branch below runs `players` without testing the name, so it relies on this list: a
    // command added here without its own branch would list the players.
    if (command != "serve" && command != "title-data" && command != "players" && command != "player"
        && command != "push" && command != "inventory") {
        return Usage(err, "unknown command " + command);
    }
    // From here on, options.at("--db") cannot throw.
    if (!split->options.count("--db")) {
        return Usage(err, command + " needs --db FILE");
    }
    const std::vector<std::string>& words = split->words;
    try {
        if (command == "serve") {
            if (!words.empty()) {
                return Usage(err, "serve takes no further words");
            }
            return Serve(*split, out, waitForStop);
        }
        if (command == "title-data") {
            if (words.size() != 3 || words[0] != "set") {
                return Usage(err, "title-data takes: set KEY VALUE");
            }
            // Only the key must be non-empty; an empty value is accepted.
            if (words[1].empty()) {
                return Usage(err, "the title data key is empty");
            }
            SqliteStorage storage(split->options.at("--db"));
            storage.SetTitleData(words[1], words[2]);
            return 0;
        }
        if (command == "player") {
            return PlayerDebug(words, split->options.at("--db"), err);
        }
        if (command == "push") {
            return Push(words, split->options.at("--db"), err);
        }
        if (command == "inventory") {
            return GrantItem(words, split->options.at("--db"), out, err);
        }
        if (!words.empty()) {
            return Usage(err, "players takes no further words");
        }
        SqliteStorage storage(split->options.at("--db"));
        for (const auto& player : storage.Players()) {
            out << player.playFabId << '\t' << player.entityId << '\t' << IsoTime(player.created) << '\n';
        }
        // Must come before the std::exception handler, which would also catch
        // std::invalid_argument and answer kExitFailed without the usage text.
        return 0;
    } catch (const std::invalid_argument& error) {
        return Usage(err, error.what());
    } catch (const std::exception& error) {
        err << "ticks-backend: " << error.what() << "\n";
        return kExitFailed;
    }
}

} // namespace backend
