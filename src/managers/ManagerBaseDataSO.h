#pragma once

// ManagerBaseDataSO: the designer's numbers and pictures of the manager
// cards, read from content/managers.json:
//
//   {
//     "MaleManagerImages":   { "0": "manager/male-00", "1": "manager/male-01", ... },
//     "FemaleManagerImages": { "0": "manager/female-00", ... },
//     "AbilityLevelPerStar": { "IncreaseArmorPercent": 0.05, "PlusArmor": 1, ... },
//     "MaxStarLevel": 20,
//     "GemCostPerCardSlot": 100,
//     "MaxEquippedManagers": 10,
//     "MaxPurchasesManagers": 100
//   }
//
// A portrait is a sprite id of the art. A new card draws its portrait key
// from 1 to count - 1, so each gender needs at least two portraits and every
// key of that range; the reader refuses a table without them, as it refuses
// unknown ability names, a negative level, and counts below 1.

#include "game/content/ContentSet.h"
#include "managers/ManagerModel.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ManagerBaseDataSO {
    static constexpr const char* kFileName = "managers.json";

    std::map<int, std::string> MaleManagerImages;
    std::map<int, std::string> FemaleManagerImages;
    std::map<AbilityType, float> AbilityLevelPerStar;
    int MaxStarLevel = 20;
    int GemCostPerCardSlot = 100;
    int MaxEquippedManagers = 10;
    int MaxPurchasesManagers = 100;

    // Throws ContentError (file, entry, field) for the first fault.
    static ManagerBaseDataSO Read(ContentSet& content);
    // Reads managers.json of the content folder alone.
    static ManagerBaseDataSO Load(const std::filesystem::path& contentFolder);
};

// The ability's name as the data writes it ("IncreaseArmorPercent"); empty
// for a value outside the enumeration.
std::string_view AbilityTypeName(AbilityType type);
std::optional<AbilityType> AbilityTypeFromName(std::string_view name);

} // namespace game
