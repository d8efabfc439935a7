/*
 * Writes and reads RGBA images as PNG files through libpng's simplified API. Both directions use
 * the same layout, four bytes per pixel in packed rows, so a picture read back can be compared
 * with one captured. The results become visible in one step at the end: a written file by a
 * rename, a read image by a move into the caller's object.
 */
#include "render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace render {

std::uint32_t PixelImage::At(int x, int y) const {
    // Four bytes per pixel, row after row: in an image 10 wide, x 3 and y 2 give (2 * 10 + 3) * 4
    // = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
           std::uint32_t{rgba[i + 3]};
}

namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

bool WritePng(const std::string& path, const PixelImage& image, std::string* error) {
    // libpng takes the buffer's length on trust from width and height, so a shorter buffer would
    // be read past its end.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        SetError(error, "cannot write " + path + ": the image has no pixels or the wrong number of them");
        return false;
    }
    // Written next to the target and renamed over it, so a reader never sees
    // a partial file and a failed write keeps the old one.
    const std::string temp = path + ".part";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the 8-bit samples as they are; the second, the row stride, stands for
    // tightly packed rows.
    if (!png_image_write_to_file(&png, temp.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        SetError(error, "cannot write " + path + ": " + png.message);
        png_image_free(&png);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        SetError(error, "cannot write " + path + ": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PixelImage& image, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        SetError(error, "cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    // Set after the header is read, since that step fills in the file's own format. libpng then
    // converts other kinds, such as grey or palette files, to RGBA.
    png.format = PNG_FORMAT_RGBA;
    // Decoded into a local image, so the caller's one is untouched when the read fails.
    PixelImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, read.rgba.data(), 0, nullptr)) {
        SetError(error, "cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    image = std::move(read);
    return true;
}

}  // namespace render
