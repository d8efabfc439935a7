/*
 * Edits the card lists by object identity and turns the whole collection into JSON and back. A
 * list's version rises only when its content changed, so a failed Remove or a Clear of an empty
 * list does not disturb a walk in progress. FromJson fills a fresh model and returns it only once
 * the checks have passed, so a throw leaves the caller without a half-read collection. The keys
 * ToJson writes are the ones FromJson demands, so the two must change together.
 */
#include "managers/ManagerCardsModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace game {

bool ManagerList::Contains(const ManagerModel* card) const {
    return card != nullptr &&
           std::any_of(cards_.begin(), cards_.end(), [card](const ManagerPtr& held) { return held.get() == card; });
}

void ManagerList::Add(ManagerPtr card) {
    if (!card) throw std::invalid_argument("ManagerList: no card to add");
    cards_.push_back(std::move(card));
    ++version_;
}

bool ManagerList::Remove(const ManagerModel* card) {
    const auto found =
        std::find_if(cards_.begin(), cards_.end(), [card](const ManagerPtr& held) { return held.get() == card; });
    // Add refuses empty pointers, so a null card has no entry to match and counts as absent.
    if (card == nullptr || found == cards_.end()) return false;
    cards_.erase(found);
    ++version_;
    return true;
}

void ManagerList::Clear() {
    if (cards_.empty()) return;
    cards_.clear();
    ++version_;
}

nlohmann::ordered_json ManagerCardsModel::ToJson() const {
    nlohmann::ordered_json json;
    json["UnassignedCards"] = nlohmann::ordered_json::array();
    for (const ManagerPtr& card : UnassignedCards) json["UnassignedCards"].push_back(game::ToJson(*card));
    json["AssignedCards"] = nlohmann::ordered_json::array();
    for (const ManagerPtr& card : AssignedCards) json["AssignedCards"].push_back(game::ToJson(*card));
    json["CurrentCardSlots"] = CurrentCardSlots;
    json["CurrentManagerIdCounter"] = CurrentManagerIdCounter;
    return json;
}

namespace {

std::int32_t Counter(const nlohmann::ordered_json& json, const char* name) {
    const auto found = json.find(name);
    if (found == json.end() || !found->is_number_integer())
        throw std::invalid_argument(std::string("manager cards: ") + name + " is missing or not a whole number");
    // Read at 64 bits before narrowing, so that 3000000000 is refused as above 2147483647 instead
    // of wrapping into some other 32-bit number.
    const auto value = found->get<std::int64_t>();
    if (value < 1 || value > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument(std::string("manager cards: ") + name + " out of range");
    return static_cast<std::int32_t>(value);
}

void ReadList(const nlohmann::ordered_json& json, const char* name, ManagerList& into) {
    const auto found = json.find(name);
    if (found == json.end() || !found->is_array())
        throw std::invalid_argument(std::string("manager cards: ") + name + " is missing or not a list");
    // Going through Add keeps the stored order and raises the version once per card, so a list
    // just read does not start at version 0 unless it is empty.
    for (const auto& entry : *found) into.Add(std::make_shared<ManagerModel>(ManagerModelFromJson(entry)));
}

} // namespace

ManagerCardsModel ManagerCardsModel::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw std::invalid_argument("manager cards: not an object");
    ManagerCardsModel model;
    ReadList(json, "UnassignedCards", model.UnassignedCards);
    ReadList(json, "AssignedCards", model.AssignedCards);
    model.CurrentCardSlots = Counter(json, "CurrentCardSlots");
    model.CurrentManagerIdCounter = Counter(json, "CurrentManagerIdCounter");
    // The counter hands out every id once; one at or below a card's id would
    // make two cards share an id.
    std::unordered_set<std::int32_t> ids;
    // One id set spans both lists, so a card stored as equipped and unequipped at once is caught
    // too. With a counter of 5, id 4 passes and id 5 is refused, since 5 is the next id to be
    // handed out.
    for (const ManagerList* list : {&model.UnassignedCards, &model.AssignedCards}) {
        for (const ManagerPtr& card : *list) {
            if (!ids.insert(card->Id).second) throw std::invalid_argument("manager cards: two cards share an id");
            if (card->Id >= model.CurrentManagerIdCounter)
                throw std::invalid_argument("manager cards: a card's id is not below CurrentManagerIdCounter");
        }
    }
    return model;
}

} // namespace game
