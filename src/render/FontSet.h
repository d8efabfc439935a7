#pragma once
// The game's font, DejaVu Sans in four faces (regular, bold, oblique, bold
// oblique), baked into the ImGui atlas once, and the text measurer built on
// it. Labels lay themselves out with this measurer while the presenter runs,
// so layout and drawing use the same advances.

#include "engine/ui/TextLayout.h"

#include <imgui.h>

#include <string>
#include <string_view>

namespace render {

class FontSet final : public engine::TextMeasurer {
public:
    // Line boxes are this many font sizes high; the glyphs sit in the middle.
    static constexpr float kLineFactor = 1.2f;

    // Adds the faces to `atlas` and builds it. The other faces are looked for
    // next to the regular one ("DejaVuSans-Bold.ttf", ...); a missing one
    // falls back to the regular face. False, with the reason in `error`,
    // when the regular face cannot be read.
    bool Load(ImFontAtlas& atlas, const std::string& regularPath, float bakeSize, std::string& error);
    bool loaded() const { return faces_[0] != nullptr; }
    // Forgets the faces (their atlas is going away).
    void Clear();

    const ImFont& Face(bool bold, bool italic) const;
    // Distance from the top of a glyph box to the baseline, per font size.
    float ascentRatio() const { return ascent_; }

    float Advance(std::string_view utf8, float fontSize, bool bold, bool italic) const override;
    float LineHeight(float fontSize) const override { return fontSize * kLineFactor; }

    // The code points the atlas holds: Latin, general punctuation (the
    // password bullet among it), arrows and a few symbols.
    static const ImWchar* BaseRanges();

private:
    ImFont* faces_[4] = {nullptr, nullptr, nullptr, nullptr};
    ImVector<ImWchar> ranges_;
    float ascent_ = 0.8f;
};

}  // namespace render
