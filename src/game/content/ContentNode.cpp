/*
 * Walks a parsed content document and turns its values into checked, typed ones. A node points at
 * its JSON value and its set, and carries its own copies of the file, path and entry texts, so it
 * must not outlive the document or the set. Lookups and array walks make child nodes with a longer
 * path; typed reads test the type, then the range, and leave through Fail when either is wrong. Id
 * and Reference also record what they read in the set.
 */
#include "game/content/ContentNode.h"

#include "game/content/ContentError.h"
#include "game/content/ContentSet.h"
#include "numbers/NumberErrors.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace game {

namespace {
// 17 significant digits tell any two doubles apart, so a value just past a limit is not shown
// rounded onto it. The price is that 0.1 prints as 0.10000000000000001.
std::string ShortText(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}
} // namespace

ContentNode::ContentNode(const nlohmann::ordered_json& value, ContentSet& set, std::string file, std::string path,
                         std::string entry)
    : value_(&value), set_(&set), file_(std::move(file)), path_(std::move(path)), entry_(std::move(entry)) {}

// Only the entry changes; the path stays, and Child hands the name on to members found below.
ContentNode ContentNode::Named(std::string entry) const {
    ContentNode copy = *this;
    copy.entry_ = std::move(entry);
    return copy;
}

ContentNode ContentNode::Child(const nlohmann::ordered_json& value, std::string path) const {
    return ContentNode(value, *set_, file_, std::move(path), entry_);
}

// Uses entry() rather than entry_, so an unnamed node is reported under its path.
void ContentNode::Fail(const std::string& detail) const { throw ContentError(file_, entry(), path_, detail); }

const char* ContentNode::TypeName() const { return value_->type_name(); }

// Answers false for a value that is not an object, where Find would fail.
bool ContentNode::Has(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

std::optional<ContentNode> ContentNode::Find(std::string_view key) const {
    if (!value_->is_object()) Fail(std::string("must be an object, not ") + TypeName());
    const auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    // The root's path is empty, so its members are named by the key alone; below that, "things[1]"
    // and "period" give "things[1].period".
    const std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return Child(*it, childPath);
}

ContentNode ContentNode::operator[](std::string_view key) const {
    std::optional<ContentNode> child = Find(key);
    // There is no child to blame, so the error carries the path of the object that lacks the
    // field.
    if (!child) Fail("the field '" + std::string(key) + "' is missing");
    return *child;
}

// Throws at the first unknown member in file order, so several misspelt fields surface one at a
// time.
void ContentNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    if (!value_->is_object()) Fail(std::string("must be an object, not ") + TypeName());
    for (const auto& member : value_->items()) {
        bool known = false;
        for (std::string_view key : keys) known = known || member.key() == key;
        if (!known) Fail("unknown field '" + member.key() + "'");
    }
}

std::vector<ContentNode> ContentNode::Elements() const {
    if (!value_->is_array()) Fail(std::string("must be an array, not ") + TypeName());
    std::vector<ContentNode> elements;
    elements.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        // The second element of "things" gets "things[1]"; arrays within arrays give "a[0][1]".
        std::string childPath = path_ + "[" + std::to_string(i) + "]";
        // Each element is an entry of its own until the reader names it.
        elements.emplace_back((*value_)[i], *set_, file_, childPath, std::string());
    }
    return elements;
}

std::string ContentNode::String() const {
    if (!value_->is_string()) Fail(std::string("must be text, not ") + TypeName());
    return value_->get<std::string>();
}

bool ContentNode::Bool() const {
    if (!value_->is_boolean()) Fail(std::string("must be true or false, not ") + TypeName());
    return value_->get<bool>();
}

void ContentNode::CheckRange(double value, Range range) const {
    // Must come first: NaN compares false with everything, so the NonNegative test below would let
    // it through.
    if (!std::isfinite(value)) Fail("must be a finite number, not " + ShortText(value));
    if (range == Range::Positive && !(value > 0.0)) Fail("must be greater than 0, not " + ShortText(value));
    if (range == Range::NonNegative && value < 0.0) Fail("must not be negative, not " + ShortText(value));
}

double ContentNode::Number(Range range) const {
    if (!value_->is_number()) Fail(std::string("must be a number, not ") + TypeName());
    // Whole numbers are accepted here too; beyond 2^53 they may be rounded to the nearest double.
    const double value = value_->get<double>();
    CheckRange(value, range);
    return value;
}

float ContentNode::Float(Range range) const {
    const double value = Number(range);
    // Tested before the cast, because narrowing a double outside float's range is undefined. 1e39
    // stops here; 1e-50 passes, narrows to 0 and is caught below when the range is Positive.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("is too large for this field: " + ShortText(value));
    const float narrowed = static_cast<float>(value);
    // A tiny positive period must not become 0 on the way.
    if (range == Range::Positive && !(narrowed > 0.0f)) Fail("is too small for this field: " + ShortText(value));
    return narrowed;
}

int ContentNode::Int(Range range) const {
    // Goes by how the number is written: 3.0 is stored as a floating-point number and refused,
    // although its value is whole.
    if (!value_->is_number_integer()) Fail(std::string("must be a whole number, not ") + TypeName());
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each is compared in its own 64-bit type before being narrowed. 2147483648 fails in the first
    // branch, -2147483649 in the second.
    if (value_->is_number_unsigned() ? value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                     : (value_->get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                        value_->get<std::int64_t>() < std::numeric_limits<int>::min()))
        Fail("is out of range for a whole number");
    const int value = value_->get<int>();
    CheckRange(value, range);
    return value;
}

numbers::BigDouble ContentNode::BigNumber(Range range) const {
    // Designers write big numbers as text ("1e400", "ee5"), never as JSON numbers.
    const std::string text = String();
    numbers::BigDouble value;
    try {
        // Standard exceptions from the number parser become content errors, so the designer still
        // gets the file and field. Fail does not return, so value is set whenever the code below
        // runs.
        value = numbers::BigDouble::fromStringNoCache(text);
    } catch (const std::exception&) {
        Fail("'" + text + "' is not a big number");
    }
    if (!value.IsFinite()) Fail("'" + text + "' is not a finite big number");
    if (range == Range::Positive && !(value > numbers::BigDouble(0.0))) Fail("'" + text + "' must be greater than 0");
    if (range == Range::NonNegative && value < numbers::BigDouble(0.0)) Fail("'" + text + "' must not be negative");
    return value;
}

Guid ContentNode::GuidValue() const {
    const std::string text = String();
    const std::optional<Guid> guid = Guid::TryParse(text);
    if (!guid) Fail("'" + text + "' is not a Guid");
    // Refused here, so neither an id nor a reference can be empty.
    if (guid->IsEmpty()) Fail("the empty Guid names nothing");
    return *guid;
}

// Not a plain getter: the id is declared in the set, so calling this twice for one node fails as a
// duplicate.
Guid ContentNode::Id() const {
    const Guid id = GuidValue();
    set_->DeclareId(id, *this);
    return id;
}

Guid ContentNode::Reference() const {
    const Guid id = GuidValue();
    // Only noted, because the entry it names may not have been read yet;
    // ContentSet::CheckReferences settles it.
    set_->NoteReference(id, *this);
    return id;
}

// Only an absent member yields the fallback; null or a wrong type still fails. The fallback itself
// is not checked against the range. The other Or readers work the same way.
double ContentNode::NumberOr(std::string_view key, double fallback, Range range) const {
    const std::optional<ContentNode> child = Find(key);
    return child ? child->Number(range) : fallback;
}

float ContentNode::FloatOr(std::string_view key, float fallback, Range range) const {
    const std::optional<ContentNode> child = Find(key);
    return child ? child->Float(range) : fallback;
}

bool ContentNode::BoolOr(std::string_view key, bool fallback) const {
    const std::optional<ContentNode> child = Find(key);
    return child ? child->Bool() : fallback;
}

std::string ContentNode::StringOr(std::string_view key, std::string fallback) const {
    const std::optional<ContentNode> child = Find(key);
    return child ? child->String() : std::move(fallback);
}

} // namespace game
