// Rich-text markup: runs for every tag, malformed markup, and line layout.

#include "UiFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace engine;
using ticks::test::UiFixture;

// Parses markup strings, lays some of them out, and compares the results with expected values,
// mostly kept in tables. Describe flattens the parsed runs into one string, with Hex writing the
// colours, so a single comparison checks text, style and order together. The layout tests pass a
// parsed RichText and its settings to TextLayout::Build, then read back lines, pieces and sizes.
// The label tests use the fixture's objects and pointer events instead, so they also cover link
// clicks and size fitting. Expected widths rest on the headless measurer, where a character is
// half the font size wide.
std::string Hex(const Color& c) {
    char buf[16];
    // Rounding lets a byte survive its trip through a float: 0x80 is held as about 0.50196, and a
    // product just under 128 would print as 7F if it were truncated.
    const auto b = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// One word per run: 'text', [sprite], / for a break; then its style.
std::string Describe(const RichText& text) {
    std::string out;
    for (const RichRun& run : text.runs()) {
        // The blank goes before a run, not after it, so the result has no trailing blank to repeat
        // in the expected strings.
        if (!out.empty()) out += ' ';
        switch (run.kind) {
        case RichRunKind::Text:
            out += '\'';
            out += text.Text(run);
            out += '\'';
            break;
        case RichRunKind::Sprite:
            out += '[';
            out += std::to_string(run.sprite);
            out += run.tint ? "]t" : "]";
            break;
        // The continue skips the style part below, so a break inside bold text is still a bare
        // slash: "<b>a\r\n</b>b" gives 'a'b / 'b'.
        case RichRunKind::LineBreak: out += "/"; continue;
        }
        if (run.hasColor) out += Hex(run.color);
        if (run.bold) out += "b";
        if (run.italic) out += "i";
        // A size of zero or more is absolute and wins over the scale; a negative one means that
        // none was set. So <size=20> prints s=20, while <size=50%> has a scale of 0.5 and prints
        // s=50%.
        if (run.size >= 0.0f) {
            out += "s=";
            out += std::to_string(static_cast<int>(run.size));
        } else if (run.sizeScale != 1.0f) {
            out += "s=";
            out += std::to_string(static_cast<int>(run.sizeScale * 100.0f));
            out += '%';
        }
        // The run holds an index, negative outside a link, and the RichText turns it into the id.
        if (run.link >= 0) {
            out += "l=";
            out += text.Link(run.link);
        }
    }
    return out;
}

// A row of the two markup tables: the input, and what Describe must return for its runs.
struct Case {
    const char* input;
    const char* runs;
};

// A style tag makes no run itself but splits the text around it. A closing tag brings back the
// enclosing style, so nested colours go red, blue, red. The rows also fix that names ignore case,
// quotes are stripped, #0F0 widens to 00FF00 and a missing alpha becomes FF.
TEST(UiRichText, RunsForEveryTag) {
    const Case cases[] = {
        {"Plain", "'Plain'"},
        {"10 <sprite=6>", "'10 ' [6]"},
        {"<sprite=3 tint>x<sprite=4 tint=1><sprite=5 tint=0><sprite index=11>", "[3]t 'x' [4]t [5] [11]"},
        {"You have <color=orange>12</color> ticks", "'You have ' '12'#FF8000FF ' ticks'"},
        {"<color=#FF000080>a</color><color=#0F0>b", "'a'#FF000080 'b'#00FF00FF"},
        {"<color=red>a<color=\"blue\">b</color>c</color>d", "'a'#FF0000FF 'b'#0000FFFF 'c'#FF0000FF 'd'"},
        {"<b>bold <i>both</i></b> none", "'bold 'b 'both'bi ' none'"},
        {"<size=20>big</size><size=50%>half</size>", "'big's=20 'half's=50%"},
        {"<link=terms>Terms</link> apply", "'Terms'l=terms ' apply'"},
        {"<link=\"a b\"><sprite=8></link>", "[8]l=a b"},
        {"a<br>b\nc\r\nd", "'a' / 'b' / 'c' / 'd'"},
        {"<COLOR=RED>x</Color>", "'x'#FF0000FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(RichText(c.input)), c.runs) << c.input;
    }
}

// A tag that is not understood stays in the text with its brackets, but a known closing tag with
// nothing open disappears. Hence "<color=nope>x</color>" keeps its opening tag and loses its
// closing one. In "<<b>>" the first bracket is text, <b> is a tag, and the last bracket is bold
// text.
TEST(UiRichText, MalformedMarkupStaysText) {
    const std::string longTag = "<" + std::string(200, 'a') + ">";
    const Case cases[] = {
        {"a < b", "'a < b'"},
        {"<unknown>x", "'<unknown>x'"},
        {"<color=nope>x</color>", "'<color=nope>x'"},
        {"<color=#12345>x", "'<color=#12345>x'"},
        {"<b", "'<b'"},
        {"x<>y", "'x<>y'"},
        {"<sprite=>", "'<sprite=>'"},
        {"<sprite=-1>", "'<sprite=-1>'"},
        {"<sprite=abc>", "'<sprite=abc>'"},
        {"<sprite=2 glow>", "'<sprite=2 glow>'"},
        {"<size=abc>t", "'<size=abc>t'"},
        {"<size=-3>t", "'<size=-3>t'"},
        {"<size=inf>t", "'<size=inf>t'"},
        {"<size=nan%>t", "'<size=nan%>t'"},
        {"<size=1e39>t", "'<size=1e39>t'"},  // beyond a float
        {"<<b>>", "'<' '>'b"},
        {"</i></b></size></link></color>z", "'z'"},
        {"a<b\nc>d", "'a<b' / 'c>d'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(RichText(c.input)), c.runs) << c.input;
    }
    // A '<' without a '>' near enough is text.
    const RichText longText(longTag);
    // The size is asserted, not just expected, because the next line indexes the first run.
    ASSERT_EQ(longText.runs().size(), 1u);
    EXPECT_EQ(longText.Text(longText.runs()[0]), longTag);
}

// Cutting the string at each byte leaves tags open at every point and also splits the two-byte
// character C3 A9, so the parser and the layout both meet half a character.
TEST(UiRichText, EveryPrefixOfTrickyMarkupParses) {
    const std::string tricky =
        "<color=#FF00FF80><b>A<i><size=150%>\xC3\xA9</size></i></b></color><sprite=7 tint><link=x>y<br></link><<>";
    for (size_t n = 0; n <= tricky.size(); ++n) {
        const RichText text(tricky.substr(0, n));
        for (const RichRun& run : text.runs()) {
            // Offsets and lengths count bytes, and a run may not reach past the n bytes that were
            // given. The cast makes the sum a size_t.
            ASSERT_LE(static_cast<size_t>(run.offset) + run.length, n);
        }
        // Nothing is asserted about this layout; the point is that Build copes with whatever the
        // cut left behind.
        TextLayout layout;
        layout.Build(text, TextLayoutSettings{});
    }
    // Plain text drops tags and sprites and turns a break into a newline, so the blank before the
    // sprite stays.
    EXPECT_EQ(RichText("<b>Hi</b> <sprite=1><br>there").PlainText(), "Hi \nthere");
    RichText plain;
    plain.ParsePlain("<b>as typed</b>\nline");
    EXPECT_EQ(Describe(plain), "'<b>as typed</b>' / 'line'");
}

TEST(UiRichText, LineBreaksAreTheSameInEveryForm) {
    // Both strings are in Describe's form, one for the markup parse and one for ParsePlain. The
    // line count holds for both. Only \r\n counts as a single break, so "\n\r" is two, and a break
    // at the end opens one more empty line: "a\r\rb\r" has four.
    struct BreakCase {
        const char* input;
        const char* rich;
        const char* plain;
        size_t lines;
    };
    const BreakCase cases[] = {
        {"a\rb", "'a' / 'b'", "'a' / 'b'", 2},
        {"a\r\nb", "'a' / 'b'", "'a' / 'b'", 2},
        {"a\n\rb", "'a' / / 'b'", "'a' / / 'b'", 3},
        {"a\r\rb\r", "'a' / / 'b' /", "'a' / / 'b' /", 4},
        // A break inside what looks like a tag ends it: the break stays a break.
        {"<x\ry>z", "'<x' / 'y>z'", "'<x' / 'y>z'", 2},
        {"<color=red\r\n>q", "'<color=red' / '>q'", "'<color=red' / '>q'", 2},
        {"<b>a\r\n</b>b", "'a'b / 'b'", "'<b>a' / '</b>b'", 2},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.input);
        const RichText rich(c.input);
        EXPECT_EQ(Describe(rich), c.rich);
        RichText plain;
        plain.ParsePlain(c.input);
        EXPECT_EQ(Describe(plain), c.plain);
        // The cast gives both pointers the same type; with one const and one not, the type of the
        // braced list could not be deduced.
        for (const RichText* text : {&rich, static_cast<const RichText*>(&plain)}) {
            for (const RichRun& run : text->runs())
                EXPECT_EQ(text->Text(run).find_first_of("\r\n"), std::string_view::npos);
            TextLayout layout;
            layout.Build(*text, TextLayoutSettings{});
            EXPECT_EQ(layout.lines().size(), c.lines);
        }
    }
}

TEST(UiRichText, SizesStayWithinWhatAScreenDraws) {
    // The parser accepts these sizes and FontSize limits them. For 200000% the scale is 2000, and
    // 2000 * 36 = 72000 ends at the maximum, while 50% gives 18. A number too big for a float,
    // such as 1e39, is not a size tag at all.
    struct SizeCase {
        const char* input;
        float fontSize;  // of the run, on a base of 36
    };
    const SizeCase cases[] = {
        {"<size=3.4e38>x", kMaxFontSize},
        {"<size=1e11%>x", kMaxFontSize},
        {"<size=200000%>x", kMaxFontSize},  // the scale alone is fine, times the base it is not
        {"<size=0>x", kMinFontSize},
        {"<size=0%>x", kMinFontSize},
        {"<size=1e-30>x", kMinFontSize},
        {"<size=50%>x", 18.0f},
        {"<size=3840>x", 3840.0f},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.input);
        const RichText text(c.input);
        ASSERT_EQ(text.runs().size(), 1u);
        EXPECT_FLOAT_EQ(text.runs()[0].FontSize(36.0f), c.fontSize);
    }
}

TEST(UiTextLayout, StaysFiniteWithLinesApartWhateverTheLabelSays) {
    struct HostileCase {
        const char* text;
        float fontSize;  // the label's own
        float width;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const HostileCase cases[] = {
        {"<size=3.4e38>x\ny", 36, 200},
        {"<size=1e11%>a\n</size>b\nc\nd", 36, 200},
        {"<size=1e11%>a b c d e f g h", 36, 200},  // wraps at every word
        {"<size=1e-30>a\nb\nc", 36, 200},
        {"a\nb c", inf, 200},
        {"a\nb c", 1e30f, std::nanf("")},
        {"a\nb c", 36, inf},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutSettings s;
        s.fontSize = c.fontSize;
        s.width = c.width;
        s.height = 100;
        // Centring works from the size of both the rectangle and the text, so an infinite or NaN
        // size on either side could spread into the positions.
        s.alignment = TextAnchor::MiddleCenter;
        TextLayout layout;
        layout.Build(RichText(c.text), s);
        EXPECT_TRUE(std::isfinite(layout.width()) && std::isfinite(layout.height()));
        EXPECT_LE(layout.fontSize(), kMaxFontSize);
        for (size_t i = 0; i < layout.lines().size(); ++i) {
            const TextLine& line = layout.lines()[i];
            EXPECT_TRUE(std::isfinite(line.y) && std::isfinite(line.height) && line.height > 0.0f) << i;
            if (i > 0) {
                // The comparison is strict because at very large values y plus a line height can
                // round back to y, which would put two lines on top of each other.
                EXPECT_GT(line.y, layout.lines()[i - 1].y) << i;
            }
        }
        for (const TextPiece& piece : layout.pieces()) {
            EXPECT_TRUE(std::isfinite(piece.x) && std::isfinite(piece.y) && std::isfinite(piece.width) &&
                        std::isfinite(piece.height));
        }
    }
}

TEST(UiTextLayout, WrapsAtBlanksAndSplitsLongWords) {
    // The headless measurer: every character half the font size wide.
    struct WrapCase {
        const char* text;
        float width;
        std::vector<float> lineWidths;
    };
    // At font size 10 a character is 5 wide. "hello world" takes 55 of 60, and the blank where the
    // line wraps is not counted. Twelve letters fill 60 exactly and still fit, leaving three for
    // the next line. Blanks inside a line do count, so "cd  ef" is 30.
    const WrapCase cases[] = {
        {"hello world foo", 60, {55, 15}},
        {"hello world foo", 0, {75}},             // no width: no wrap
        {"abcdefghijklmno", 60, {60, 15}},        // a word longer than a line breaks inside
        {"ab<br>cd  ef", 100, {10, 30}},
        {"<sprite=6> 12", 100, {10 + 5 + 10}},    // a symbol is one font size wide
        {"aa\n\nbb", 100, {10, 0, 10}},
    };
    for (const WrapCase& c : cases) {
        TextLayoutSettings s;
        s.fontSize = 10;
        s.width = c.width;
        s.height = 100;
        TextLayout layout;
        layout.Build(RichText(c.text), s);
        std::vector<float> widths;
        for (const TextLine& line : layout.lines()) widths.push_back(line.width);
        EXPECT_EQ(widths, c.lineWidths) << c.text;
        // A line is 1.2 times the font size high, 12 here, and an empty line takes the same
        // height.
        EXPECT_FLOAT_EQ(layout.height(), 12.0f * static_cast<float>(c.lineWidths.size())) << c.text;
    }
}

TEST(UiTextLayout, AlignsLinesInTheRectangle) {
    TextLayoutSettings s;
    s.fontSize = 10;
    s.width = 100;
    s.height = 50;
    s.alignment = TextAnchor::MiddleRight;
    TextLayout layout;
    layout.Build(RichText("abcd"), s);
    ASSERT_EQ(layout.pieces().size(), 1u);
    // Four characters are 20 wide, so right alignment starts them at 100 - 20.
    EXPECT_FLOAT_EQ(layout.pieces()[0].x, 80.0f);
    EXPECT_FLOAT_EQ(layout.pieces()[0].y, 19.0f);  // (50 - 12) / 2
}

class UiLabelTest : public UiFixture {};

TEST_F(UiLabelTest, ClickedLinkRaisesItsId) {
    GameObject& o = Box("Label", nullptr, 100, 100, 400, 40);
    auto& label = o.AddComponent<Label>();
    label.SetFontSize(20);  // 10 units a character
    label.SetText("Read <link=terms>the terms</link> now");
    std::vector<std::string> clicked;
    label.linkClicked.Add([&](const std::string& id) { clicked.push_back(id); });

    // Pointer positions are on the canvas, so the label's left edge of 100 is added to the offset
    // in the text.
    events().Click({100 + 60, 110});   // inside "the terms" (x 50..140)
    events().Click({100 + 10, 110});   // on "Read"
    events().Click({100 + 145, 110});  // the blank after the link
    // One entry shows that the clicks beside the link raised nothing.
    EXPECT_EQ(clicked, std::vector<std::string>{"terms"});
    EXPECT_EQ(label.LinkAt({100 + 139, 110}), "terms");
}

TEST_F(UiLabelTest, SizesForLayoutAndAutoSize) {
    GameObject& o = Box("Label", nullptr, 0, 0, 100, 24);
    auto& label = o.AddComponent<Label>();
    label.SetFontSize(10);
    label.SetText("abcde fghij klmno");
    // Seventeen characters of 5, on a single line.
    EXPECT_FLOAT_EQ(label.preferredWidth(), 85.0f);
    Rt(o).SetSizeDelta({40, 24});
    // Eight characters fit in 40, so no two of the five-letter words share a line, and three lines
    // of 12 make 36.
    EXPECT_FLOAT_EQ(label.preferredHeight(), 36.0f);  // three lines at 40 wide

    Rt(o).SetSizeDelta({100, 24});
    label.SetText("abcdefghij");
    label.SetAutoSize(true);
    label.SetFontSizeMin(10);
    label.SetFontSizeMax(40);
    // At 20 the line is also 24 high, just the height of the rectangle, so both directions allow
    // this size.
    EXPECT_NEAR(label.renderedFontSize(), 20.0f, 0.02f);  // ten characters of 0.5 em in 100
    label.SetFontSizeMin(30);
    // At 30 the text needs 150 of the 100 available; the lower limit wins over fitting.
    EXPECT_FLOAT_EQ(label.renderedFontSize(), 30.0f);  // nothing fits: the minimum
    EXPECT_EQ(label.text(), "abcdefghij");
}

}  // namespace
