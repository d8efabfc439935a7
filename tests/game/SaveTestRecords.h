/*
 * Builds one SaveFileModel by value for save tests: a default record whose fields are overwritten
 * with values that a careless writer or reader would change, such as signed zeros, subnormals and
 * 64-bit extremes. The buyer Guids serve both as map keys and as the later selections, so the
 * record refers to entries it really holds. The Bits overloads expose the raw pattern of a
 * floating value, which lets a comparison tell apart values that == treats as equal.
 */
#pragma once

// A save record with something unusual in every corner: non-finite and blank
// big numbers, a layer word with its top bits set, odd floats, times of every
// kind, and entries in both maps.

#include "game/save/SaveFileModel.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace save_test {

using numbers::BigDouble;

inline const game::Guid kBuyerA = game::Guid::Parse("0123abcd-4567-89ef-0123-456789abcdef");
inline const game::Guid kBuyerB = game::Guid::Parse("ffffffff-ffff-ffff-ffff-ffffffffffff");
inline const game::Guid kItem = game::Guid::Parse("a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90");

// NaN differs from itself under ==, while 0.0 equals -0.0, so exact checks need the pattern: the
// double -0.0 gives 0x8000000000000000 and 0.0 gives 0. memcpy reads it without breaking the
// aliasing rules, as a pointer cast would.
inline std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// 2024-03-05T07:08:09.1234567 as ticks.
inline constexpr std::int64_t kSomeTicks = 638452192891234567;

inline game::SaveFileModel OddRecord() {
    game::SaveFileModel record;
    // The last two bytes are one character in UTF-8, so byte count and character count differ.
    // They end the literal, since a hex escape would absorb any hex digits after it.
    record.Version = "0.1.0 \xC3\xA9";
    record.LastTimePlayed = {kSomeTicks, game::DateTimeKind::Utc};
    record.DateStarted = {game::DateTime::MaxTicks, game::DateTimeKind::Unspecified};
    record.TotalTimePlayed = 0.1f;
    record.AskedToCreateAccount = true;
    game::ConsentModel consent;
    consent.ConsentFinished = true;
    consent.FireBaseConsent = true;
    consent.ConsentDescription = "We ask \"twice\"\n";
    consent.ConsentFooter = "";
    record.Consent = consent;
    record.SoundVolume = std::numeric_limits<float>::max();
    record.MusicVolume = std::numeric_limits<float>::denorm_min();
    record.KeepScreenAwake = true;
    record.HideParticles = true;
    record.TutorialModel.TutorialFinished = true;
    record.AdDataModel.TimeForRandomAd = -0.0f;
    record.AdDataModel.NextTimeToShowDailyReward = {kSomeTicks + 1, game::DateTimeKind::Local};
    record.AdDataModel.SelectedAdType = game::InGameAdType::TimeSkip;
    // This is the double just above 0.3, and it takes 17 significant digits to write it so that it
    // reads back unchanged.
    record.FirebaseData.TimesDelayed = 0.30000000000000004;
    record.FirebaseData.RemoteConfig_SkipTutorial = true;
    record.PlayerDailyReward.CurrentDay = -7;
    // The lowest 64-bit value has no positive counterpart, so code that negates before printing
    // digits would overflow.
    record.PlayerDailyReward.NextCheckTime = std::numeric_limits<std::int64_t>::min();
    record.AutoPlaySet = true;
    record.Resources.Gems = 1.7976931348623157e308;
    record.Resources.Gold = -4.9e-324;
    record.Resources.Ticks = BigDouble::dNaN;
    record.Resources.Gears = BigDouble::dInf;
    record.Resources.EnhancementOrb = BigDouble::Raw(-std::numeric_limits<double>::infinity(), 0);

    game::AutoBuyerModel a;
    a.Level = BigDouble::Raw(1.2345678901234567, 0xFFFF'FFFF'FFFF'FFFFull); // every bit of the word
    a.PowerLevel = BigDouble(); // blank
    a.MultiLevel = BigDouble::Raw(-0.0, std::uint64_t{1} << 62);
    a.GearLevel = BigDouble::PositiveInfinity;
    a.EnhancementPowerCostLevel = BigDouble::NegativeInfinity;
    a.PrestigLevel = BigDouble::Raw(5e-324, 0x8000'0000'0000'0001ull);
    a.EnhancementGearUpgradeCost = BigDouble(123456789.123);
    a.AutomateAutobuyGearLevelBuyLevel = BigDouble::dNumberMax;
    a.AutomateAutobuyPowerLevelBuyEnabled = false;
    record.AutoBuyers[kBuyerA] = a;
    record.AutoBuyers[kBuyerB] = game::AutoBuyerModel{};

    record.PrestigeModel.TimesPrestiged = BigDouble(3.0);
    record.PrestigeModel.PrestigeGearUpgradeCostLevel = BigDouble::Raw(7.5, 0xC000'0000'0000'0002ull);
    record.LastSelectedAutoBuyer = kBuyerA;
    record.PercentBuying = game::BuyAmountPercent::TwentyFive;
    // 2 shifted by 62 sets bit 63 alone, so with the 3 the word is 0x8000000000000003.
    record.Stats.TotalTicksEver = BigDouble::Raw(1e300, (std::uint64_t{2} << 62) | 3);
    game::OwnedItemModel item;
    item.AmountOwned = BigDouble(2.5);
    item.ItemLevel = game::ItemLevel::Gold;
    item.TimeLeft = 1.0f / 3.0f;
    record.ItemDataModel.ItemsOwned[kItem] = item;
    record.ItemDataModel.ItemsBoughtEver = 42.0;
    record.ItemDataModel.SelectedAutoBuyer = kBuyerB;
    record.ItemDataModel.HalfPriceBought = true;
    record.ItemDataModel.NeverBoughtItem = false;
    record.ExchangeModel.GemsBought = 1e-300;
    record.ShowBetaNotice = false;
    return record;
}

} // namespace save_test
