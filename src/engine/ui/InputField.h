#pragma once
// InputField: one line of text the player types. Selecting it (a press, Tab,
// or ActivateInputField) gives it the keyboard; Enter, Escape or selecting
// something else ends the edit and raises onEndEdit. Lengths and the caret
// count code points, so accented letters are one character each.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Label;

class InputField : public Selectable {
public:
    InputField() { AddWidgetKind(KindInputField); }
    enum class ContentType : uint8_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password, Pin };

    const std::string& text() const { return m_Text; }
    // Cut to characterLimit; raises onValueChanged when the text changes.
    void SetText(std::string_view value) { Set(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, false); }

    // 0 for no limit.
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int value);
    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType value);
    bool readOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool value) { m_ReadOnly = value; }
    // Shown for each character of a password or PIN.
    const std::string& asteriskChar() const { return m_Asterisk; }
    void SetAsteriskChar(std::string value);

    // The label that shows the text (masked for passwords) and the graphic
    // shown while the text is empty.
    Label* textComponent() const;
    void SetTextComponent(Label* label);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* graphic);
    // What the text label shows.
    std::string displayText() const;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;

    bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Code points before the caret.
    int caretPosition() const { return m_Caret; }
    void SetCaretPosition(int value);

    uint32_t handledEvents() const override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What a typed character is checked against: the text on one side of
    // it, summarised as it grows, so each character costs the same however
    // long the field or the paste is.
    struct TextShape {
        int characters = 0;
        bool leadingMinus = false;  // the first character is '-'
        bool laterMinus = false;    // a '-' after the first character
        bool nonNumeric = false;    // a character that is no digit, '-' or '.'
        int dots = 0;
        bool at = false;            // an '@'
        char first = 0;             // first and last byte
        char last = 0;

        void Append(std::string_view codePoint);
        static TextShape Of(std::string_view text);
    };

    void Set(std::string_view value, bool notify);
    bool Accepts(std::string_view codePoint, const TextShape& before, const TextShape& after) const;
    void UpdateLabel();
    int Length() const;

    std::string m_Text;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    bool m_ReadOnly = false;
    std::string m_Asterisk = "\xE2\x80\xA2";  // U+2022 bullet
    bool m_Focused = false;
    int m_Caret = 0;
    Label* m_TextComponent = nullptr;
    std::weak_ptr<void> m_TextLife;
    Graphic* m_Placeholder = nullptr;
    std::weak_ptr<void> m_PlaceholderLife;
};

}  // namespace engine
