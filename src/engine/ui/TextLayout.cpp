/*
 * Turns the runs of a parsed rich text into positioned pieces on lines. Build collects fragments
 * in m_Word until a blank, a line break or the end of the text closes the word; CommitWord then
 * places it on the current line, wraps it or splits it. m_X is the pen position on the last entry
 * of m_Lines, so the placing helpers rely on Build having pushed a first line. Vertical positions
 * and alignment come in a final pass, once all line sizes are known. FitFontSize searches for a
 * size by running Build repeatedly.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kWrapSlack = 0.001f;  // float noise must not push a word to the next line

const FixedTextMeasurer kFixedMeasurer;
// Never null: SetTextMeasurer swaps nullptr for the fixed measurer, so ActiveTextMeasurer can
// dereference it unchecked. Only the address is kept, so an installed measurer must outlive its
// use.
const TextMeasurer* g_Measurer = &kFixedMeasurer;

using utf8::CodePointLength;

size_t CountCodePoints(std::string_view s) { return static_cast<size_t>(utf8::Count(s)); }

}  // namespace

float FixedTextMeasurer::Advance(std::string_view utf8, float fontSize, bool bold, bool /*italic*/) const {
    // Three code points at size 20 advance 3 * 20 * 0.5 = 30, or 33 in bold.
    return static_cast<float>(CountCodePoints(utf8)) * fontSize * (bold ? 0.55f : 0.5f);
}

const TextMeasurer& ActiveTextMeasurer() { return *g_Measurer; }
void SetTextMeasurer(const TextMeasurer* measurer) { g_Measurer = measurer ? measurer : &kFixedMeasurer; }

float TextLayout::Measure(const RichRun& run, std::string_view utf8, float fontSize) const {
    return m_Measurer->Advance(utf8, fontSize, run.bold || m_Settings.bold, run.italic || m_Settings.italic);
}

void TextLayout::NewLine(bool softWrap) {
    const TextLine& last = m_Lines.back();
    // The new entry is computed from `last` before push_back can reallocate the vector; `last` may
    // dangle afterwards. The y stored here is provisional, as Build sets it again.
    m_Lines.push_back({last.y + last.height, 0.0f, 0.0f});
    m_X = 0.0f;
    m_SoftLine = softWrap;
}

void TextLayout::PlaceFragment(const Fragment& f) {
    TextPiece piece;
    piece.run = f.run;
    piece.offset = f.offset;
    piece.length = f.length;
    piece.x = m_X;
    piece.width = f.width;
    piece.height = m_Measurer->LineHeight(f.fontSize);
    piece.fontSize = f.fontSize;
    // An index rather than a pointer, because m_Lines reallocates as it grows.
    piece.line = static_cast<int>(m_Lines.size()) - 1;
    m_Pieces.push_back(piece);
    m_X += f.width;
    TextLine& line = m_Lines.back();
    line.width = m_X;
    line.height = std::max(line.height, piece.height);
}

void TextLayout::PlaceSpace(int run, uint32_t offset, uint32_t length, float width, float fontSize) {
    if (m_SoftLine && m_X == 0.0f) return;  // blanks that caused a wrap vanish at the line start
    TextPiece piece;
    piece.run = run;
    piece.offset = offset;
    piece.length = length;
    piece.x = m_X;
    piece.width = width;
    piece.height = m_Measurer->LineHeight(fontSize);
    piece.fontSize = fontSize;
    piece.line = static_cast<int>(m_Lines.size()) - 1;
    m_Pieces.push_back(piece);
    m_X += width;
    // Blanks raise the line's height but leave its width alone, so trailing blanks don't shift
    // centred or right-aligned text. A blank between words still counts, because the next fragment
    // sets the width to m_X.
    m_Lines.back().height = std::max(m_Lines.back().height, piece.height);
}

void TextLayout::CommitWord() {
    if (m_Word.empty()) return;
    const bool wrap = m_Settings.wordWrap && m_Settings.width > 0.0f;
    // Infinity turns wrapping off without a separate path: no comparison below can then ask for a
    // new line or a split.
    const float maxWidth = wrap ? m_Settings.width + kWrapSlack : std::numeric_limits<float>::infinity();
    // At a width of 100 with the pen at 70, a word 40 wide moves down (110 > 100.001) and one 30
    // wide stays. The m_X test keeps a word already at the line start from leaving an empty line
    // above it.
    if (m_X > 0.0f && m_X + m_WordWidth > maxWidth) NewLine(true);
    if (m_WordWidth <= maxWidth) {
        for (const Fragment& f : m_Word) PlaceFragment(f);
    } else {
        // A word longer than a line breaks between characters.
        const auto& runs = m_Text->runs();
        const std::string_view source(m_Text->source());
        for (const Fragment& f : m_Word) {
            const RichRun& run = runs[static_cast<size_t>(f.run)];
            // A sprite has no characters to split, so it moves as a whole, even when it is wider
            // than the line.
            if (run.kind != RichRunKind::Text) {
                if (m_X > 0.0f && m_X + f.width > maxWidth) NewLine(true);
                PlaceFragment(f);
                continue;
            }
            const std::string_view text = source.substr(f.offset, f.length);
            for (size_t i = 0; i < text.size();) {
                const size_t n = CodePointLength(text, i);
                const float w = Measure(run, text.substr(i, n), f.fontSize);
                // The m_X test lets each line take at least one character, however narrow the
                // rectangle.
                if (m_X > 0.0f && m_X + w > maxWidth) NewLine(true);
                TextPiece* last = m_Pieces.empty() ? nullptr : &m_Pieces.back();
                const uint32_t offset = f.offset + static_cast<uint32_t>(i);
                // Growing the last piece gives one piece per line instead of one per character: at
                // width 25, "abcdef" with 10 per character becomes "ab", "cd" and "ef". The line
                // height needs no update, since the piece already raised it at this font size.
                if (last && last->run == f.run && last->line == static_cast<int>(m_Lines.size()) - 1 &&
                    last->offset + last->length == offset) {
                    last->length += static_cast<uint32_t>(n);
                    last->width += w;
                    m_X += w;
                    m_Lines.back().width = m_X;
                } else {
                    PlaceFragment({f.run, offset, static_cast<uint32_t>(n), w, f.fontSize});
                }
                i += n;
            }
        }
    }
    m_Word.clear();
    m_WordWidth = 0.0f;
}

void TextLayout::Build(const RichText& text, const TextLayoutSettings& requested) {
    // Whatever a label or its rectangle holds, every place comes out finite.
    TextLayoutSettings settings = requested;
    settings.fontSize = ClampFontSize(settings.fontSize);
    if (!std::isfinite(settings.width)) settings.width = 0.0f;
    if (!std::isfinite(settings.height)) settings.height = 0.0f;
    // Kept for CommitWord, which goes back to the runs and the source when it splits a word.
    m_Text = &text;
    m_Settings = settings;
    m_Measurer = &ActiveTextMeasurer();
    m_Pieces.clear();
    m_Lines.clear();
    m_Word.clear();
    m_WordWidth = 0.0f;
    m_X = 0.0f;
    m_SoftLine = false;
    m_FontSize = settings.fontSize;
    m_Lines.push_back({0.0f, 0.0f, 0.0f});

    const auto& runs = text.runs();
    const std::string_view source(text.source());
    for (size_t r = 0; r < runs.size(); ++r) {
        const RichRun& run = runs[r];
        const float size = run.FontSize(settings.fontSize);
        const int index = static_cast<int>(r);
        switch (run.kind) {
        case RichRunKind::LineBreak:
            CommitWord();
            // A blank line ended by a break gets its height here, from the break's own font size;
            // the fallback after the loop serves a last line with nothing on it.
            m_Lines.back().height = std::max(m_Lines.back().height, m_Measurer->LineHeight(size));
            NewLine(false);
            break;
        case RichRunKind::Sprite: {
            const float w = m_Measurer->SpriteAdvance(size);
            // A sprite joins the pending word, so text touching it wraps along with it. It has no
            // source bytes, hence the zero range.
            m_Word.push_back({index, 0, 0, w, size});
            m_WordWidth += w;
            break;
        }
        case RichRunKind::Text: {
            const std::string_view s = source.substr(run.offset, run.length);
            size_t i = 0;
            // Cuts the run into alternating stretches of blanks and non-blanks. The end of a run
            // doesn't commit the word, so one styled in parts, such as "un<b>do</b>", still wraps
            // as a unit. Comparing bytes is enough, since no byte of a multi-byte UTF-8 sequence
            // equals a space or a tab.
            while (i < s.size()) {
                const bool blank = s[i] == ' ' || s[i] == '\t';
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t') == blank) ++j;
                const std::string_view part = s.substr(i, j - i);
                const float w = Measure(run, part, size);
                const uint32_t offset = run.offset + static_cast<uint32_t>(i);
                if (blank) {
                    CommitWord();
                    PlaceSpace(index, offset, static_cast<uint32_t>(part.size()), w, size);
                } else {
                    m_Word.push_back({index, offset, static_cast<uint32_t>(part.size()), w, size});
                    m_WordWidth += w;
                }
                i = j;
            }
            break;
        }
        }
    }
    // The last word has no blank or break after it to commit it.
    CommitWord();

    // Lines without any piece (empty text, blank lines) keep the label's height.
    const float emptyHeight = m_Measurer->LineHeight(settings.fontSize);
    float y = 0.0f;
    m_Width = 0.0f;
    for (TextLine& line : m_Lines) {
        if (line.height <= 0.0f) line.height = emptyHeight;
        line.y = y;
        y += line.height;
        m_Width = std::max(m_Width, line.width);
    }
    m_Height = y;

    const float fx = AlignmentFraction(settings.alignment, 0);
    const float fy = AlignmentFraction(settings.alignment, 1);
    // Text 40 high centred in a rectangle 100 high moves down by 60 * 0.5 = 30. Text taller than
    // the rectangle gives a negative shift, so when centred it overflows equally above and below.
    const float dy = (settings.height - m_Height) * fy;
    for (TextPiece& piece : m_Pieces) {
        const TextLine& line = m_Lines[static_cast<size_t>(piece.line)];
        // Smaller pieces sit on the bottom of their line, near the baseline.
        piece.y = line.y + line.height - piece.height + dy;
        piece.x += (settings.width - line.width) * fx;
    }
    // Must follow the piece loop, which adds dy to the unshifted line.y itself; moving the lines
    // first would count dy twice.
    for (TextLine& line : m_Lines) line.y += dy;
}

// The right and bottom edges are exclusive, so a point on the border between two neighbours
// belongs to the later one only. Blanks are pieces too and can be returned.
const TextPiece* TextLayout::PieceAt(float x, float y) const {
    for (const TextPiece& piece : m_Pieces)
        if (x >= piece.x && x < piece.x + piece.width && y >= piece.y && y < piece.y + piece.height) return &piece;
    return nullptr;
}

float TextLayout::FitFontSize(const RichText& text, TextLayoutSettings settings, float minSize, float maxSize,
                              TextLayout& scratch) {
    // Written as a negation so that a NaN bound also ends here.
    if (!(maxSize > minSize)) return minSize;
    const auto fits = [&](float size) {
        settings.fontSize = size;
        scratch.Build(text, settings);
        return scratch.height() <= settings.height + kWrapSlack && scratch.width() <= settings.width + kWrapSlack;
    };
    if (fits(maxSize)) return maxSize;
    if (!fits(minSize)) return minSize;
    // From here on lo is a size that fits and hi one that doesn't; each step halves the gap and
    // keeps that true. A range of 10 to 50 drops below 0.01 after 12 steps.
    float lo = minSize;
    float hi = maxSize;
    for (int i = 0; i < 14 && hi - lo > 0.01f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    // The last trial may have been a size that failed, so `scratch` doesn't necessarily hold the
    // layout for the returned size.
    return lo;
}

}  // namespace engine
