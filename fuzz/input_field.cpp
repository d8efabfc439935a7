// The input field as the player edits it: a field with its label on a
// canvas, focused, then a sequence of edits decoded from the input through
// the event system, as the presenter delivers them.
//
//   byte 0, 1   content type (mod 7), character limit (mod 13; 0: none)
//   then ops, the first byte mod 6 choosing:
//     0 n text    type n (mod 17) bytes
//     1 k         press key k (mod 9)
//     2 hi lo n   paste n (mod 9) bytes repeated (hi * 256 + lo + 1) times,
//       text      200,000 bytes at most
//     3 c         move the caret to c (a signed byte)
//     4           leave and re-enter the field
//     5           toggle read-only
// Read front to back, so seeds can be written by hand.
//
// After every edit: the caret lies within the text, the label shows the text
// (masked for passwords and PINs), typing never passes the character limit,
// a read-only field does not change, and the text keeps to its content type.

#include "FuzzSupport.h"
#include "QuietLog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using engine::InputField;
using ticks::fuzz::Check;

constexpr std::size_t kMaxPaste = 200'000;

bool Digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Deleting never breaks these rules, so whatever typing leaves must keep them.
bool KeepsContentType(InputField::ContentType type, std::string_view text) {
    using Type = InputField::ContentType;
    switch (type) {
    case Type::Standard:
    case Type::Password: return true;
    case Type::Pin: return Digits(text);
    case Type::IntegerNumber: return Digits(text.substr(!text.empty() && text[0] == '-' ? 1 : 0));
    case Type::DecimalNumber: {
        const std::string_view unsigned_ = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
        const std::size_t point = unsigned_.find('.');
        if (point == std::string_view::npos) return Digits(unsigned_);
        return Digits(unsigned_.substr(0, point)) && Digits(unsigned_.substr(point + 1));
    }
    case Type::Alphanumeric:
        return std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
    case Type::EmailAddress:
        return std::count(text.begin(), text.end(), '@') <= 1 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    }
    return false;
}

// The input's bytes front to back; past the end every read gives nothing.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    int Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Text(std::size_t n) {
        n = std::min(n, size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_) + at_, n);
        at_ += n;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void ResetStatics() {
    engine::Engine::Instance().Reset();
    engine::EventSystem::current().Reset();
    engine::LayoutRebuilder::Reset();
    engine::SetTextMeasurer(nullptr);
    ticks::fuzz::QuietLog();
}

engine::GameObject& Box(const char* name, engine::GameObject& parent) {
    engine::GameObject& o = engine::GameObject::CreateUI(name, &parent);
    auto& rt = dynamic_cast<engine::RectTransform&>(o.transform());
    rt.SetSizeDelta({300.0f, 50.0f});
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetStatics();
    Reader in(data, size);

    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& fieldObject = Box("Field", canvas);
    auto& field = fieldObject.AddComponent<InputField>();
    auto& label = Box("Text", fieldObject).AddComponent<engine::Label>();
    field.SetTextComponent(&label);

    const auto type = static_cast<InputField::ContentType>(in.Byte() % 7);
    const int limit = in.Byte() % 13;
    field.SetContentType(type);
    field.SetCharacterLimit(limit);
    field.ActivateInputField();
    engine::EventSystem& events = engine::EventSystem::current();

    while (!in.empty()) {
        const std::string before = field.text();
        const int lengthBefore = engine::utf8::Count(before);
        bool typed = false;
        switch (in.Byte() % 6) {
        case 0:
            events.TextInput(in.Text(static_cast<std::size_t>(in.Byte() % 17)));
            typed = true;
            break;
        case 1: events.KeyDown(static_cast<engine::UiKey>(in.Byte() % 9)); break;
        case 2: {
            const int high = in.Byte();
            const int count = high * 256 + in.Byte() + 1;
            const std::string piece = in.Text(static_cast<std::size_t>(in.Byte() % 9));
            std::string paste;
            for (int i = 0; i < count && paste.size() + piece.size() <= kMaxPaste; ++i) paste += piece;
            events.TextInput(paste);
            typed = true;
            break;
        }
        case 3: field.SetCaretPosition(static_cast<std::int8_t>(in.Byte())); break;
        case 4:
            field.DeactivateInputField();
            field.ActivateInputField();
            break;
        case 5: field.SetReadOnly(!field.readOnly()); break;
        }

        const std::string& text = field.text();
        const int length = engine::utf8::Count(text);
        Check(field.caretPosition() >= 0 && field.caretPosition() <= length, "the caret left the text");
        Check(label.text() == field.displayText(), "the label does not show the field's text");
        if (type == InputField::ContentType::Password || type == InputField::ContentType::Pin)
            Check(engine::utf8::Count(label.text()) == length * engine::utf8::Count(field.asteriskChar()),
                  "a masked text shows other than one mark per character");
        if (typed && limit > 0) Check(length <= std::max(limit, lengthBefore), "typing passed the character limit");
        if (field.readOnly()) Check(text == before, "a read-only field changed");
        Check(KeepsContentType(type, text), "the text breaks its content type");
    }
    return 0;
}
