/*
 * Edits a UTF-8 string whose caret and limit are counted in code points, converted to byte offsets
 * only where the string is cut or changed. Typed or pasted input passes through Accepts one code
 * point at a time, while Set applies just the character limit. An edit refreshes the label before
 * onValueChanged fires, so handlers find the display up to date. Focus is tied to the event
 * system's selection: activating selects the object, and being selected or deselected activates or
 * deactivates the field.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Adds one code point to the running summary, so Accepts can judge an edit without rescanning the
// text. The code point must not be empty. "-1.5" ends with leadingMinus set, one dot, four
// characters and nonNumeric false.
void InputField::TextShape::Append(std::string_view cp) {
    const bool ascii = cp.size() == 1;
    const char c = cp[0];
    if (ascii && c == '-') {
        if (characters == 0) leadingMinus = true;
        else laterMinus = true;
    } else if (ascii && c == '.') {
        ++dots;
    } else if (!(ascii && IsDigit(c))) {
        nonNumeric = true;
    }
    if (ascii && c == '@') at = true;
    // first and the minus test above rely on characters still being the count before this code
    // point, so the increment comes last.
    first = characters == 0 ? c : first;
    last = cp.back();
    ++characters;
}

InputField::TextShape InputField::TextShape::Of(std::string_view text) {
    TextShape shape;
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8::CodePointLength(text, i);
        shape.Append(text.substr(i, n));
        i += n;
    }
    return shape;
}

int InputField::Length() const { return utf8::Count(m_Text); }

void InputField::Set(std::string_view value, bool notify) {
    std::string_view cut = value;
    // The limit is turned into a byte offset, so the cut falls between code points and never
    // inside one.
    if (m_CharacterLimit > 0) cut = value.substr(0, utf8::Offset(value, m_CharacterLimit));
    // Unchanged text fires no event, but the label is still brought in line.
    if (cut == m_Text) {
        UpdateLabel();
        return;
    }
    m_Text.assign(cut.data(), cut.size());
    // A shorter text may leave the caret past its end.
    if (m_Caret > Length()) m_Caret = Length();
    UpdateLabel();
    if (notify) onValueChanged.Fire(m_Text);
}

void InputField::SetCharacterLimit(int value) {
    // Text already longer stays as it is; only further typing is held back.
    m_CharacterLimit = value < 0 ? 0 : value;
}

// The existing text is not checked against the new type; the label is refreshed because masking
// may have changed.
void InputField::SetContentType(ContentType value) {
    m_ContentType = value;
    UpdateLabel();
}

void InputField::SetAsteriskChar(std::string value) {
    // An empty mask would make a filled password field look blank, so it is ignored.
    if (value.empty()) return;
    m_Asterisk = std::move(value);
    UpdateLabel();
}

// The raw pointer is used only while the label's lifetime token is alive, so a destroyed label
// reads as nullptr.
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

// Masks once per code point, not per byte, so three accented letters show three masks.
std::string InputField::displayText() const {
    if (m_ContentType != ContentType::Password && m_ContentType != ContentType::Pin) return m_Text;
    std::string masked;
    const int n = Length();
    masked.reserve(static_cast<size_t>(n) * m_Asterisk.size());
    for (int i = 0; i < n; ++i) masked += m_Asterisk;
    return masked;
}

// The placeholder shows exactly while the text is empty, whether or not the field has focus.
void InputField::UpdateLabel() {
    if (Label* label = textComponent()) label->SetText(displayText());
    if (Graphic* ph = placeholder()) ph->SetEnabled(m_Text.empty());
}

void InputField::SetCaretPosition(int value) {
    const int n = Length();
    m_Caret = value < 0 ? 0 : (value > n ? n : value);
}

// Decides whether cp may go between the text summarised by before and after. Only the number and
// email types look at the surroundings.
bool InputField::Accepts(std::string_view cp, const TextShape& before, const TextShape& after) const {
    // Only whole code points go in: a broken one would join with the text
    // beside it and move every caret position after it.
    if (!utf8::IsWhole(cp)) return false;
    // Refuses control characters, including tab, line breaks and DEL, for all content types.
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
    case ContentType::DecimalNumber: {
        // The whole text after the edit must read as a number being typed:
        // a '-' only first, at most one '.' (decimal only), digits otherwise.
        // "-", "." and "-." stay open on the way to "-.5".
        if (!ascii || !(IsDigit(c) || c == '-' || c == '.')) return false;
        // Text put in by Set may not be a number at all, such as "1-2"; typing digits into it is
        // then refused.
        if (before.nonNumeric || after.nonNumeric || before.laterMinus) return false;
        if (after.leadingMinus || after.laterMinus) return false;  // nothing goes in before a '-'
        if (c == '-' && before.characters > 0) return false;
        const int maxDots = m_ContentType == ContentType::DecimalNumber ? 1 : 0;
        // Typing '.' at the end of "1.5" counts 1 + 0 + 1 = 2 and is refused; for integers even
        // the first is too many.
        return before.dots + after.dots + (c == '.' ? 1 : 0) <= maxDots;
    }
    case ContentType::Alphanumeric:
        return ascii && (IsDigit(c) || IsAsciiLetter(c));
    case ContentType::EmailAddress: {
        if (!ascii) return false;
        if (IsDigit(c) || IsAsciiLetter(c)) return true;
        // strchr would also match the string's terminating zero, but the control character check
        // has already refused that.
        if (std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr) return true;
        if (c == '@') return !before.at && !after.at;
        if (c == '.') {
            // The space stands for "no neighbour", so a dot is allowed at either end of the text
            // and refused only beside another dot.
            const char previous = before.characters > 0 ? before.last : ' ';
            const char next = after.characters > 0 ? after.first : ' ';
            return previous != '.' && next != '.';
        }
        return false;
    }
    }
    return false;
}

void InputField::OnTextInput(std::string_view input) {
    if (!m_Focused || m_ReadOnly || !IsInteractable()) return;
    // One pass over the field and the input: a long paste is checked against
    // running summaries of the text on either side of the caret and goes in
    // with one insertion.
    const size_t at = utf8::Offset(m_Text, m_Caret);
    TextShape before = TextShape::Of(std::string_view(m_Text).substr(0, at));
    const TextShape after = TextShape::Of(std::string_view(m_Text).substr(at));
    // -1: no limit. Text set longer than the limit takes nothing more.
    int room = -1;
    // With a limit of 10, 4 characters before the caret and 3 after, room is 3. The loop stops at
    // 0, which the unlimited -1 never reaches.
    if (m_CharacterLimit > 0) room = std::max(0, m_CharacterLimit - before.characters - after.characters);
    std::string accepted;
    int count = 0;
    for (size_t i = 0; i < input.size() && room != 0;) {
        const size_t n = utf8::CodePointLength(input, i);
        const std::string_view cp = input.substr(i, n);
        i += n;
        // A refused code point is skipped and the rest still gets its chance: pasting "1.2.3" into
        // an empty decimal field gives "1.23".
        if (!Accepts(cp, before, after)) continue;
        accepted += cp;
        // The next code point must see this one as text before it, or two dots in one paste would
        // both pass.
        before.Append(cp);
        ++count;
        if (room > 0) --room;
    }
    if (count == 0) return;
    // The byte offset was taken before the loop and m_Text has not changed since, so it is still
    // valid.
    m_Text.insert(at, accepted);
    m_Caret += count;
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
        // Ends the edit first, so onEndEdit fires before onSubmit, and the copy below includes
        // whatever an onEndEdit handler changed.
        DeactivateInputField();
        const std::string submitted = m_Text;
        onSubmit.Fire(submitted);
        return;
    }
    // Keeps the typed text; only the focus ends.
    case UiKey::Escape: DeactivateInputField(); return;
    case UiKey::Tab: return;  // the event system moves the focus
    case UiKey::Backspace:
    case UiKey::Delete: {
        if (m_ReadOnly || !IsInteractable()) return;
        // Both keys become "erase the code point at this index": with the caret at 3, Backspace
        // erases index 2 and leaves the caret there, while Delete erases index 3 and the caret
        // stays.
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
    // Set before the selection call, so an OnSelect arriving from it finds the field focused and
    // its own activation returns at once.
    m_Focused = true;
    m_Caret = Length();
    if (!hasSelection()) EventSystem::current().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not fire
    // onEndEdit twice.
    m_Focused = false;
    const std::string ended = m_Text;  // a handler may change the text
    onEndEdit.Fire(ended);
}

uint32_t InputField::handledEvents() const {
    return Selectable::handledEvents() | UiPointerClick | UiKeyboard;
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

// onSelect fires even when activation was refused because the field is not interactable.
void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
    const std::string current = m_Text;
    onSelect.Fire(current);
}

void InputField::OnDeselect() {
    // Ending the edit first puts onEndEdit ahead of onDeselect.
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
    // Drops the focus directly, so disabling the field does not fire onEndEdit, and a deactivation
    // that follows finds nothing to end.
    m_Focused = false;
    Selectable::OnDisable();
}

}  // namespace engine
