#include "game/json/BigDoubleConverter.h"

#include "game/json/RecordCodec.h"
#include "numbers/format/NumberFormat.h"

#include <exception>
#include <string>

namespace game {

namespace {

BigDoubleConverter::LogSink& Sink() {
    static BigDoubleConverter::LogSink sink;
    return sink;
}

// The failure's own text rides in the stack-trace slot, so the message
// stays the fixed text the error log is searched by.
void Write(std::string_view message, std::string_view detail) {
    if (Sink())
        Sink()(message, detail, engine::LogType::Exception);
    else
        engine::Log::Exception(message, detail);
}

// What the record shows of a value whose text form failed: its raw fields.
std::string PlainText(const numbers::BigDouble& value) {
    return numbers::format::General(value.mag) + ";" + std::to_string(value.layerStorage);
}

} // namespace

nlohmann::ordered_json BigDoubleConverter::WriteJson(const numbers::BigDouble& value) {
    try {
        return value.ToString();
    } catch (const std::exception& error) {
        const std::string plain = PlainText(value);
        Write("BigDoubleConverter WriteJson Exception on " + plain, error.what());
        return plain;
    }
}

numbers::BigDouble BigDoubleConverter::ReadJson(const nlohmann::ordered_json& token) {
    if (!token.is_string()) {
        Write("BigDoubleConverter ReadJson Exception on " + JsonScalars::Show(token), "not a text");
        return numbers::BigDouble();
    }
    const std::string& text = token.get_ref<const std::string&>();
    try {
        return numbers::BigDouble::fromStringNoCache(text);
    } catch (const std::exception& error) {
        Write("BigDoubleConverter ReadJson Exception on " + JsonScalars::Show(token), error.what());
        return numbers::BigDouble();
    }
}

void BigDoubleConverter::SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void BigDoubleConverter::ResetForTests() { Sink() = nullptr; }

} // namespace game
