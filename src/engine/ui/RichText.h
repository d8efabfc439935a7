#pragma once
// Rich-text markup of labels, parsed into styled runs for layout and drawing.
//
// Understood tags: <sprite=N> (attributes `tint` / `tint=1`), <color=#RGB>,
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, </color>, <b> </b>,
// <i> </i>, <size=N> <size=N%> </size>, <link=ID> </link>, <br>, and the
// line breaks "\n", "\r" and "\r\n" (one break). Anything else between angle
// brackets stays as literal text, so a typo shows up on screen instead of
// eating the rest of the label.

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Font sizes a label lays out, whatever its tags say. Labels show other
// players' names and server messages, so a size is never trusted: below one
// pixel nothing can be read and lines would pile up on one y; above four
// heights of the 960-unit reference canvas no glyph fits a screen, and line
// heights grow so large that adding a normal line to them no longer moves y.
inline constexpr float kMinFontSize = 1.0f;
inline constexpr float kMaxFontSize = 3840.0f;

inline float ClampFontSize(float size) {
    if (!(size >= kMinFontSize)) return kMinFontSize;  // NaN included
    return size < kMaxFontSize ? size : kMaxFontSize;
}

enum class RichRunKind : uint8_t { Text, Sprite, LineBreak };

struct RichRun {
    RichRunKind kind = RichRunKind::Text;
    uint32_t offset = 0;  // Text: byte range of the label's source text
    uint32_t length = 0;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool hasColor = false;  // false: the label's own colour applies
    bool bold = false;
    bool italic = false;
    float size = -1.0f;      // absolute font size from <size=N>, -1 when unset; at most kMaxFontSize
    float sizeScale = 1.0f;  // from <size=N%>, applies when size is unset; at most kMaxFontSize
    int sprite = -1;         // Sprite: index into the inline symbol sheet
    bool tint = false;       // Sprite: draw in the run's colour
    int link = -1;           // index into RichText::links(), -1 outside links

    // Always within [kMinFontSize, kMaxFontSize].
    float FontSize(float baseSize) const {
        return ClampFontSize(size >= 0.0f ? size : ClampFontSize(baseSize) * sizeScale);
    }
};

// Parse result. Runs refer to the kept copy of the source by offset, so the
// object can be copied and reused; Parse() keeps vector capacity, which makes
// reparsing a label every frame allocation-free once warmed up.
class RichText {
public:
    RichText() = default;
    explicit RichText(std::string_view source) { Parse(source); }

    void Parse(std::string_view source);
    // Takes the text as it stands: no tags, only line breaks split it.
    void ParsePlain(std::string_view source);

    const std::string& source() const { return m_Source; }
    const std::vector<RichRun>& runs() const { return m_Runs; }
    std::string_view Text(const RichRun& run) const {
        return std::string_view(m_Source).substr(run.offset, run.length);
    }
    size_t linkCount() const { return m_Links.size(); }
    std::string_view Link(int index) const;

    // The visible text: text runs joined, a line break as "\n", each sprite
    // as "<sprite=N>" left out (empty). For measuring and tests.
    std::string PlainText() const;

    // A colour value as accepted by <color=...>: "#RGB", "#RGBA", "#RRGGBB",
    // "#RRGGBBAA" or a name ("red", "orange", ...). False when malformed.
    static bool ParseColor(std::string_view value, Color& out);

private:
    struct Range {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Style {
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
        bool hasColor = false;
        int bold = 0;
        int italic = 0;
        float size = -1.0f;
        float sizeScale = 1.0f;
        int link = -1;
    };

    bool ApplyTag(std::string_view tag, Style& style);
    void AppendText(uint32_t offset, uint32_t length, const Style& style);
    void AppendRun(RichRunKind kind, const Style& style, int sprite, bool tint);

    std::string m_Source;
    std::vector<RichRun> m_Runs;
    std::vector<Range> m_Links;
    struct SavedColor {
        Color color;
        bool hasColor;
    };
    struct SavedSize {
        float size;
        float scale;
    };
    std::vector<SavedColor> m_ColorStack;
    std::vector<SavedSize> m_SizeStack;
};

}  // namespace engine
