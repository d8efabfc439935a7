/*
 * Turns marked-up text into a flat list of runs (text, sprites and line breaks), each with the
 * style in force at its place. Parse() copies the source and scans it once, flushing pending text
 * before a tag or line break and passing the tag's body to ApplyTag(). That either changes the
 * style, appends a run, or refuses, and then the tag remains as visible text. Text runs and links
 * are stored as offsets into m_Source, so they belong to that copy, and both parsers clear the old
 * lists first. ParsePlain() splits at line breaks and takes everything else literally.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Longest tag we look for a '>' in; beyond it the '<' is plain text.
constexpr size_t kMaxTagLength = 128;
// A larger index makes ApplyTag() refuse the sprite tag, which then shows as text.
constexpr int kMaxSpriteIndex = 1 << 16;

// Folds ASCII letters only and ignores the locale, so the bytes of UTF-8 sequences pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Takes off one matching pair of quotes. Blanks inside the quotes survive, and an unmatched
    // quote stays part of the value.
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        s = s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole string must be used, so "12px" fails, and so do "inf" and "nan", which from_chars
    // would accept. On failure `out` may already be written.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // A number too large for int fails through `ec` instead of wrapping.
    return ec == std::errc() && ptr == end;
}

// Bytes of the line break at `i`: "\r\n" is one break, a lone "\r" or "\n"
// another; 0 when none starts there.
size_t LineBreakLength(std::string_view s, size_t i) {
    if (s[i] == '\n') return 1;
    if (s[i] != '\r') return 0;
    return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
}

// Splits "name=value" (value may be empty) at the first '='; the name ends at
// '=' or at the first blank, whichever comes first.
void SplitTag(std::string_view tag, std::string_view& name, std::string_view& value, bool& hasValue) {
    size_t end = 0;
    while (end < tag.size() && tag[end] != '=' && tag[end] != ' ') ++end;
    name = tag.substr(0, end);
    hasValue = end < tag.size() && tag[end] == '=';
    // "color=red" yields the value "red". "sprite index=3" stops at the blank, so it has no main
    // value and `value` holds " index=3" with the blank still in front.
    value = hasValue ? tag.substr(end + 1) : tag.substr(end);
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        int digits[8];
        // Checked before the loop so that it cannot write past digits[8]; the count also decides
        // between short and long form.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (size_t i = 0; i < hex.size(); ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) return false;
        }
        // Alpha stays at 1 when only three or six digits are given.
        float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (hex.size() <= 4) {
            // Multiplying by 17 doubles the digit as in CSS: 8 becomes 0x88 = 136, and f becomes
            // 255.
            for (size_t i = 0; i < hex.size(); ++i) channel[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                channel[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        out = Color{channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNamed[] = {
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"orange", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1.0f}},
    };
    for (const Named& named : kNamed) {
        if (EqualsNoCase(value, named.name)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::string_view RichText::Link(int index) const {
    // Runs outside a link carry -1, which gives an empty view here. The view returned points into
    // m_Source and lasts until the next parse.
    if (index < 0 || static_cast<size_t>(index) >= m_Links.size()) return {};
    const Range& r = m_Links[static_cast<size_t>(index)];
    return std::string_view(m_Source).substr(r.offset, r.length);
}

std::string RichText::PlainText() const {
    std::string out;
    // Sprites leave nothing behind, and any kind of source line break comes out as a single '\n'.
    for (const RichRun& run : m_Runs) {
        if (run.kind == RichRunKind::Text) out += Text(run);
        else if (run.kind == RichRunKind::LineBreak) out += '\n';
    }
    return out;
}

void RichText::AppendRun(RichRunKind kind, const Style& style, int sprite, bool tint) {
    RichRun run;
    run.kind = kind;
    run.color = style.color;
    run.hasColor = style.hasColor;
    // The nesting depth shrinks to a flag; a run only needs to know whether the style is on.
    run.bold = style.bold > 0;
    run.italic = style.italic > 0;
    run.size = style.size;
    run.sizeScale = style.sizeScale;
    run.sprite = sprite;
    run.tint = tint;
    run.link = style.link;
    m_Runs.push_back(run);
}

void RichText::AppendText(uint32_t offset, uint32_t length, const Style& style) {
    // Neighbouring tags flush empty stretches, which must not become runs.
    if (length == 0) return;
    if (!m_Runs.empty()) {
        RichRun& last = m_Runs.back();
        // Text kept literal (an unknown tag) continues the run before it.
        if (last.kind == RichRunKind::Text && last.offset + last.length == offset &&
            last.hasColor == style.hasColor && last.color == style.color && last.bold == (style.bold > 0) &&
            last.italic == (style.italic > 0) && last.size == style.size && last.sizeScale == style.sizeScale &&
            last.link == style.link) {
            // For "a<x>b" the first flush makes a run of "a"; the refused tag leaves "<x>b"
            // pending at offset 1, and that grows the same run to length 5.
            last.length += length;
            return;
        }
    }
    AppendRun(RichRunKind::Text, style, -1, false);
    m_Runs.back().offset = offset;
    m_Runs.back().length = length;
}

bool RichText::ApplyTag(std::string_view tag, Style& style) {
    // Each refusal comes before any change to the style, the stacks or the runs, so the caller can
    // keep the tag as text without undoing anything.
    std::string_view name, value;
    bool hasValue = false;
    SplitTag(tag, name, value, hasValue);

    if (!hasValue && !Trim(value).empty()) {
        // Attributes without a main value: only <sprite index=N ...> is ours.
        if (!EqualsNoCase(name, "sprite")) return false;
    }
    if (!hasValue && Trim(value).empty()) {
        // Depth is counted, so in "<b><b>x</b>y</b>" the y is still bold. A surplus closing tag is
        // swallowed and doesn't push the count below zero.
        if (EqualsNoCase(name, "b")) { ++style.bold; return true; }
        if (EqualsNoCase(name, "/b")) { if (style.bold > 0) --style.bold; return true; }
        if (EqualsNoCase(name, "i")) { ++style.italic; return true; }
        if (EqualsNoCase(name, "/i")) { if (style.italic > 0) --style.italic; return true; }
        if (EqualsNoCase(name, "br") || EqualsNoCase(name, "br/")) {
            AppendRun(RichRunKind::LineBreak, style, -1, false);
            return true;
        }
        if (EqualsNoCase(name, "/color")) {
            // With nothing to restore, the closing tag is still consumed and stays out of the
            // text.
            if (!m_ColorStack.empty()) {
                style.color = m_ColorStack.back().color;
                style.hasColor = m_ColorStack.back().hasColor;
                m_ColorStack.pop_back();
            }
            return true;
        }
        if (EqualsNoCase(name, "/size")) {
            if (!m_SizeStack.empty()) {
                style.size = m_SizeStack.back().size;
                style.sizeScale = m_SizeStack.back().scale;
                m_SizeStack.pop_back();
            }
            return true;
        }
        // Links don't nest: closing one returns to no link, not to an outer one.
        if (EqualsNoCase(name, "/link")) { style.link = -1; return true; }
        return false;
    }

    if (EqualsNoCase(name, "color")) {
        Color c;
        if (!ParseColor(value, c)) return false;
        // Saved only after the value has parsed, so a refused tag adds nothing to the stack. The
        // matching close brings back the outer colour, including whether there was one.
        m_ColorStack.push_back({style.color, style.hasColor});
        style.color = c;
        style.hasColor = true;
        return true;
    }
    if (EqualsNoCase(name, "size")) {
        std::string_view v = Unquote(value);
        const bool percent = !v.empty() && v.back() == '%';
        if (percent) v.remove_suffix(1);
        float number = 0.0f;
        if (!ParseFloat(v, number) || number < 0.0f) return false;
        // Kept within what layout draws (kMaxFontSize), so that a scale times
        // any base size stays finite.
        m_SizeStack.push_back({style.size, style.sizeScale});
        // An absolute size of 20 gives size 20 and scale 1; "50%" gives size -1 and scale 0.5. A
        // nested percentage replaces the outer scale instead of multiplying it.
        style.size = percent ? -1.0f : std::min(number, kMaxFontSize);
        style.sizeScale = percent ? std::min(number / 100.0f, kMaxFontSize) : 1.0f;
        return true;
    }
    if (EqualsNoCase(name, "link")) {
        const std::string_view id = Unquote(value);
        style.link = static_cast<int>(m_Links.size());
        // `id` is a narrowed view of m_Source, so the pointer difference is its offset. This holds
        // only while tags are cut from that copy and not from the caller's string.
        m_Links.push_back({static_cast<uint32_t>(id.data() - m_Source.data()), static_cast<uint32_t>(id.size())});
        return true;
    }
    if (EqualsNoCase(name, "sprite")) {
        // <sprite=N attr...> or <sprite index=N attr...>
        std::string_view rest = hasValue ? value : Trim(value);
        int index = -1;
        bool tint = false;
        // In "<sprite=3 tint>" the first item is the bare index; in "<sprite index=3 tint>" every
        // item is an attribute.
        bool first = hasValue;
        while (!rest.empty()) {
            rest = Trim(rest);
            if (rest.empty()) break;
            size_t end = rest.find(' ');
            const std::string_view item = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
            if (first) {
                if (!ParseInt(Unquote(item), index)) return false;
                first = false;
                continue;
            }
            std::string_view attr, attrValue;
            bool attrHasValue = false;
            SplitTag(item, attr, attrValue, attrHasValue);
            if (EqualsNoCase(attr, "index") && attrHasValue) {
                if (!ParseInt(Unquote(attrValue), index)) return false;
            } else if (EqualsNoCase(attr, "tint")) {
                // "tint" alone switches it on, "tint=0" switches it off.
                int flag = 1;
                if (attrHasValue && !ParseInt(Unquote(attrValue), flag)) return false;
                tint = flag != 0;
            } else {
                return false;
            }
        }
        // The index is still -1 if none was given, so "<sprite tint>" is refused here.
        if (index < 0 || index > kMaxSpriteIndex) return false;
        AppendRun(RichRunKind::Sprite, style, index, tint);
        return true;
    }
    return false;
}

void RichText::ParsePlain(std::string_view source) {
    m_Source.assign(source.data(), source.size());
    m_Runs.clear();
    m_Links.clear();
    const Style style;
    size_t start = 0;
    for (size_t i = 0; i < m_Source.size();) {
        const size_t breakLength = LineBreakLength(m_Source, i);
        if (breakLength == 0) {
            ++i;
            continue;
        }
        // For "a\r\nb" this appends "a" at offset 0, then the break, and the next text starts at
        // 3, past both bytes.
        AppendText(static_cast<uint32_t>(start), static_cast<uint32_t>(i - start), style);
        AppendRun(RichRunKind::LineBreak, style, -1, false);
        i += breakLength;
        start = i;
    }
    AppendText(static_cast<uint32_t>(start), static_cast<uint32_t>(m_Source.size() - start), style);
}

void RichText::Parse(std::string_view source) {
    m_Source.assign(source.data(), source.size());
    m_Runs.clear();
    m_Links.clear();
    m_ColorStack.clear();
    m_SizeStack.clear();

    Style style;
    // Taken after the copy is made; m_Source must not change during the scan, or this view and the
    // tags cut from it would dangle.
    const std::string_view src(m_Source);
    const size_t n = src.size();
    size_t textStart = 0;
    size_t i = 0;
    // Appends the pending text but leaves textStart alone; callers move it themselves.
    auto flush = [&](size_t end) {
        AppendText(static_cast<uint32_t>(textStart), static_cast<uint32_t>(end - textStart), style);
    };
    while (i < n) {
        if (const size_t breakLength = LineBreakLength(src, i)) {
            flush(i);
            AppendRun(RichRunKind::LineBreak, style, -1, false);
            i += breakLength;
            textStart = i;
            continue;
        }
        if (src[i] != '<') {
            ++i;
            continue;
        }
        size_t close = std::string_view::npos;
        // The limit also bounds the work on text full of stray '<' characters, since each one
        // looks ahead only this far.
        for (size_t j = i + 1; j < n && j - i <= kMaxTagLength; ++j) {
            if (src[j] == '>') { close = j; break; }
            // A tag never spans lines: the break must reach the loop above.
            if (src[j] == '<' || LineBreakLength(src, j) > 0) break;
        }
        if (close == std::string_view::npos || close == i + 1) {
            // Stepping a single byte lets a following '<' open a tag: in "<<b>" the first is text
            // and the second starts the bold.
            ++i;  // a lone or empty '<' is text
            continue;
        }
        // Must come before ApplyTag(), so that the text in front keeps the old style and precedes
        // any run the tag appends.
        flush(i);
        textStart = i;
        // An accepted tag is skipped. A refused one leaves textStart at its '<', so its characters
        // go out with the next flush.
        if (ApplyTag(src.substr(i + 1, close - i - 1), style)) textStart = close + 1;
        i = close + 1;
    }
    // Text after the last tag or break is still pending. Tags left open need no closing, as their
    // style simply ends with the source.
    flush(n);
}

}  // namespace engine
