#pragma once
// Line breaking and placement of parsed rich text inside a label's rectangle.
//
// The same code serves the headless build (layout sizes, link hit tests) and
// the presenter (which installs a measurer backed by its real font and draws
// the pieces as placed), so both agree on where every word and link sits.
// Coordinates are relative to the top-left corner of the label's rectangle,
// y pointing down.

#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

#include <string_view>
#include <vector>

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of a piece of UTF-8 text drawn in one style.
    virtual float Advance(std::string_view utf8, float fontSize, bool bold, bool italic) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
    // Width of one inline symbol; symbols are square by default.
    virtual float SpriteAdvance(float fontSize) const { return fontSize; }
};

// Headless metrics: every code point is half the font size wide (bold a bit
// wider), lines are 1.2 font sizes high.
class FixedTextMeasurer final : public TextMeasurer {
public:
    float Advance(std::string_view utf8, float fontSize, bool bold, bool italic) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

// The measurer every label uses. The presenter installs its own; nullptr
// restores the headless one. Not owned.
const TextMeasurer& ActiveTextMeasurer();
void SetTextMeasurer(const TextMeasurer* measurer);

struct TextPiece {
    int run = -1;          // index into RichText::runs()
    uint32_t offset = 0;   // text pieces: byte range of the source
    uint32_t length = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float fontSize = 0.0f;
    int line = 0;
};

struct TextLine {
    float y = 0.0f;
    float height = 0.0f;
    float width = 0.0f;  // without trailing blanks
};

struct TextLayoutSettings {
    float fontSize = 36.0f;
    bool bold = false;    // the label's own style, combined with <b>/<i>
    bool italic = false;
    bool wordWrap = true;
    float width = 0.0f;   // the rectangle the text is aligned in
    float height = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class TextLayout {
public:
    // Lays out `text`. Without word wrap (or with a width of 0 or less) lines
    // break only at line breaks. Font sizes are held to [kMinFontSize,
    // kMaxFontSize]; a width or height that is not finite counts as 0.
    void Build(const RichText& text, const TextLayoutSettings& settings);

    const std::vector<TextPiece>& pieces() const { return m_Pieces; }
    const std::vector<TextLine>& lines() const { return m_Lines; }
    float width() const { return m_Width; }    // widest line
    float height() const { return m_Height; }  // all lines
    float fontSize() const { return m_FontSize; }

    // The piece under a point (label-local, y down), or nullptr.
    const TextPiece* PieceAt(float x, float y) const;

    // Largest size in [minSize, maxSize] at which the text fits the
    // rectangle of `settings`; minSize when nothing fits.
    static float FitFontSize(const RichText& text, TextLayoutSettings settings, float minSize, float maxSize,
                             TextLayout& scratch);

private:
    struct Fragment {
        int run;
        uint32_t offset;
        uint32_t length;
        float width;
        float fontSize;
    };

    void NewLine(bool softWrap);
    void CommitWord();
    void PlaceFragment(const Fragment& f);
    void PlaceSpace(int run, uint32_t offset, uint32_t length, float width, float fontSize);
    float Measure(const RichRun& run, std::string_view utf8, float fontSize) const;

    const RichText* m_Text = nullptr;
    TextLayoutSettings m_Settings;
    const TextMeasurer* m_Measurer = nullptr;
    std::vector<TextPiece> m_Pieces;
    std::vector<TextLine> m_Lines;
    std::vector<Fragment> m_Word;
    float m_WordWidth = 0.0f;
    float m_X = 0.0f;
    bool m_SoftLine = false;  // current line began at a wrap
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    float m_FontSize = 0.0f;
};

}  // namespace engine
