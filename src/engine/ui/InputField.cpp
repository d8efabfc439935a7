#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

#include <cstring>
#include <utility>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

int InputField::Length() const { return utf8::Count(m_Text); }

void InputField::Set(std::string_view value, bool notify) {
    std::string_view cut = value;
    if (m_CharacterLimit > 0) cut = value.substr(0, utf8::Offset(value, m_CharacterLimit));
    if (cut == m_Text) {
        UpdateLabel();
        return;
    }
    m_Text.assign(cut.data(), cut.size());
    if (m_Caret > Length()) m_Caret = Length();
    UpdateLabel();
    if (notify) onValueChanged.Fire(m_Text);
}

void InputField::SetCharacterLimit(int value) {
    // Text already longer stays as it is; only further typing is held back.
    m_CharacterLimit = value < 0 ? 0 : value;
}

void InputField::SetContentType(ContentType value) {
    m_ContentType = value;
    UpdateLabel();
}

void InputField::SetAsteriskChar(std::string value) {
    if (value.empty()) return;
    m_Asterisk = std::move(value);
    UpdateLabel();
}

Label* InputField::textComponent() const { return m_TextLife.expired() ? nullptr : m_TextComponent; }

void InputField::SetTextComponent(Label* label) {
    m_TextComponent = label;
    m_TextLife = label ? label->lifetime() : std::weak_ptr<void>();
    // Typed text is shown as typed, tags and all.
    if (label) label->SetRichText(false);
    UpdateLabel();
}

Graphic* InputField::placeholder() const { return m_PlaceholderLife.expired() ? nullptr : m_Placeholder; }

void InputField::SetPlaceholder(Graphic* graphic) {
    m_Placeholder = graphic;
    m_PlaceholderLife = graphic ? graphic->lifetime() : std::weak_ptr<void>();
    UpdateLabel();
}

std::string InputField::displayText() const {
    if (m_ContentType != ContentType::Password && m_ContentType != ContentType::Pin) return m_Text;
    std::string masked;
    const int n = Length();
    masked.reserve(static_cast<size_t>(n) * m_Asterisk.size());
    for (int i = 0; i < n; ++i) masked += m_Asterisk;
    return masked;
}

void InputField::UpdateLabel() {
    if (Label* label = textComponent()) label->SetText(displayText());
    if (Graphic* ph = placeholder()) ph->SetEnabled(m_Text.empty());
}

void InputField::SetCaretPosition(int value) {
    const int n = Length();
    m_Caret = value < 0 ? 0 : (value > n ? n : value);
}

bool InputField::Accepts(std::string_view cp, int at) const {
    if (cp.size() == 1 && (static_cast<unsigned char>(cp[0]) < 0x20 || cp[0] == 0x7F)) return false;
    const bool ascii = cp.size() == 1;
    const char c = cp[0];
    switch (m_ContentType) {
    case ContentType::Standard:
    case ContentType::Password:
        return true;
    case ContentType::Pin:
        return ascii && IsDigit(c);
    case ContentType::IntegerNumber:
        if (ascii && IsDigit(c)) return !(at == 0 && !m_Text.empty() && m_Text[0] == '-');
        return ascii && c == '-' && at == 0 && (m_Text.empty() || m_Text[0] != '-');
    case ContentType::DecimalNumber:
        if (ascii && IsDigit(c)) return !(at == 0 && !m_Text.empty() && m_Text[0] == '-');
        if (ascii && c == '-') return at == 0 && (m_Text.empty() || m_Text[0] != '-');
        return ascii && c == '.' && m_Text.find('.') == std::string::npos;
    case ContentType::Alphanumeric:
        return ascii && (IsDigit(c) || IsAsciiLetter(c));
    case ContentType::EmailAddress: {
        if (!ascii) return false;
        if (IsDigit(c) || IsAsciiLetter(c)) return true;
        if (std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr) return true;
        if (c == '@') return m_Text.find('@') == std::string::npos;
        if (c == '.') {
            const size_t off = utf8::Offset(m_Text, at);
            const char before = off > 0 ? m_Text[off - 1] : ' ';
            const char after = off < m_Text.size() ? m_Text[off] : ' ';
            return before != '.' && after != '.';
        }
        return false;
    }
    }
    return false;
}

void InputField::OnTextInput(std::string_view input) {
    if (!m_Focused || m_ReadOnly || !IsInteractable()) return;
    bool changed = false;
    for (size_t i = 0; i < input.size();) {
        const size_t n = utf8::CodePointLength(input, i);
        const std::string_view cp = input.substr(i, n);
        i += n;
        if (m_CharacterLimit > 0 && Length() >= m_CharacterLimit) break;
        if (!Accepts(cp, m_Caret)) continue;
        m_Text.insert(utf8::Offset(m_Text, m_Caret), cp);
        ++m_Caret;
        changed = true;
    }
    if (!changed) return;
    UpdateLabel();
    onValueChanged.Fire(m_Text);
}

void InputField::OnKey(UiKey key) {
    if (!m_Focused) return;
    const int n = Length();
    switch (key) {
    case UiKey::Left: SetCaretPosition(m_Caret - 1); return;
    case UiKey::Right: SetCaretPosition(m_Caret + 1); return;
    case UiKey::Home: m_Caret = 0; return;
    case UiKey::End: m_Caret = n; return;
    case UiKey::Enter: {
        DeactivateInputField();
        const std::string submitted = m_Text;
        onSubmit.Fire(submitted);
        return;
    }
    case UiKey::Escape: DeactivateInputField(); return;
    case UiKey::Tab: return;  // the event system moves the focus
    case UiKey::Backspace:
    case UiKey::Delete: {
        if (m_ReadOnly || !IsInteractable()) return;
        const int at = key == UiKey::Backspace ? m_Caret - 1 : m_Caret;
        if (at < 0 || at >= n) return;
        const size_t begin = utf8::Offset(m_Text, at);
        m_Text.erase(begin, utf8::CodePointLength(m_Text, begin));
        m_Caret = at;
        UpdateLabel();
        onValueChanged.Fire(m_Text);
        return;
    }
    }
}

void InputField::ActivateInputField() {
    if (m_Focused || !IsInteractable()) return;
    m_Focused = true;
    m_Caret = Length();
    if (!hasSelection()) EventSystem::current().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    m_Focused = false;
    const std::string ended = m_Text;  // a handler may change the text
    onEndEdit.Fire(ended);
}

uint32_t InputField::handledEvents() const {
    return Selectable::handledEvents() | UiPointerClick | UiKeyboard;
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
    const std::string current = m_Text;
    onSelect.Fire(current);
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
    const std::string current = m_Text;
    onDeselect.Fire(current);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    m_Focused = false;
    Selectable::OnDisable();
}

}  // namespace engine
