/*
 * Loads up to four faces of one font into an ImGui atlas and measures text with them. Load must
 * succeed before Face or Advance is used, since Face dereferences its slot and Clear empties the
 * slots again. The slot order ties FaceIndex to the file suffixes in Load, and the glyph ranges
 * live in a member because ImGui keeps a pointer to them until the atlas is built.
 */
#include "render/FontSet.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <vector>

namespace render {

namespace {

// Reads a font file into memory owned by the atlas (it frees it with the
// ImGui allocator). Null when the file cannot be read.
void* LoadFile(const std::filesystem::path& path, int& size) {
    // Opened at the end so that tellg gives the length; its failure value of -1 falls under the
    // length check below.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff length = in.tellg();
    if (length <= 0 || length > (1 << 30)) return nullptr;
    std::vector<char> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(bytes.data(), length)) return nullptr;
    // Allocated only after a full read, so no failed path has memory to release.
    void* data = ImGui::MemAlloc(bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
    size = static_cast<int>(bytes.size());
    return data;
}

ImFont* AddFace(ImFontAtlas& atlas, const std::filesystem::path& path, float size, const ImWchar* ranges) {
    int bytes = 0;
    void* data = LoadFile(path, bytes);
    if (!data) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    ImFont* font = atlas.AddFontFromMemoryTTF(data, bytes, size, &config, ranges);
    if (!font) ImGui::MemFree(data);
    return font;
}

// Bold adds 1 and italic 2, so both give 3, the place of "-BoldOblique" in Load's suffix list.
int FaceIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }

}  // namespace

const ImWchar* FontSet::BaseRanges() {
    static const ImWchar ranges[] = {
        0x0020, 0x00FF,  // Basic Latin, Latin-1 Supplement
        0x0100, 0x017F,  // Latin Extended-A
        0x2010, 0x205E,  // General Punctuation: dashes, quotes, bullet, ellipsis
        0x20AC, 0x20AC,  // euro sign
        0x2190, 0x21FF,  // arrows
        0x2212, 0x2212,  // minus sign
        0x221E, 0x221E,  // infinity
        0x2713, 0x2715,  // check mark, cross
        0,
    };
    return ranges;
}

bool FontSet::Load(ImFontAtlas& atlas, const std::string& regularPath, float bakeSize, std::string& error) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(BaseRanges());
    // BuildRanges appends, and the list ends at its first 0, so ranges left from an earlier Load
    // would hide the new ones.
    ranges_.clear();
    builder.BuildRanges(&ranges_);

    const std::filesystem::path regular(regularPath);
    faces_[0] = AddFace(atlas, regular, bakeSize, ranges_.Data);
    if (!faces_[0]) {
        error = "cannot read the font " + regularPath;
        return false;
    }
    const std::string stem = regular.stem().string();
    const std::string ext = regular.extension().string();
    static const char* const kSuffix[4] = {"", "-Bold", "-Oblique", "-BoldOblique"};
    for (int i = 1; i < 4; ++i) {
        // For DejaVuSans.ttf, i = 1 looks for DejaVuSans-Bold.ttf in the same folder.
        faces_[i] = AddFace(atlas, regular.parent_path() / (stem + kSuffix[i] + ext), bakeSize, ranges_.Data);
    }
    if (!atlas.Build()) {
        error = "cannot build the font atlas from " + regularPath;
        faces_[0] = faces_[1] = faces_[2] = faces_[3] = nullptr;
        return false;
    }
    // After a successful Load no slot is null, so Face can serve all four styles.
    for (ImFont*& face : faces_) {
        if (!face) face = faces_[0];
    }
    ascent_ = faces_[0]->FontSize > 0.0f ? faces_[0]->Ascent / faces_[0]->FontSize : 0.8f;
    return true;
}

void FontSet::Clear() {
    for (ImFont*& face : faces_) face = nullptr;
    ranges_.clear();
    ascent_ = 0.8f;
}

const ImFont& FontSet::Face(bool bold, bool italic) const { return *faces_[FaceIndex(bold, italic)]; }

float FontSet::Advance(std::string_view utf8, float fontSize, bool bold, bool italic) const {
    // Written as a negation so that a NaN size is caught as well.
    if (utf8.empty() || !(fontSize > 0.0f)) return 0.0f;
    const ImFont& font = Face(bold, italic);
    return font.CalcTextSizeA(fontSize, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
}

}  // namespace render
