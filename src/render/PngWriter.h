#pragma once
// PNG files of frames: what the presenter writes for a screenshot and what
// tests and tools read back to look at the picture.

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// 8-bit RGBA pixels, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x, y as 0xRRGGBBAA; the point must be inside the image.
    std::uint32_t At(int x, int y) const;
};

// Both return false and say why in `error` (when given) on failure; a failed
// write leaves no half-written file behind.
bool WritePng(const std::string& path, const PixelImage& image, std::string* error = nullptr);
bool ReadPng(const std::string& path, PixelImage& image, std::string* error = nullptr);

}  // namespace render
