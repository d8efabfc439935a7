// SerializedBigDouble, the designer-set big number.

#include "numbers/SerializedBigDouble.h"

#include "numbers/BigDouble.h"
#include "numbers/NumberLog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace numbers {
namespace {

// Captures the number library's error log for one test.
class SerializedBigDoubleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        SetErrorSink([this](std::string_view message) { errors.emplace_back(message); });
    }
    void TearDown() override { SetErrorSink({}); }

    // Plays the part of a deserializer: the text field is filled first, then the hook turns it
    // into the value. Parse errors land in errors, in call order.
    SerializedBigDouble Loaded(const std::string& text) {
        SerializedBigDouble value;
        value._textValue = text;
        value.AfterDeserialize();
        return value;
    }

    std::vector<std::string> errors;
};

// Constructing from a number leaves the text at "0"; it does not mirror the value until
// BeforeSerialize runs.
TEST_F(SerializedBigDoubleTest, ConstructionKeepsTheTextAtZero) {
    const SerializedBigDouble fromBig(BigDouble(1e30));
    EXPECT_EQ(fromBig._textValue, "0");
    EXPECT_TRUE(fromBig.ActualValue.eq(BigDouble(1e30)));
    const SerializedBigDouble fromDouble = 2.5; // the definitions' code defaults
    EXPECT_EQ(fromDouble._textValue, "0");
    EXPECT_TRUE(fromDouble.ActualValue.eq(BigDouble(2.5)));
    const SerializedBigDouble blank;
    EXPECT_TRUE(blank.ActualValue.eq(BigDouble::dZero));
}

TEST_F(SerializedBigDoubleTest, TextLoadsAsItsValue) {
    EXPECT_TRUE(Loaded("1e5").ActualValue.eq(BigDouble(100000.0)));
    // The two leading e's become layer 2 over magnitude 20, with sign 1.
    EXPECT_TRUE(Loaded("ee20").ActualValue.eq(BigDouble::FC_NN(1, 2, 20)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SerializedBigDoubleTest, LettersLoadAsZeroWithOneLoggedError) {
    const SerializedBigDouble value = Loaded("abc");
    EXPECT_TRUE(value.ActualValue.eq(BigDouble::dZero));
    // Stops here unless there is exactly one entry, so that errors[0] exists.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Could not parse value 'abc' into big integer. Set to zero");
}

TEST_F(SerializedBigDoubleTest, ArithmeticFailuresAndNanInsideTheParseAlsoLoadAsZero) {
    // neither escapes as an arithmetic error nor loads as NaN.
    EXPECT_TRUE(Loaded("1e0e3").ActualValue.eq(BigDouble::dZero));
    EXPECT_TRUE(Loaded("-8^0.5").ActualValue.eq(BigDouble::dZero));
    EXPECT_TRUE(Loaded("NaN").ActualValue.eq(BigDouble::dZero));
    // One entry per load, three in all, shows that the NaN text is reported too and not just
    // zeroed.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Could not parse value '1e0e3' into big integer. Set to zero");
    EXPECT_EQ(errors[1], "Could not parse value '-8^0.5' into big integer. Set to zero");
}

TEST_F(SerializedBigDoubleTest, StoredAndLoadedBackEqual) {
    SerializedBigDouble value = 2.5;
    value.BeforeSerialize();
    EXPECT_EQ(value._textValue, "2.5");
    SerializedBigDouble reloaded;
    // Only the text is carried over, so the reloaded value can come from nowhere else.
    reloaded._textValue = value._textValue;
    reloaded.AfterDeserialize();
    EXPECT_TRUE(reloaded.ActualValue.eq(BigDouble(2.5)));

    SerializedBigDouble tower(BigDouble::FC_NN(-1, 7, 16));
    tower.BeforeSerialize();
    // Sign -1, layer 7 and magnitude 16 are written with the layer count in brackets instead of
    // seven e's; loading that text must give the same number.
    EXPECT_EQ(tower._textValue, "-(e^7)16");
    EXPECT_TRUE(Loaded(tower._textValue).ActualValue.eq(tower.ActualValue));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SerializedBigDoubleTest, RoundHalvesToEven) {
    // Two halves are needed: rounding up would give 3 and 4, rounding down 2 and 3. Only ties to
    // even give 2 and 4.
    const SerializedBigDouble value = 2.5;
    EXPECT_TRUE(value.round(0).eq(BigDouble(2.0)));
    const SerializedBigDouble other = 3.5;
    EXPECT_TRUE(other.round(0).eq(BigDouble(4.0)));
}

TEST_F(SerializedBigDoubleTest, OperatorsWorkOnTheActualValue) {
    const SerializedBigDouble cost = 10.0;
    const BigDouble five(5.0);
    EXPECT_TRUE((cost + five).eq(BigDouble(15.0)));
    // Both operand orders are tried, since the wrapper can stand on either side.
    EXPECT_TRUE((five + cost).eq(BigDouble(15.0)));
    EXPECT_TRUE((cost * five).eq(BigDouble(50.0)));
    EXPECT_TRUE(BigDouble(10.0) >= cost);
    // The false cases catch swapped operands: 5 >= 10 and 11 <= 10 would both hold if the sides
    // were exchanged.
    EXPECT_FALSE(five >= cost);
    EXPECT_TRUE(five <= cost);
    EXPECT_FALSE(BigDouble(11.0) <= cost);
    // Plain BigDouble arithmetic with doubles is not disturbed by the
    // conversion from double.
    EXPECT_TRUE((five + 1.0).eq(BigDouble(6.0)));
    EXPECT_TRUE(five >= 1.0);
}

} // namespace
} // namespace numbers
