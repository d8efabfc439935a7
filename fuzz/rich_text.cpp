// The label text pipeline: rich-text markup parsed into runs, then laid out
// at a fixed width with the headless measurer, the way every label of the
// game sizes itself (wrapped at the left, unwrapped in the middle, and fitted
// to a box as a best-fit label does).
//
// Checks beyond the sanitizers: every run lies inside the source and no text
// run holds a line break of either kind; every placed piece and line is
// finite, lines go down the rectangle one below the other, a piece can be hit
// at its centre, and a fitted size stays within its bounds.

#include "FuzzSupport.h"

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

#include <cmath>
#include <string_view>

namespace {

using ticks::fuzz::Check;

bool Finite(float value) { return std::isfinite(value); }

void CheckRuns(const engine::RichText& text) {
    const std::size_t size = text.source().size();
    for (const engine::RichRun& run : text.runs()) {
        Check(run.link >= -1 && run.link < static_cast<int>(text.linkCount()), "a run names a link that is not there");
        Check(Finite(run.FontSize(36.0f)) && run.FontSize(36.0f) >= 0.0f, "a run has a font size that is not a size");
        if (run.kind == engine::RichRunKind::Sprite) Check(run.sprite >= 0, "a sprite run without a sprite");
        if (run.kind != engine::RichRunKind::Text) continue;
        Check(std::size_t{run.offset} + run.length <= size, "a text run reaches past the source");
        const std::string_view piece = text.Text(run);
        Check(piece.find('\n') == std::string_view::npos && piece.find('\r') == std::string_view::npos,
              "a text run holds a line break");
    }
    for (std::size_t i = 0; i < text.linkCount(); ++i) text.Link(static_cast<int>(i));
}

void CheckLayout(const engine::RichText& text, const engine::TextLayout& layout) {
    const std::size_t size = text.source().size();
    Check(Finite(layout.width()) && Finite(layout.height()), "the text's size is not finite");
    for (const engine::TextPiece& piece : layout.pieces()) {
        Check(piece.run >= 0 && piece.run < static_cast<int>(text.runs().size()), "a piece of no run");
        Check(std::size_t{piece.offset} + piece.length <= size, "a piece reaches past the source");
        Check(Finite(piece.x) && Finite(piece.y) && Finite(piece.width) && Finite(piece.height) &&
                  Finite(piece.fontSize),
              "a piece is placed at a position that is not finite");
        const bool hittable = piece.width > 0.0f && piece.height > 0.0f && std::abs(piece.x) < 1e6f &&
                              std::abs(piece.y) < 1e6f && piece.width < 1e6f && piece.height < 1e6f;
        if (hittable) {
            Check(layout.PieceAt(piece.x + piece.width / 2, piece.y + piece.height / 2) != nullptr,
                  "a piece cannot be hit at its centre");
        }
    }
    const auto& lines = layout.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Check(Finite(lines[i].y) && Finite(lines[i].height) && Finite(lines[i].width) && lines[i].height >= 0.0f,
              "a line is not finite");
        if (i > 0 && lines[i - 1].height > 0.0f) Check(lines[i].y > lines[i - 1].y, "a line sits on the line above");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source = ticks::fuzz::AsText(data, size);
    engine::SetTextMeasurer(nullptr);

    engine::RichText text(source);
    CheckRuns(text);
    engine::TextLayout layout;

    engine::TextLayoutSettings wrapped;
    wrapped.width = 300.0f;
    wrapped.height = 100.0f;
    layout.Build(text, wrapped);
    CheckLayout(text, layout);

    engine::TextLayoutSettings centred;
    centred.fontSize = 20.0f;
    centred.bold = true;
    centred.wordWrap = false;
    centred.width = 300.0f;
    centred.height = 100.0f;
    centred.alignment = engine::TextAnchor::MiddleCenter;
    layout.Build(text, centred);
    CheckLayout(text, layout);

    const float fitted = engine::TextLayout::FitFontSize(text, wrapped, 10.0f, 60.0f, layout);
    Check(fitted >= 10.0f && fitted <= 60.0f, "a fitted font size outside its bounds");

    // The input field's label shows typed text as it stands.
    text.ParsePlain(source);
    for (const engine::RichRun& run : text.runs()) {
        if (run.kind == engine::RichRunKind::Text)
            Check(text.Text(run).find('\n') == std::string_view::npos, "a plain run holds a line feed");
    }
    layout.Build(text, wrapped);
    CheckLayout(text, layout);
    return 0;
}
