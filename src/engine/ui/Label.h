#pragma once
// Label: a rich-text label. It keeps its text with the tags; the parsed runs
// and their placement inside the rectangle are computed on demand and cached
// until the text, the style or the rectangle's size changes.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace engine {

class Label : public Graphic, public ILayoutElement {
public:
    Label() { AddWidgetKind(KindLabel); }
    const std::string& text() const { return m_Text; }
    void SetText(std::string_view value);

    float fontSize() const { return m_FontSize; }
    void SetFontSize(float value);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor value);
    bool wordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool value);
    bool bold() const { return m_Bold; }
    void SetBold(bool value);
    bool italic() const { return m_Italic; }
    void SetItalic(bool value);
    // Off: tags are shown as typed (input fields).
    bool richText() const { return m_RichText; }
    void SetRichText(bool value);

    // Auto-size picks the largest size in [fontSizeMin, fontSizeMax] at
    // which the text fits the rectangle.
    bool autoSize() const { return m_AutoSize; }
    void SetAutoSize(bool value);
    float fontSizeMin() const { return m_FontSizeMin; }
    void SetFontSizeMin(float value);
    float fontSizeMax() const { return m_FontSizeMax; }
    void SetFontSizeMax(float value);

    // Raised with the id of a <link=ID> the player clicked.
    Event<const std::string&> linkClicked;

    const RichText& parsed() const;
    // The text laid out in the current rectangle, at the font size in use.
    const TextLayout& layout() const;
    // The size after auto-size (fontSize() without it).
    float renderedFontSize() const { return layout().fontSize(); }
    // The link id under a canvas-space point, empty when there is none.
    std::string_view LinkAt(Vector2 canvasPoint) const;

    uint32_t handledEvents() const override;
    void OnPointerClick(const PointerEventData& data) override;

    // Layout: the text's unwrapped width and its height wrapped at the
    // current width.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    void OnEnable() override { MarkChanged(); }
    void OnDisable() override { MarkChanged(); }

private:
    void MarkChanged();
    TextLayoutSettings Settings(float width, float height) const;

    std::string m_Text;
    float m_FontSize = 36.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_WordWrap = true;
    bool m_Bold = false;
    bool m_Italic = false;
    bool m_RichText = true;
    bool m_AutoSize = false;
    float m_FontSizeMin = 18.0f;
    float m_FontSizeMax = 72.0f;

    // Caches, keyed by a version bumped on every change.
    uint32_t m_Version = 1;
    mutable uint32_t m_ParsedVersion = 0;
    mutable RichText m_Parsed;
    mutable uint32_t m_LayoutVersion = 0;
    mutable Vector2 m_LayoutSize{-1.0f, -1.0f};
    mutable const TextMeasurer* m_LayoutMeasurer = nullptr;
    mutable TextLayout m_Layout;
    mutable TextLayout m_Scratch;
    mutable uint32_t m_PreferredVersion = 0;
    mutable float m_PreferredWidth = 0.0f;
    mutable uint32_t m_PreferredHeightVersion = 0;
    mutable float m_PreferredHeightWidth = -1.0f;
    mutable float m_PreferredHeight = 0.0f;
};

}  // namespace engine
