#include "numbers/SerializedBigDouble.h"

#include "numbers/NumberLog.h"

namespace numbers {

void SerializedBigDouble::BeforeSerialize() { _textValue = ActualValue.ToString(); }

void SerializedBigDouble::AfterDeserialize() {
    try {
        ActualValue = BigDouble::fromStringNoCache(_textValue);
    } catch (...) {
        // One bad designer value must not stop the asset load: zero, and the
        // log says which text it was. ("big integer" is the game's wording.)
        LogError("Could not parse value '" + _textValue + "' into big integer. Set to zero");
        ActualValue = BigDouble::dZero;
    }
}

BigDouble SerializedBigDouble::round(int decimals) const { return BigDouble::round(ActualValue, decimals); }

} // namespace numbers
