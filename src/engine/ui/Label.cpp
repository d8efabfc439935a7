/*
 * Setters store a value and bump a version, and nothing is recomputed until someone reads. Text
 * flows from parsed() into layout(), and from there into LinkAt() and the click handler; the
 * preferred sizes start from the same parsed runs but are measured separately. Each cache
 * remembers the version it was built for, so a new property that affects the look must go through
 * MarkChanged() or the readers keep returning old results.
 */
#include "engine/ui/Label.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Makes every cache stale at once without rebuilding any, so several setters in a row cost one
// parse at the next read. The layout is queued too, because a parent may size itself from this
// text.
void Label::MarkChanged() {
    ++m_Version;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Label::SetText(std::string_view value) {
    if (m_Text == value) return;
    m_Text.assign(value.data(), value.size());
    MarkChanged();
}

void Label::SetFontSize(float value) {
    // Written as a negated test so that NaN is rejected along with zero and negative sizes.
    if (!(value > 0.0f) || m_FontSize == value) return;
    m_FontSize = value;
    MarkChanged();
}

void Label::SetAlignment(TextAnchor value) {
    if (m_Alignment == value) return;
    m_Alignment = value;
    MarkChanged();
}

void Label::SetWordWrap(bool value) {
    if (m_WordWrap == value) return;
    m_WordWrap = value;
    MarkChanged();
}

void Label::SetBold(bool value) {
    if (m_Bold == value) return;
    m_Bold = value;
    MarkChanged();
}

void Label::SetItalic(bool value) {
    if (m_Italic == value) return;
    m_Italic = value;
    MarkChanged();
}

void Label::SetRichText(bool value) {
    if (m_RichText == value) return;
    m_RichText = value;
    MarkChanged();
}

void Label::SetAutoSize(bool value) {
    if (m_AutoSize == value) return;
    m_AutoSize = value;
    MarkChanged();
}

void Label::SetFontSizeMin(float value) {
    if (!(value > 0.0f) || m_FontSizeMin == value) return;
    m_FontSizeMin = value;
    MarkChanged();
}

void Label::SetFontSizeMax(float value) {
    if (!(value > 0.0f) || m_FontSizeMax == value) return;
    m_FontSizeMax = value;
    MarkChanged();
}

const RichText& Label::parsed() const {
    if (m_ParsedVersion != m_Version) {
        if (m_RichText) m_Parsed.Parse(m_Text);
        else m_Parsed.ParsePlain(m_Text);
        m_ParsedVersion = m_Version;
    }
    return m_Parsed;
}

TextLayoutSettings Label::Settings(float width, float height) const {
    TextLayoutSettings s;
    s.fontSize = m_FontSize;
    s.bold = m_Bold;
    s.italic = m_Italic;
    s.wordWrap = m_WordWrap;
    s.width = width;
    s.height = height;
    s.alignment = m_Alignment;
    return s;
}

// The rectangle's size and the active measurer can change without touching the version, so both
// are part of the cache key. Without a RectTransform the text is laid out in a zero size.
const TextLayout& Label::layout() const {
    const RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2{};
    const TextMeasurer* measurer = &ActiveTextMeasurer();
    if (m_LayoutVersion == m_Version && m_LayoutSize == size && m_LayoutMeasurer == measurer) return m_Layout;
    const RichText& text = parsed();
    TextLayoutSettings s = Settings(size.x, size.y);
    if (m_AutoSize) {
        // Keeps the range valid when the minimum exceeds the maximum: with 80 and 72, lo becomes
        // 72 and only that size is left.
        const float lo = m_FontSizeMin < m_FontSizeMax ? m_FontSizeMin : m_FontSizeMax;
        s.fontSize = TextLayout::FitFontSize(text, s, lo, m_FontSizeMax, m_Scratch);
    }
    m_Layout.Build(text, s);
    m_LayoutVersion = m_Version;
    m_LayoutSize = size;
    m_LayoutMeasurer = measurer;
    return m_Layout;
}

// Measured with wrapping off and no rectangle, so the result does not depend on the width the
// layout later assigns.
float Label::preferredWidth() const {
    if (m_PreferredVersion != m_Version) {
        TextLayoutSettings s = Settings(0.0f, 0.0f);
        s.wordWrap = false;
        // The fitted size depends on the rectangle, which the layout may derive from this very
        // value; asking for room at the largest size avoids that circle.
        if (m_AutoSize) s.fontSize = m_FontSizeMax;
        m_Scratch.Build(parsed(), s);
        m_PreferredWidth = m_Scratch.width();
        m_PreferredVersion = m_Version;
    }
    return m_PreferredWidth;
}

// Wrapping makes the height depend on the width, so the width is a second key: once a layout pass
// has settled a new width, the next call measures again even though the text is the same.
float Label::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    if (m_PreferredHeightVersion != m_Version || m_PreferredHeightWidth != width) {
        TextLayoutSettings s = Settings(width, 0.0f);
        if (m_AutoSize) s.fontSize = m_FontSizeMax;
        m_Scratch.Build(parsed(), s);
        m_PreferredHeight = m_Scratch.height();
        m_PreferredHeightVersion = m_Version;
        m_PreferredHeightWidth = width;
    }
    return m_PreferredHeight;
}

std::string_view Label::LinkAt(Vector2 canvasPoint) const {
    const RectTransform* rt = rectTransform();
    // Testing for links first spares text without any from building a layout just to answer a
    // pointer query.
    if (!rt || parsed().linkCount() == 0) return {};
    const Rect r = rt->canvasRect();
    // Pieces are placed relative to the rectangle's corner: a point at x 130 in a rectangle
    // starting at x 100 is looked up at 30.
    const TextPiece* piece = layout().PieceAt(canvasPoint.x - r.x, canvasPoint.y - r.y);
    if (!piece) return {};
    const RichRun& run = parsed().runs()[static_cast<size_t>(piece->run)];
    return parsed().Link(run.link);
}

uint32_t Label::handledEvents() const { return parsed().linkCount() > 0 ? UiPointerClick : UiEventNone; }

void Label::OnPointerClick(const PointerEventData& data) {
    const std::string_view id = LinkAt(data.position);
    if (id.empty()) return;
    const std::string copy(id);  // the handler may change this label's text
    linkClicked.Fire(copy);
}

}  // namespace engine
