/*
 * Turns a card into JSON and back. Reading looks each member up by name, so their order is free
 * and extra members are ignored. The first bad member throws, and because the card is built
 * locally and returned by value, a caller gets a whole card or none.
 */
#include "managers/ManagerModel.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace game {

namespace {

// The result refers into the given json, so it is valid only while that object lives unchanged.
const nlohmann::ordered_json& Field(const nlohmann::ordered_json& json, const char* name) {
    if (!json.is_object()) throw std::invalid_argument("manager card: not an object");
    const auto found = json.find(name);
    if (found == json.end()) throw std::invalid_argument(std::string("manager card: no ") + name);
    return *found;
}

std::int32_t IntField(const nlohmann::ordered_json& json, const char* name, std::int64_t low, std::int64_t high) {
    const auto& value = Field(json, name);
    // A number with a fraction part, even 3.0, is refused here.
    if (!value.is_number_integer()) throw std::invalid_argument(std::string("manager card: ") + name + " is not a whole number");
    // Read as 64 bits so the range is checked before narrowing: 2147483648 is refused instead of
    // wrapping to a negative number.
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) throw std::invalid_argument(std::string("manager card: ") + name + " out of range");
    return static_cast<std::int32_t>(number);
}

constexpr std::int64_t kIntLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntHigh = std::numeric_limits<std::int32_t>::max();

} // namespace

nlohmann::ordered_json ToJson(const ManagerModel& card) {
    nlohmann::ordered_json json;
    json["Id"] = card.Id;
    json["ManagerName"] = card.ManagerName;
    json["isMale"] = card.isMale;
    json["ImageId"] = card.ImageId;
    json["StarLevel"] = card.StarLevel;
    // Enumerations are saved as numbers, so renumbering an enumerator changes the meaning of
    // existing saves.
    json["Rarity"] = static_cast<std::int32_t>(card.Rarity);
    json["AbilityOne"] = static_cast<std::int32_t>(card.AbilityOne);
    json["AbilityTwo"] = static_cast<std::int32_t>(card.AbilityTwo);
    json["AbilityThree"] = static_cast<std::int32_t>(card.AbilityThree);
    return json;
}

ManagerModel ManagerModelFromJson(const nlohmann::ordered_json& json) {
    ManagerModel card;
    card.Id = IntField(json, "Id", kIntLow, kIntHigh);
    const auto& name = Field(json, "ManagerName");
    if (!name.is_string()) throw std::invalid_argument("manager card: ManagerName is not a text");
    card.ManagerName = name.get<std::string>();
    const auto& male = Field(json, "isMale");
    if (!male.is_boolean()) throw std::invalid_argument("manager card: isMale is not true or false");
    card.isMale = male.get<bool>();
    card.ImageId = IntField(json, "ImageId", kIntLow, kIntHigh);
    // Any 32-bit star level is accepted; GetManagerStarRating copes with those outside 1 to 20.
    card.StarLevel = IntField(json, "StarLevel", kIntLow, kIntHigh);
    // The upper bound is Legendary's number and must grow with a new rarity, or its cards fail to
    // load.
    card.Rarity = static_cast<ManagerRarity>(IntField(json, "Rarity", 0, 2));
    card.AbilityOne = static_cast<AbilityType>(IntField(json, "AbilityOne", 0, kAbilityTypeCount - 1));
    card.AbilityTwo = static_cast<AbilityType>(IntField(json, "AbilityTwo", 0, kAbilityTypeCount - 1));
    card.AbilityThree = static_cast<AbilityType>(IntField(json, "AbilityThree", 0, kAbilityTypeCount - 1));
    return card;
}

} // namespace game
