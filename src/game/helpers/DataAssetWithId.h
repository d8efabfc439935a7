#pragma once

// DataAssetWithId: a designer data asset known by a text id.
//
// Two equalities, as the asset system has them: Equals compares ids alone,
// EqualsObject also needs the same concrete type. The operators go through
// EqualsObject; AreEqual is the form for possibly missing assets (two
// missing ones are equal).

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace game {

// Marks an Id field for the designer's editor; nothing reads it in the game.
struct DataAssetIdAttribute {};

class DataAssetWithId {
public:
    DataAssetWithId() = default;
    explicit DataAssetWithId(std::string id) : id_(std::move(id)) {}
    virtual ~DataAssetWithId() = default;

    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }

    bool Equals(const DataAssetWithId* other) const {
        if (other == nullptr) return false;
        if (other == this) return true;
        return id_ == other->id_;
    }
    bool EqualsObject(const DataAssetWithId* obj) const {
        if (obj == nullptr) return false;
        if (obj == this) return true;
        if (typeid(*obj) != typeid(*this)) return false;
        return id_ == obj->id_;
    }
    std::size_t GetHashCode() const { return std::hash<std::string>{}(id_); }

    static bool AreEqual(const DataAssetWithId* a, const DataAssetWithId* b) {
        if (a == nullptr) return b == nullptr;
        return a->EqualsObject(b);
    }
    friend bool operator==(const DataAssetWithId& a, const DataAssetWithId& b) { return a.EqualsObject(&b); }

private:
    std::string id_;
};

} // namespace game
