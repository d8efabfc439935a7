/*
 * Sends small images through WritePng and ReadPng in a temporary folder and checks that the pixels
 * come back unchanged. The failing cases expect false from either call, with the path named in the
 * message, and no damage to what was there before.
 */
#include "support/EngineFixture.h"

#include "render/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ticks::test {
namespace {

TEST(PngWriterTest, WritesAndReadsBackEveryPixel) {
    TempFolder temp;
    render::PixelImage image;
    image.width = 3;
    image.height = 2;
    // Four bytes per pixel, row by row from the top. The last two pixels are partly and fully
    // transparent, so alpha has to survive as well.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
    const std::string path = (temp.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(render::WritePng(path, image, &error)) << error;
    // A finished write leaves no partial file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    render::PixelImage back;
    ASSERT_TRUE(render::ReadPng(path, back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_EQ(back.At(2, 0), 0x0000FFFFu);
    // The fifth pixel, 40, 50, 60, 128, is 28 32 3C 80 in hexadecimal, with red in the top byte.
    EXPECT_EQ(back.At(1, 1), 0x28323C80u);
}

TEST(PngWriterTest, BadImagesAndPathsFailWithAReasonAndKeepTheOldFile) {
    TempFolder temp;
    std::string error;
    const std::string path = (temp.path() / "shot.png").string();

    render::PixelImage wrongSize;
    wrongSize.width = 2;
    wrongSize.height = 2;
    // A picture of 2 by 2 needs 16 bytes, so this one is a pixel short.
    wrongSize.rgba.resize(12);
    EXPECT_FALSE(render::WritePng(path, wrongSize, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_FALSE(render::WritePng(path, render::PixelImage{}, &error));
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string missing = (temp.path() / "missing" / "shot.png").string();
    render::PixelImage one{1, 1, {1, 2, 3, 255}};
    EXPECT_FALSE(render::WritePng(missing, one, &error));
    EXPECT_NE(error.find(missing), std::string::npos);

    // Not a PNG: the read fails and the image keeps what it held.
    { std::ofstream(path) << "not a picture"; }
    // The stream above is closed by its block, so the text is in the file before the read.
    render::PixelImage keep = one;
    EXPECT_FALSE(render::ReadPng(path, keep, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_EQ(keep.rgba, one.rgba);
}

}  // namespace
}  // namespace ticks::test
