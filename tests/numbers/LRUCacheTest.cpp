// The least-recently-used cache behind the cached parse.

#include "numbers/LRUCache.h"
#include "numbers/NumberErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace numbers::BreakEternity {
namespace {

using Cache = LRUCache<std::string, int>;

// Walks first -> last through next and checks the prev links on the way.
std::string Order(const Cache& cache) {
    // Keys are joined front to back with no separator, so the one-letter keys of these tests read
    // as a plain order: "cba" means c was used last.
    std::string keys;
    const ListNode<std::string, int>* previous = nullptr;
    for (const auto* node = cache.first; node != nullptr; node = node->next) {
        EXPECT_EQ(node->prev, previous) << "prev link of " << node->key;
        keys += node->key;
        previous = node;
    }
    // After the walk this is the final node reached, or null for an empty cache, so last must
    // agree with the end of the next chain.
    EXPECT_EQ(cache.last, previous);
    return keys;
}

TEST(LRUCache, NewNodesGoInFront) {
    Cache cache(3);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.first, nullptr);
    EXPECT_EQ(cache.last, nullptr);
    cache.set("a", 1);
    EXPECT_EQ(cache.first, cache.last);
    cache.set("b", 2);
    cache.set("c", 3);
    EXPECT_EQ(Order(cache), "cba");
    EXPECT_EQ(cache.Count(), 3);
}

TEST(LRUCache, GetMovesToFrontAndReturnsTheValue) {
    Cache cache(3);
    cache.set("a", 1);
    cache.set("b", 2);
    cache.set("c", 3);
    // b has neighbours on both sides, so unlinking it has to join c and a to each other.
    EXPECT_EQ(cache.get("b"), 2); // from the middle
    EXPECT_EQ(Order(cache), "bca");
    EXPECT_EQ(cache.get("a"), 1); // from the back
    EXPECT_EQ(Order(cache), "abc");
    EXPECT_EQ(cache.get("a"), 1); // already in front
    EXPECT_EQ(Order(cache), "abc");
}

TEST(LRUCache, CapacityTwoEvictsTheLeastRecentlyUsed) {
    Cache cache(2);
    cache.set("a", 1);
    cache.set("b", 2);
    // Reading a leaves b as the oldest entry, so c must push out b although a was stored first.
    EXPECT_EQ(cache.get("a"), 1);
    cache.set("c", 3);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_FALSE(cache.get("b").has_value());
    EXPECT_EQ(cache.get("a"), 1);
    EXPECT_EQ(cache.get("c"), 3);
    EXPECT_EQ(Order(cache), "ca");
}

TEST(LRUCache, CapacityOneKeepsTheNewest) {
    Cache cache(1);
    cache.set("a", 1);
    cache.set("b", 2);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(Order(cache), "b");
    EXPECT_FALSE(cache.get("a").has_value());
}

TEST(LRUCache, CapacityZeroStoresNothing) {
    Cache cache(0);
    cache.set("a", 1);
    cache.set("a", 1); // not even an existing-key error: nothing is there
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_FALSE(cache.get("a").has_value());
    EXPECT_EQ(cache.first, nullptr);
    EXPECT_EQ(cache.last, nullptr);
    // A capacity may be fractional; half an entry has no room for one.
    Cache fractional(0.5);
    fractional.set("a", 1);
    EXPECT_EQ(fractional.Count(), 0);
}

TEST(LRUCache, AMissChangesNothing) {
    Cache cache(3);
    cache.set("a", 1);
    cache.set("b", 2);
    EXPECT_FALSE(cache.get("z").has_value());
    EXPECT_EQ(Order(cache), "ba");
}

TEST(LRUCache, SetOfAnExistingKeyIsAnArgumentError) {
    Cache cache(3);
    cache.set("a", 1);
    try {
        cache.set("a", 2);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Cannot update existing keys in the cache");
    }
    // The refused set must leave the stored 1 in place.
    EXPECT_EQ(cache.get("a"), 1);
    EXPECT_EQ(cache.Count(), 1);
}

TEST(LRUCache, OutParameterGet) {
    Cache cache(2);
    cache.set("a", 7);
    int value = -1;
    EXPECT_TRUE(cache.get("a", value));
    EXPECT_EQ(value, 7);
    // Reset to a marker, so that a miss which wrote to the variable would show.
    value = -1;
    EXPECT_FALSE(cache.get("b", value));
    EXPECT_EQ(value, -1);
}

TEST(LRUCache, ClearEmptiesAndTheCacheStaysUsable) {
    Cache cache(2);
    cache.set("a", 1);
    cache.set("b", 2);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.first, nullptr);
    // The key a was stored before Clear, so this would throw if the key lookup still knew it.
    cache.set("a", 3);
    EXPECT_EQ(cache.get("a"), 3);
}

TEST(LRUCache, LongRunKeepsTheLinksAndTheBound) {
    Cache cache(5);
    for (int i = 0; i < 200; ++i) {
        cache.set(std::to_string(i), i);
        // The get hits at i = 0, 3 and 6 and reorders the list. At i = 9 it asks for 4, which was
        // pushed out at 8, and from there on it only misses.
        if (i % 3 == 0) {
            cache.get(std::to_string(i / 2));
        }
        ASSERT_LE(cache.Count(), 5);
    }
    // The returned order is ignored; the call is made for the link checks inside it.
    Order(cache);
    EXPECT_EQ(cache.get("199"), 199);
}

} // namespace
} // namespace numbers::BreakEternity
