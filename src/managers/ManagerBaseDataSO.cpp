/*
 * Loads the manager settings from a JSON file and checks them before they are used. Load reads the
 * file into a ContentSet and passes it to Read, which can also be given a set prepared elsewhere.
 * Read takes the portraits and ability levels first, then the counts, which may be absent. The
 * code behind each check relies on Fail not returning, as it goes on to use the value just tested.
 */
#include "managers/ManagerBaseDataSO.h"

#include "game/content/ContentError.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game {

namespace {

// The position of a name is the numeric value of its AbilityType, and both lookups below depend on
// that order. A name left out would still compile, shift the later ones and leave an empty text at
// the end. The names are also the keys accepted in the content file, so renaming one changes which
// files load.
constexpr std::array<std::string_view, kAbilityTypeCount> kAbilityNames{
    "NONE",
    "IncreaseArmorPercent",
    "IncreaseHealthPercent",
    "IncreaseHealthRegenPercent",
    "IncreaseCoolingPercent",
    "IncreaseMaxHeatPercent",
    "IncreaseCreditGrowthPercent",
    "IncreaseMoneyGrowthPercent",
    "IncreaseCriticalCoolingAmount",
    "IncreaseDodgeTime",
    "IncreaseSpeedtime",
    "PlusArmor",
    "PlusHealth",
    "PlusHealthRegen",
    "PlusCooling",
    "PlusSpeed",
    "PlusCreditGrowth",
    "PlusCashGrowth",
    "PlusMaxHeat",
};

std::map<int, std::string> ReadPortraits(const ContentNode& root, std::string_view key) {
    const ContentNode table = root[key].Named(std::string(key));
    if (!table.IsObject()) table.Fail("must be an object of portrait keys and sprite ids");
    std::map<int, std::string> portraits;
    for (const auto& member : table.json().items()) {
        const std::string& text = member.key();
        int id = 0;
        // The whole key must be used up, so "3a" is refused although it starts with a number. A
        // number too large for int is reported through error.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error != std::errc() || end != text.data() + text.size() || id < 0)
            table.Fail("the portrait key '" + text + "' is not a whole number of 0 or more");
        const std::string sprite = table[text].String();
        if (sprite.empty()) table.Fail("the portrait " + text + " has no sprite id");
        // Keys such as "1" and "01" give the same number; emplace keeps the one read first.
        portraits.emplace(id, sprite);
    }
    // A new card draws its key from 1 to count - 1: that range must not be
    // empty, and every key of it must lead to a picture.
    const int count = static_cast<int>(portraits.size());
    if (count < 2) table.Fail("needs at least two portraits, has " + std::to_string(count));
    // Keys 0, 1 and 2 pass, as the count is 3 and both 1 and 2 exist. Keys 0, 1 and 3 fail,
    // because 2 could be drawn and has no picture.
    for (int id = 1; id < count; ++id) {
        if (portraits.find(id) == portraits.end())
            table.Fail("lacks portrait " + std::to_string(id) + " (new cards draw keys 1 to " +
                       std::to_string(count - 1) + ")");
    }
    return portraits;
}

// An absent key gives the fallback, for which Read passes the default already in data. A key that
// is present must hold 1 or more, so 0 is an error and does not mean "use the default".
int ReadCount(const ContentNode& root, std::string_view key, int fallback) {
    const auto node = root.Find(key);
    if (!node) return fallback;
    const int value = node->Int();
    if (value < 1) node->Fail("must be 1 or more, not " + std::to_string(value));
    return value;
}

} // namespace

// The range is tested on the signed number before it becomes an index, so a negative or too large
// kind gives an empty view.
std::string_view AbilityTypeName(AbilityType type) {
    const auto kind = static_cast<std::int32_t>(type);
    if (kind < 0 || kind >= kAbilityTypeCount) return {};
    return kAbilityNames[static_cast<std::size_t>(kind)];
}

// The match is exact, including upper and lower case. "NONE" is found as well, so a caller that
// needs a real ability must refuse it, as Read does.
std::optional<AbilityType> AbilityTypeFromName(std::string_view name) {
    for (std::size_t kind = 0; kind < kAbilityNames.size(); ++kind) {
        if (kAbilityNames[kind] == name) return static_cast<AbilityType>(kind);
    }
    return std::nullopt;
}

ManagerBaseDataSO ManagerBaseDataSO::Read(ContentSet& content) {
    ManagerBaseDataSO data;
    const ContentNode root = content.Root(kFileName).Named("ManagerBaseDataSO");
    // A new key read below must be added to this list too.
    root.AllowOnly({"MaleManagerImages", "FemaleManagerImages", "AbilityLevelPerStar", "MaxStarLevel",
                    "GemCostPerCardSlot", "MaxEquippedManagers", "MaxPurchasesManagers"});
    data.MaleManagerImages = ReadPortraits(root, "MaleManagerImages");
    data.FemaleManagerImages = ReadPortraits(root, "FemaleManagerImages");

    const ContentNode levels = root["AbilityLevelPerStar"].Named("AbilityLevelPerStar");
    if (!levels.IsObject()) levels.Fail("must be an object of ability names and levels per star");
    for (const auto& member : levels.json().items()) {
        const auto type = AbilityTypeFromName(member.key());
        if (!type) levels.Fail("unknown ability '" + member.key() + "'");
        if (*type == AbilityType::NONE) levels.Fail("NONE has no level per star");
        data.AbilityLevelPerStar[*type] = levels[member.key()].Float(ContentNode::Range::NonNegative);
    }

    data.MaxStarLevel = ReadCount(root, "MaxStarLevel", data.MaxStarLevel);
    data.GemCostPerCardSlot = ReadCount(root, "GemCostPerCardSlot", data.GemCostPerCardSlot);
    data.MaxEquippedManagers = ReadCount(root, "MaxEquippedManagers", data.MaxEquippedManagers);
    data.MaxPurchasesManagers = ReadCount(root, "MaxPurchasesManagers", data.MaxPurchasesManagers);
    return data;
}

ManagerBaseDataSO ManagerBaseDataSO::Load(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / kFileName;
    // Binary mode hands the bytes on without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(kFileName, {}, {}, "cannot be read from " + contentFolder.string());
    std::ostringstream text;
    text << in.rdbuf();
    ContentSet content;
    content.AddFile(kFileName, text.str());
    return Read(content);
}

} // namespace game
