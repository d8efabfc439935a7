/*
 * Draws a label's laid-out rich text into an ImGui draw list and finds where its caret belongs.
 * Both Draw and Caret walk the layout's pieces, each of which points to a run for its style and to
 * a stretch of the source text for its characters. Layout positions are in the label's own units:
 * Draw turns them into list positions with origin and scale, while Caret returns them as they are.
 * Glyph faces and measurements come from the same FontSet, which keeps the caret in line with the
 * drawn text.
 */
#include "render/RichTextDrawer.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "render/FontSet.h"
#include "render/SpriteIcons.h"

#include <imgui.h>

#include <algorithm>

namespace render {

namespace {

ImU32 ToU32(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// A run's colour where it has one (the label's tint still applies), else the
// label's own.
engine::Color RunColor(const engine::RichRun& run, const engine::Label& label) {
    if (!run.hasColor) return label.drawColor();
    const engine::Color tint = label.canvasTint();
    const engine::Color own = label.color();
    // The run's colour replaces the label's, but the label's alpha still counts: a run at 0.5 in a
    // label at 0.5 with a tint alpha of 1 comes out at 0.25.
    return {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * own.a * tint.a};
}

}  // namespace

// ---------------------------------------------------------------------------
// Pieces

void RichTextDrawer::Draw(ImDrawList& list, const engine::Label& label, const ImVec2& origin, float scale,
                          float alpha) const {
    const engine::TextLayout& layout = label.layout();
    const engine::RichText& text = label.parsed();
    const auto& runs = text.runs();
    const auto& lines = layout.lines();
    const std::string_view source = text.source();
    const float ascent = fonts_.ascentRatio();
    // A line is kLineFactor font sizes high. Half of what exceeds the font size lies above the
    // text, and this is that half as a share of the font size.
    const float pad = (FontSet::kLineFactor - 1.0f) * 0.5f;

    for (const engine::TextPiece& piece : layout.pieces()) {
        if (piece.run < 0 || static_cast<std::size_t>(piece.run) >= runs.size()) continue;
        const engine::RichRun& run = runs[static_cast<std::size_t>(piece.run)];
        // Every piece of a line shares the baseline of the line's largest size.
        float baseline = piece.y + pad * piece.fontSize + ascent * piece.fontSize;
        if (piece.line >= 0 && static_cast<std::size_t>(piece.line) < lines.size()) {
            const engine::TextLine& line = lines[static_cast<std::size_t>(piece.line)];
            // Undoes the line factor to get the font size behind the line's height, so smaller
            // pieces sit on the same baseline as the largest.
            const float lineSize = line.height / FontSet::kLineFactor;
            baseline = line.y + pad * lineSize + ascent * lineSize;
        }
        engine::Color color = RunColor(run, label);
        color.a *= alpha;
        // Fully transparent pieces are skipped, symbols included, even an untinted one whose run
        // colour alone has no alpha.
        if (color.a <= 0.0f) continue;

        if (run.kind == engine::RichRunKind::Sprite) {
            // A square of 0.9 font sizes, centred on the middle of the capitals.
            const float side = piece.fontSize * 0.9f;
            // At font size 20 the square is 18 wide and its centre is 7.2 above the baseline, so
            // it reaches from 16.2 above to 1.8 below.
            const float cx = piece.x + piece.width * 0.5f;
            const float cy = baseline - piece.fontSize * 0.36f;
            const ImVec2 min(origin.x + (cx - side * 0.5f) * scale, origin.y + (cy - side * 0.5f) * scale);
            const ImVec2 max(min.x + side * scale, min.y + side * scale);
            // Untinted symbols keep their colours; only the label's alpha reaches them.
            const engine::Color natural{1.0f, 1.0f, 1.0f, label.drawColor().a * alpha};
            DrawSpriteIcon(list, run.sprite, min, max, run.tint ? color : natural, run.tint);
            continue;
        }
        if (run.kind != engine::RichRunKind::Text || piece.length == 0) continue;
        // The range is checked against the source before a raw pointer is made from it, since
        // AddText would read whatever lies there.
        if (piece.offset + piece.length > source.size()) continue;
        const char* begin = source.data() + piece.offset;
        const ImFont& font = fonts_.Face(run.bold || label.bold(), run.italic || label.italic());
        // AddText takes the top of the text, so the piece's own ascent is subtracted from the
        // shared baseline. A smaller piece therefore starts lower than a large one beside it.
        const float y = baseline - ascent * piece.fontSize;
        list.AddText(&font, piece.fontSize * scale, ImVec2(origin.x + piece.x * scale, origin.y + y * scale),
                     ToU32(color), begin, begin + piece.length);
    }
}

// ---------------------------------------------------------------------------
// Caret

CaretPlace RichTextDrawer::Caret(const engine::Label& label, std::size_t offset) const {
    const engine::TextLayout& layout = label.layout();
    const engine::RichText& text = label.parsed();
    const std::string_view source = text.source();
    const auto& runs = text.runs();
    // A layout without a size of its own falls back to the label's font size, so an empty field
    // still gets a caret of sensible height.
    const float size = layout.fontSize() > 0.0f ? layout.fontSize() : label.fontSize();

    // The last text piece that starts at or before the offset.
    const engine::TextPiece* at = nullptr;
    for (const engine::TextPiece& piece : layout.pieces()) {
        if (piece.run < 0 || static_cast<std::size_t>(piece.run) >= runs.size()) continue;
        if (runs[static_cast<std::size_t>(piece.run)].kind != engine::RichRunKind::Text) continue;
        // On equal offsets the later piece wins. With pieces at 0 and 6, offset 8 picks the
        // second, and so does 6 itself, which puts the caret at that piece's start.
        if (piece.offset <= offset && (!at || piece.offset >= at->offset)) at = &piece;
    }
    CaretPlace place;
    // No text to stand next to: the caret goes where the alignment would start a line. In a width
    // of 200 a fraction of 0.5 puts it at 100.
    if (!at) {
        const float width = label.rectTransform() ? label.rectTransform()->rect().width : 0.0f;
        place.x = width * engine::AlignmentFraction(label.alignment(), 0);
        place.height = fonts_.LineHeight(size);
        if (!layout.lines().empty()) {
            place.y = layout.lines().front().y;
            place.height = std::max(place.height, layout.lines().front().height);
        }
        return place;
    }
    const engine::RichRun& run = runs[static_cast<std::size_t>(at->run)];
    // An offset beyond the piece, for instance in markup that is not drawn, stops at the piece's
    // end: a piece covering 0 to 5 and an offset of 8 give 5.
    const std::size_t end = std::min<std::size_t>({offset, at->offset + at->length, source.size()});
    const std::string_view before = source.substr(at->offset, end - at->offset);
    // Measured with the size and face that Draw uses for this piece; another face would let the
    // caret drift from the glyphs.
    place.x = at->x + fonts_.Advance(before, at->fontSize, run.bold || label.bold(), run.italic || label.italic());
    place.y = at->y;
    place.height = at->height;
    return place;
}

void RichTextDrawer::DrawPlain(ImDrawList& list, std::string_view text, const ImVec2& pos, float sizePixels,
                               engine::Color color) const {
    if (text.empty()) return;
    // Position and size are used as given, without origin or scale. The end pointer is passed
    // because a string_view need not end in a zero byte.
    list.AddText(&fonts_.Face(false, false), sizePixels, pos, ToU32(color), text.data(), text.data() + text.size());
}

}  // namespace render
