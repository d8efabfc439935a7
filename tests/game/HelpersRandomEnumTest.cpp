/*
 * Checks random picks from an enum when some of its values are excluded. A scripted source
 * replaces the engine's for the length of each test: it answers with a chosen index and notes the
 * ranges asked for, so a result can be traced to its place among the values left.
 */
#include "engine/core/Random.h"
#include "game/helpers/RandomEnum.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Luck comes before Time although its value is higher, and 4 is missing, so declaration order,
// value and position in the sorted list all differ.
enum class Ability { NONE = 0, Speed = 1, Power = 2, Luck = 5, Time = 3 };

} // namespace

// Declared out of order on purpose: picks go by ascending integer value.
template <>
struct game::EnumValues<Ability> {
    // The specialization has to be visible before RandomEnum<Ability> is first used, and it cannot
    // stand in an unnamed namespace.
    static constexpr std::array values{Ability::Luck, Ability::NONE, Ability::Time, Ability::Speed, Ability::Power};
};

namespace {

using game::RandomEnum;

// Answers the scripted index and records the ranges asked for.
class ScriptedIndex final : public engine::IRandomSource {
public:
    int next = 0;
    std::vector<std::pair<int, int>> asked;
    int Range(int minInclusive, int maxExclusive) override {
        asked.emplace_back(minInclusive, maxExclusive);
        return next;
    }
    float Range(float minInclusive, float) override { return minInclusive; }
    float Value() override { return 0.0f; }
};

class HelpersRandomEnum : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::SetSource(source); }
    void TearDown() override { engine::Random::SetSource(nullptr); }
    // Shared with the engine, so a test can still set the next index and read the ranges after
    // handing the source over.
    std::shared_ptr<ScriptedIndex> source = std::make_shared<ScriptedIndex>();

    std::vector<Ability> PickEvery(const std::vector<Ability>& exclusions) {
        // One pick learns the size of the range, then each index is asked for.
        std::vector<Ability> picks;
        // Cleared first, so that entry 0 belongs to the pick that follows.
        source->asked.clear();
        source->next = 0;
        RandomEnum<Ability>::Get(exclusions);
        // The upper end of the range is exclusive and the lower end 0, so it equals the number of
        // candidates.
        const int left = source->asked.at(0).second;
        for (int i = 0; i < left; ++i) {
            source->next = i;
            picks.push_back(RandomEnum<Ability>::Get(exclusions));
        }
        return picks;
    }
};

TEST_F(HelpersRandomEnum, PicksAmongTheValuesLeftInAscendingOrder) {
    using A = Ability;
    struct Case {
        const char* name;
        std::vector<Ability> exclusions;
        std::vector<Ability> left;
    };
    const Case cases[] = {
        {"none excluded", {}, {A::NONE, A::Speed, A::Power, A::Time, A::Luck}},
        {"two excluded", {A::Power, A::NONE}, {A::Speed, A::Time, A::Luck}},
        {"repeated exclusion removes once", {A::Time, A::Time}, {A::NONE, A::Speed, A::Power, A::Luck}},
        {"foreign value", {static_cast<A>(42)}, {A::NONE, A::Speed, A::Power, A::Time, A::Luck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickEvery(c.exclusions), c.left);
        // The list holds the first pick and one more for each index, and all must ask for the same
        // range.
        for (const auto& range : source->asked) EXPECT_EQ(range, std::make_pair(0, static_cast<int>(c.left.size())));
    }
}

TEST_F(HelpersRandomEnum, ArrayListAndPlainForms) {
    // Index 1 stays fixed while the candidates shrink: in NONE, Speed, Power, Time, Luck it is
    // Speed, without Speed it is Power, and without NONE and Speed it is Time.
    source->next = 1;
    EXPECT_EQ(RandomEnum<Ability>::Get(), Ability::Speed);
    const std::array<Ability, 1> array{Ability::Speed};
    EXPECT_EQ(RandomEnum<Ability>::Get(std::span<const Ability>(array)), Ability::Power);
    EXPECT_EQ(RandomEnum<Ability>::Get({Ability::NONE, Ability::Speed}), Ability::Time);
}

TEST_F(HelpersRandomEnum, EverythingExcludedIsAnError) {
    EXPECT_THROW(RandomEnum<Ability>::Get({Ability::NONE, Ability::Speed, Ability::Power, Ability::Time, Ability::Luck}),
                 std::logic_error);
    // The error must come before the draw, so no empty range is ever asked for.
    EXPECT_TRUE(source->asked.empty());
}

} // namespace
