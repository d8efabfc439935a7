#include "game/content/ContentError.h"
#include "game/content/ContentSet.h"
#include "managers/ManagerBaseDataSO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using game::AbilityType;
using game::ManagerBaseDataSO;

TEST(ManagerData, TheShippedDataReads) {
    const char* source = std::getenv("TICKS_SOURCE_DIR");
    if (source == nullptr) GTEST_SKIP() << "TICKS_SOURCE_DIR not set (run through ctest)";
    const ManagerBaseDataSO data = ManagerBaseDataSO::Load(std::filesystem::path(source) / "content");
    EXPECT_EQ(data.GemCostPerCardSlot, 100);
    EXPECT_GE(data.MaleManagerImages.size(), 2u);
    EXPECT_GE(data.FemaleManagerImages.size(), 2u);
    EXPECT_EQ(data.AbilityLevelPerStar.count(AbilityType::NONE), 0u);
}

} // namespace
