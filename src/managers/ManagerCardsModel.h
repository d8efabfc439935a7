#pragma once

// ManagerCardsModel: a player's manager cards, the equipped ones and the rest,
// with the number of equip slots and the id counter. The module keeps no
// collection of its own: the host makes one, hands the same object to the
// controller and every panel, and stores it with its own save data.
//
// ManagerList is one of the two lists. Every change raises its version, so a
// walk that spans frames (the effect sums, the panel's list builds) keeps an
// index and the version it started from and sees a change at its next step,
// instead of holding an iterator into storage that may have moved.

#include "managers/ManagerModel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class ManagerList {
public:
    using const_iterator = std::vector<ManagerPtr>::const_iterator;

    std::size_t size() const { return cards_.size(); }
    int Count() const { return static_cast<int>(cards_.size()); }
    bool empty() const { return cards_.empty(); }
    const ManagerPtr& operator[](std::size_t index) const { return cards_[index]; }
    const_iterator begin() const { return cards_.begin(); }
    const_iterator end() const { return cards_.end(); }

    // Identity tests: the same object, not an equal one.
    bool Contains(const ManagerModel* card) const;
    bool Contains(const ManagerPtr& card) const { return Contains(card.get()); }

    // Appends the card; an empty pointer is refused (std::invalid_argument).
    void Add(ManagerPtr card);
    // Takes out the first entry that is this very card; false when absent.
    bool Remove(const ManagerModel* card);
    bool Remove(const ManagerPtr& card) { return Remove(card.get()); }
    void Clear();

    // Rises with every change of the list.
    std::uint64_t version() const { return version_; }

private:
    std::vector<ManagerPtr> cards_;
    std::uint64_t version_ = 0;
};

struct ManagerCardsModel {
    ManagerList UnassignedCards;
    ManagerList AssignedCards;
    std::int32_t CurrentCardSlots = 1;
    std::int32_t CurrentManagerIdCounter = 1;

    int TotalUnassignedCards() const { return UnassignedCards.Count(); }
    int TotalAssignedCards() const { return AssignedCards.Count(); }
    int TotalCards() const { return TotalUnassignedCards() + TotalAssignedCards(); }

    // The collection by its field names, for the host's save data. Reading
    // throws std::invalid_argument for a field that is missing or wrong.
    nlohmann::ordered_json ToJson() const;
    static ManagerCardsModel FromJson(const nlohmann::ordered_json& json);
};

} // namespace game
