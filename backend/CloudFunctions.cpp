#include "backend/CloudFunctions.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>

namespace backend {

namespace {

constexpr const char* kEntityType = "title_player_account";
// The board's answer: the caller with 10 places above and 10 below.
constexpr int kBoardAbove = 10;
constexpr int kBoardEntries = 21;
// What the game's name field lets through: 16 of A-Z, a-z, 0-9, space, '.', '_'.
constexpr std::size_t kDisplayNameLimit = 16;
// A submitted board name, in characters.
constexpr std::size_t kBoardNameLimit = 25;

using Parameter = const ordered_json*; // absent: no parameter

ApiError BadParameter(const std::string& message) { return BadParam("FunctionParameter", message); }

// =====================================================================
// Scores: the game's big-number text ("1.5e300", "e1e20") or a plain
// number, brought to the (layer, magnitude) form the board sorts by.
// =====================================================================

// Below this a value is a plain double; at and past it one layer up.
constexpr double kLayerUp = 9e15;

std::optional<double> ReadDouble(std::string_view text, std::chars_format format, std::size_t& used)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        ++used;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (ec != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    used += static_cast<std::size_t>(end - text.data());
    return value;
}

std::optional<BoardScore> Normalise(std::int64_t layer, double magnitude, std::string text)
{
    if (!std::isfinite(magnitude) || (layer == 0 && magnitude < 0)) {
        return std::nullopt;
    }
    while (magnitude >= kLayerUp) {
        magnitude = std::log10(magnitude);
        ++layer;
    }
    while (layer > 0 && magnitude < std::log10(kLayerUp)) {
        magnitude = std::pow(10.0, magnitude);
        --layer;
    }
    return BoardScore{layer, magnitude, std::move(text)};
}

std::optional<BoardScore> ReadScoreText(const std::string& text)
{
    std::string_view rest(text);
    std::int64_t layers = 0; // leading "e"s, or "(e^N)": that many powers of ten around the rest
    if (rest.rfind("(e^", 0) == 0) {
        rest.remove_prefix(3);
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), layers);
        if (ec != std::errc() || end == rest.data() + rest.size() || *end != ')' || layers < 0) {
            return std::nullopt;
        }
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
    }
    while (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        ++layers;
        rest.remove_prefix(1);
    }
    std::size_t used = 0;
    const auto mantissa = ReadDouble(rest, std::chars_format::fixed, used);
    if (!mantissa || *mantissa < 0) {
        return std::nullopt;
    }
    rest.remove_prefix(used);
    if (rest.empty()) {
        return Normalise(layers, *mantissa, text);
    }
    if (rest.front() != 'e' && rest.front() != 'E') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    used = 0;
    const auto exponent = ReadDouble(rest, std::chars_format::general, used);
    if (!exponent || used != rest.size() || !std::isfinite(*exponent)) {
        return std::nullopt;
    }
    if (*mantissa == 0) {
        return Normalise(layers, 0, text);
    }
    // m * 10^x, as a plain double while it is one, else by its logarithm.
    const double plain = *exponent < 300 ? *mantissa * std::pow(10.0, *exponent) : HUGE_VAL;
    if (std::isfinite(plain)) {
        return Normalise(layers, plain, text);
    }
    return Normalise(layers + 1, std::log10(*mantissa) + *exponent, text);
}

// Leniently: the text form or a JSON number.
std::optional<BoardScore> ReadScore(const ordered_json& value)
{
    if (value.is_number()) {
        return Normalise(0, value.get<double>(), value.dump());
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string text = value.get<std::string>();
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    return ReadScoreText(text.substr(first, last - first + 1));
}

// =====================================================================
// Names
// =====================================================================

void TrimSpaces(std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A name for the board: plain text of at most 25 characters, without
// control characters (C0, DEL, C1) and outer spaces. The text is valid
// UTF-8 (the JSON reader checks), so cutting at a lead byte is safe.
std::string CleanBoardName(const std::string& raw)
{
    std::string kept;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x20 || c == 0x7f) {
            continue;
        }
        if (c == 0xc2 && i + 1 < raw.size() && static_cast<unsigned char>(raw[i + 1]) <= 0x9f) {
            ++i; // U+0080..U+009F
            continue;
        }
        kept += static_cast<char>(c);
    }
    TrimSpaces(kept);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if ((static_cast<unsigned char>(kept[i]) & 0xc0) != 0x80 && characters++ == kBoardNameLimit) {
            kept.resize(i);
            break;
        }
    }
    TrimSpaces(kept);
    return kept;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The game's own filter and limit, again: a client that skips them is refused.
bool AcceptableDisplayName(const ServerSettings& settings, const std::string& name)
{
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '.'
               || c == '_';
    });
    if (!plain || name.size() > kDisplayNameLimit || name.find_first_not_of(' ') == std::string::npos) {
        return false;
    }
    const std::string lower = Lower(name);
    return std::none_of(settings.deniedDisplayNameWords.begin(), settings.deniedDisplayNameWords.end(),
                        [&](const std::string& word) {
                            return !word.empty() && lower.find(Lower(word)) != std::string::npos;
                        });
}

// =====================================================================
// The functions
// =====================================================================

const std::string& StringParameter(Parameter parameter, const char* what)
{
    if (parameter == nullptr || !parameter->is_string() || parameter->get_ref<const std::string&>().empty()) {
        throw BadParameter(std::string("FunctionParameter must be ") + what + " as a JSON string");
    }
    return parameter->get_ref<const std::string&>();
}

// The previous player id: the caller must have taken a device of that
// player by a forced link. Copies what the caller lacks; a retry copies
// nothing new, and the caller's own id is nothing to do.
std::optional<ordered_json> MigrateAccount(Call& call, Parameter parameter)
{
    const std::string& previous = StringParameter(parameter, "the previous player id");
    if (previous == call.playFabId) {
        return std::nullopt;
    }
    if (!call.storage.MovedLogin(previous, call.playFabId)) {
        throw ApiError(403, ErrorCode::NotAuthorized,
                       "Only an account whose device was linked to this player can be migrated");
    }
    call.storage.CopyMissingPlayerData(previous, call.playFabId, call.settings.now());
    return std::nullopt;
}

// PlayerDataModel {PlayfabId, PlayerName, MostTime, MostOrbs,
// MostPrestigeItems}: the caller's MostTime (the best stays) and name. The
// body's PlayfabId is not read.
std::optional<ordered_json> SubmitPlayerData(Call& call, Parameter parameter)
{
    if (parameter == nullptr || !parameter->is_object()) {
        throw BadParameter("FunctionParameter must be the player record");
    }
    const Body record(*parameter);
    const auto* mostTime = record.Find("MostTime");
    const auto score = mostTime ? ReadScore(*mostTime) : std::nullopt;
    if (!score) {
        throw BadParam("MostTime", "MostTime must be a number of at least 0, or its text");
    }
    const std::string name = CleanBoardName(record.OptionalString("PlayerName").value_or(""));
    call.storage.SubmitScore(call.playFabId, *score, name, call.settings.now());
    return std::nullopt;
}

// {PlayerCount, ScoreData: [{Rank, PlayfabId, PlayerName, Score}]}
std::optional<ordered_json> LeaderboardAroundPlayer(Call& call, Parameter)
{
    const BoardPage page = call.storage.ReadBoardAround(call.playFabId, kBoardAbove, kBoardEntries);
    ordered_json board;
    board["PlayerCount"] = page.playerCount;
    board["ScoreData"] = ordered_json::array();
    for (const auto& entry : page.entries) {
        ordered_json row;
        row["Rank"] = entry.rank;
        row["PlayfabId"] = entry.playFabId;
        row["PlayerName"] = entry.name;
        row["Score"] = entry.scoreText;
        board["ScoreData"].push_back(std::move(row));
    }
    return board;
}

std::optional<ordered_json> SendDisplayNameChangeRequest(Call& call, Parameter parameter)
{
    const std::string& name = StringParameter(parameter, "the new name");
    if (!AcceptableDisplayName(call.settings, name)) {
        throw ApiError(406, ErrorCode::NotAcceptable, "The name was refused");
    }
    const UnixSeconds due = call.settings.now() + call.settings.displayNameDelaySeconds;
    if (!call.storage.RequestDisplayName(call.playFabId, name, due)) {
        throw ApiError(409, ErrorCode::Conflict, "An earlier name change is still pending");
    }
    return std::nullopt;
}

std::optional<ordered_json> GetDisplayNameChangeStatus(Call& call, Parameter)
{
    return ordered_json(call.storage.SettleDisplayName(call.playFabId, call.settings.now()));
}

std::optional<ordered_json> DeletePlayerAccount(Call& call, Parameter)
{
    call.storage.DeletePlayer(call.playFabId, false, call.settings.now());
    return std::nullopt;
}

std::optional<ordered_json> DeleteMasterPlayerAccount(Call& call, Parameter)
{
    call.storage.DeletePlayer(call.playFabId, true, call.settings.now());
    return std::nullopt;
}

struct CloudFunction {
    std::string_view name;
    std::optional<ordered_json> (*run)(Call&, Parameter);
};

constexpr CloudFunction kFunctions[] = {
    {"MigrateAccount", MigrateAccount},
    {"SubmitPlayerData", SubmitPlayerData},
    {"MostTime_LeaderboardAroundPlayer", LeaderboardAroundPlayer},
    {"SendDisplayNameChangeRequest", SendDisplayNameChangeRequest},
    {"GetDisplayNameChangeStatus", GetDisplayNameChangeStatus},
    {"DeletePlayerAccount", DeletePlayerAccount},
    {"DeleteMasterPlayerAccount", DeleteMasterPlayerAccount},
};

// An Entity in the body may only name the caller.
void CheckEntity(Call& call)
{
    const auto* entity = call.body.OptionalObject("Entity");
    if (entity == nullptr) {
        return;
    }
    const Body named(*entity);
    const std::string id = named.RequiredString("Id");
    const auto type = named.OptionalString("Type");
    const auto caller = call.storage.FindPlayer(call.playFabId);
    if (!caller || id != caller->entityId || (type && *type != kEntityType)) {
        throw ApiError(403, ErrorCode::NotAuthorized, "A function runs only for the caller's own entity");
    }
}

} // namespace

ordered_json ExecuteFunction(Call& call)
{
    const std::string name = call.body.RequiredString("FunctionName");
    CheckEntity(call);
    const auto* function = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                        [&](const CloudFunction& known) { return known.name == name; });
    if (function == std::end(kFunctions)) {
        throw ApiError(400, ErrorCode::CloudScriptNotFound, "No cloud function is named " + name);
    }
    // A requested name applies at the player's next call once its time has
    // come; a new request does not apply the one before it, so it can see
    // it still pending.
    if (function->run != SendDisplayNameChangeRequest) {
        call.storage.SettleDisplayName(call.playFabId, call.settings.now());
    }

    const auto started = std::chrono::steady_clock::now();
    const auto result = function->run(call, call.body.Find("FunctionParameter"));
    const auto elapsed = std::chrono::steady_clock::now() - started;

    ordered_json data;
    data["FunctionName"] = name;
    const std::size_t size = result ? result->dump().size() : 0;
    const bool tooLarge = size > call.settings.maxFunctionResultBytes;
    if (result && !tooLarge) {
        data["FunctionResult"] = *result;
    }
    data["FunctionResultSize"] = size;
    data["FunctionResultTooLarge"] = tooLarge;
    data["ExecutionTimeMilliseconds"] = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return data;
}

} // namespace backend
