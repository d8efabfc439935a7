/*
 * Pins down when two data assets count as equal, by id alone or by id and type, and checks that a
 * stored vector and an engine vector convert without losing a component.
 */
#include "game/helpers/DataAssetWithId.h"
#include "game/helpers/SerializableVector2.h"
#include "game/helpers/Vector2Helper.h"

#include <gtest/gtest.h>

namespace {

using game::DataAssetWithId;

class OtherAsset : public DataAssetWithId {
public:
    using DataAssetWithId::DataAssetWithId;
};

TEST(HelpersDataAsset, EqualityByIdAndType) {
    const DataAssetWithId a("gear");
    const DataAssetWithId sameId("gear");
    const DataAssetWithId otherId("orb");
    // Shares its id with a but not its type, which separates the two rules: Equals accepts it,
    // EqualsObject and the operators do not.
    const OtherAsset otherType("gear");

    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_TRUE(a.Equals(&sameId));
    EXPECT_FALSE(a.Equals(&otherId));
    EXPECT_TRUE(a.Equals(&otherType)) << "the typed form compares ids alone";

    EXPECT_FALSE(a.EqualsObject(nullptr));
    EXPECT_TRUE(a.EqualsObject(&sameId));
    EXPECT_FALSE(a.EqualsObject(&otherType));
    EXPECT_TRUE(a == sameId);
    EXPECT_TRUE(a != otherType);

    // Two nulls are equal, and one null is unequal on either side.
    EXPECT_TRUE(DataAssetWithId::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(DataAssetWithId::AreEqual(&a, nullptr));
    EXPECT_FALSE(DataAssetWithId::AreEqual(nullptr, &a));
    EXPECT_TRUE(DataAssetWithId::AreEqual(&a, &sameId));
    // Equal assets must hash alike, or a hashed container would miss them.
    EXPECT_EQ(a.GetHashCode(), sameId.GetHashCode());
}

TEST(HelpersDataAsset, StoredVectorsCopyBothComponents) {
    game::SerializableVector2 stored;
    EXPECT_EQ(game::Vector2Helper::GetVector2(stored), engine::Vector2(0.0f, 0.0f));
    game::Vector2Helper::SetVector2(stored, {1.5f, -2.0f});
    EXPECT_EQ(stored.X, 1.5f);
    EXPECT_EQ(stored.Y, -2.0f);
    EXPECT_EQ(game::Vector2Helper::GetVector2(game::SerializableVector2(3.0f, 4.0f)), engine::Vector2(3.0f, 4.0f));
}

} // namespace
