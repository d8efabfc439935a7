/*
 * Parses JSON text into an ordered document and reports a fault as a value. ParseJsonText drives
 * the library's event parser with a BoundedReader, which hands the events on to the library's own
 * builder, counts nesting on the way and records why it stopped. The caller gets either the
 * document or a fault, which Describe turns into words.
 */
#include "engine/storage/JsonText.h"

#include <utility>

namespace engine {

namespace {

using nlohmann::ordered_json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<ordered_json>;

// The library's document builder, with the depth counted and the first
// fault kept instead of thrown.
class BoundedReader {
public:
    // The builder writes into root by reference, so root must outlive the reader. The false tells
    // the builder not to throw.
    explicit BoundedReader(ordered_json& root)
        : builder_(root, false)
    {
    }

    JsonTextFault fault = JsonTextFault::None;
    std::size_t byte = 0;

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(ordered_json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(ordered_json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(ordered_json::number_float_t value, const ordered_json::string_t& text)
    {
        return builder_.number_float(value, text);
    }
    bool string(ordered_json::string_t& value) { return builder_.string(value); }
    bool binary(ordered_json::binary_t& value) { return builder_.binary(value); }
    bool key(ordered_json::string_t& name) { return builder_.key(name); }

    bool start_object(std::size_t size) { return Enter() && builder_.start_object(size); }
    bool start_array(std::size_t size) { return Enter() && builder_.start_array(size); }
    bool end_object()
    {
        --depth_;
        return builder_.end_object();
    }
    bool end_array()
    {
        --depth_;
        return builder_.end_array();
    }

    // The parser calls this for a fault in the text, and returning false ends the parse. For
    // [1e400] the id is 406; for [1,] it is another one, which becomes Syntax.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error)
    {
        // 406 is the one out-of-range error the parser raises: a number
        // that would be read as an infinity.
        fault = error.id == 406 ? JsonTextFault::NumberOutOfRange : JsonTextFault::Syntax;
        byte = position;
        return false;
    }

private:
    // Runs before the builder opens the container, so 128 open levels pass and the 129th stops the
    // parse with nothing built for it. No parse_error follows such a stop, so byte stays 0.
    bool Enter()
    {
        if (++depth_ <= kMaxJsonDepth)
            return true;
        fault = JsonTextFault::TooDeep;
        return false;
    }

    DomBuilder builder_;
    std::size_t depth_ = 0;
};

} // namespace

std::string JsonTextResult::Describe() const
{
    const std::string at = byte > 0 ? " (at byte " + std::to_string(byte) + ")" : std::string();
    switch (fault) {
    case JsonTextFault::None:
        return "is valid JSON";
    case JsonTextFault::Syntax:
        return "is not valid JSON" + at;
    case JsonTextFault::NumberOutOfRange:
        return "holds a number beyond the range of a double" + at;
    case JsonTextFault::TooDeep:
        return "is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return "is not valid JSON" + at;
}

JsonTextResult ParseJsonText(std::string_view text)
{
    JsonTextResult result;
    ordered_json root;
    BoundedReader reader(root);
    // Never throws for the text: the reader hears every fault. Whatever was
    // built up to a fault is dropped with root.
    if (ordered_json::sax_parse(text, &reader) && reader.fault == JsonTextFault::None) {
        result.value = std::move(root);
        return result;
    }
    // A parse that stopped without a recorded fault is reported as a syntax error, so a result
    // without a value does not claim None.
    result.fault = reader.fault == JsonTextFault::None ? JsonTextFault::Syntax : reader.fault;
    result.byte = reader.byte;
    return result;
}

} // namespace engine
