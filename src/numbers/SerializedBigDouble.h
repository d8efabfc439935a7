#pragma once

// A designer-set big number: base costs, growth factors,
// production amounts and upgrade effects of the definitions. The asset files
// know texts, not BigDouble, so the value is held twice: `_textValue` is what
// the file stores, `ActualValue` what the game computes with. The asset loader
// calls AfterDeserialize once the text is in, and the writer calls
// BeforeSerialize before it writes the text out.

#include <string>

#include "numbers/BigDouble.h"

namespace numbers {

class SerializedBigDouble {
public:
    // A definition's field before its asset is read: zero until the loader
    // sets the text.
    SerializedBigDouble() : SerializedBigDouble(BigDouble::dZero) {}
    // The text stays "0" until BeforeSerialize writes the value's own text.
    explicit SerializedBigDouble(const BigDouble& rawValue) : ActualValue(rawValue) {}
    // Code defaults of the definitions: `SerializedBigDouble tickCost = 1;`.
    SerializedBigDouble(double rawValue) : ActualValue(rawValue) {} // NOLINT(google-explicit-constructor)

    // Before serialisation: the text form of ActualValue.
    void BeforeSerialize();
    // After deserialisation: ActualValue from the text. A text that does not
    // read as a number (FormatError, or anything else the parse raises) logs
    // an error and loads as zero.
    void AfterDeserialize();

    // BigDouble.round(ActualValue, decimals).
    BigDouble round(int decimals) const;

    // The stored form. The underscore stays: it is the persisted field's
    // name, and an underscore before a lower-case letter is fine in a class.
    std::string _textValue = "0";
    BigDouble ActualValue;

    // The only mixes the game uses; each works on ActualValue. Hidden
    // friends, so they are seen only when a SerializedBigDouble takes part:
    // as free functions, the conversion from double would make every
    // `ticks + 1.0` ambiguous wherever this header is included.
    friend BigDouble operator+(const SerializedBigDouble& left, const BigDouble& right) {
        return left.ActualValue + right;
    }
    friend BigDouble operator+(const BigDouble& left, const SerializedBigDouble& right) {
        return left + right.ActualValue;
    }
    friend BigDouble operator*(const SerializedBigDouble& left, const BigDouble& right) {
        return left.ActualValue * right;
    }
    friend bool operator>=(const BigDouble& left, const SerializedBigDouble& right) {
        return left >= right.ActualValue;
    }
    friend bool operator<=(const BigDouble& left, const SerializedBigDouble& right) {
        return left <= right.ActualValue;
    }
};

} // namespace numbers
