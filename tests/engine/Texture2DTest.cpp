/*
 * Exercises the texture class and its image codec: encoding, decoding, scaling, resizing and the
 * switch to an unreadable texture. Sample gives a tiny picture in which each pixel differs, for
 * exact comparisons, and Gradient a smooth one for lossy JPEG. Rows count from the bottom in a
 * texture but from the top in an image file, so orientation is checked separately. Invalid input
 * is expected to give a null, false or empty result, while the constructor throws; a failed load
 * or scale leaves the texture unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"

using namespace KestroEngine;
using Pixel = Texture2D::Pixel;

namespace {

// A 3x2 picture with distinct, partly transparent pixels; (0, 0) is bottom-left.
Ref<Texture2D> Sample() {
    auto texture = Texture2D::Create(3, 2);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 128});
    // Fully transparent but still blue: a round trip that drops or premultiplies the colour of
    // invisible pixels would be noticed here.
    texture->SetPixel(2, 0, {0, 0, 255, 0});
    texture->SetPixel(0, 1, {10, 20, 30, 40});
    texture->SetPixel(1, 1, {200, 100, 50, 255});
    texture->SetPixel(2, 1, {1, 2, 3, 4});
    return texture;
}

// A smooth picture, so a JPEG round trip stays close.
Ref<Texture2D> Gradient(int width, int height) {
    // Both sides must be at least 2, as the colour is divided by width - 1 and height - 1. At
    // width 64, x = 0 gives red 0, x = 32 gives 8160 / 63 = 129 and x = 63 gives 255.
    auto texture = Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y,
                              {uint8_t(x * 255 / (width - 1)), uint8_t(y * 255 / (height - 1)), 128, 255});
    return texture;
}

TEST(Texture2DTest, PngRoundTripKeepsEveryPixelAndTheOrientation) {
    auto texture = Sample();
    std::string error;
    const auto png = texture->EncodeToPNG(&error);
    ASSERT_FALSE(png.empty()) << error;
    EXPECT_EQ(ImageCodec::Sniff(png), ImageCodec::Format::Png);

    auto decoded = Texture2D::Decode(png, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    // PNG is lossless, so the comparison is exact and includes alpha.
    EXPECT_EQ(decoded->GetPixels(), texture->GetPixels());

    // The file's first row is the picture's top: the row at y = 1.
    ImageCodec::Image image;
    ASSERT_TRUE(ImageCodec::Decode(png, image, &error));
    // The image's first four bytes are the red, green, blue and alpha of its first pixel. They
    // must be those of (0, 1), that is 10, 20, 30, 40; an unflipped picture would begin with 255.
    EXPECT_EQ(image.rgba[0], 10);
    EXPECT_EQ(image.rgba[3], 40);
}

TEST(Texture2DTest, JpegRoundTripIsCloseAndQualityMatters) {
    auto texture = Gradient(64, 48);
    const auto low = texture->EncodeToJPG(10);
    const auto high = texture->EncodeToJPG(95);
    ASSERT_FALSE(low.empty());
    EXPECT_EQ(ImageCodec::Sniff(high), ImageCodec::Format::Jpeg);
    EXPECT_LT(low.size(), high.size());

    auto decoded = Texture2D::Decode(high);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 64);
    ASSERT_EQ(decoded->height(), 48);
    // Four corners and the centre. A flipped or mirrored result would miss by far more than the
    // tolerance of 8, which allows for JPEG loss.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {32, 24}, {63, 47}}) {
        const Pixel want = texture->GetPixel(x, y), got = decoded->GetPixel(x, y);
        EXPECT_NEAR(got.r, want.r, 8) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 8) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 8) << x << "," << y;
        // JPEG stores no alpha, so decoding has to fill in full opacity.
        EXPECT_EQ(got.a, 255);
    }
}

// Builds a PNG that claims a size but carries no pixel data, which makes huge sizes cheap to test.
// Width and height go in as four bytes each, highest first: 100000 becomes 00 01 86 A0.
std::vector<uint8_t> PngWithSize(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(v >> shift));
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) png.push_back(b);  // depth, RGBA, flags, CRC
    png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    return png;
}

TEST(Texture2DTest, BadBytesGiveAnErrorNeverACrash) {
    const auto png = Sample()->EncodeToPNG();
    const auto jpeg = Gradient(32, 32)->EncodeToJPG(80);
    std::vector<uint8_t> noise(300);
    // A fixed seed makes the noise the same on each run, so a failure can be repeated.
    srand(7);
    for (auto& b : noise) b = uint8_t(rand());

    // The cut at 33 bytes falls right after the 8-byte signature and the 25-byte header chunk
    // (length 4, type 4, data 13, CRC 4). A side of 16000 is below the 16385 that the constructor
    // refuses, so that case fails on its total of 256 million pixels and not on a side.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"noise", noise},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png header only", {png.begin(), png.begin() + 8}},
        {"truncated png", {png.begin(), png.begin() + ptrdiff_t(png.size() / 2)}},
        {"truncated jpeg", {jpeg.begin(), jpeg.begin() + ptrdiff_t(jpeg.size() / 2)}},
        {"jpeg marker only", {0xFF, 0xD8, 0xFF}},
        {"png cut after its header chunk", {png.begin(), png.begin() + 33}},
        {"huge png", PngWithSize(100000, 100000)},
        {"png too many pixels", PngWithSize(16000, 16000)},
    };
    for (const auto& [label, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(Texture2D::Decode(bytes, &error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
    // Refused from the header alone, before anything is allocated for the pixels.
    std::string error;
    EXPECT_FALSE(Texture2D::Decode(PngWithSize(16000, 16000), &error));
    // The exact text shows that the size check fired, and not a later complaint about the absent
    // pixel data.
    EXPECT_EQ(error, "image too large: 16000x16000");
}

TEST(Texture2DTest, FailedLoadImageLeavesTheTextureAsItWas) {
    auto texture = Sample();
    const auto before = texture->GetPixels();
    std::string error;
    // Decoding has to succeed before the texture is touched; size and pixels are compared below to
    // prove it.
    EXPECT_FALSE(texture->LoadImage(std::vector<uint8_t>{1, 2, 3}, false, &error));
    EXPECT_EQ(error, "not a PNG or JPEG image");
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->GetPixels(), before);

    // A successful load replaces the size too: the 3x2 texture becomes 5x4.
    ASSERT_TRUE(texture->LoadImage(Gradient(5, 4)->EncodeToPNG()));
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 4);
}

TEST(Texture2DTest, BilinearScaleInterpolatesBetweenPixelCentres) {
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixel(0, 0, {0, 0, 0, 255});
    texture->SetPixel(1, 0, {255, 255, 255, 255});
    // Target pixel x samples the source at (x + 0.5) * 2 / 4 - 0.5. That gives -0.25, 0.25, 0.75
    // and 1.25; the outer two clamp to the edge pixels, and the inner two mix to 63.75 and 191.25,
    // rounded to 64 and 191.
    ASSERT_TRUE(texture->ScaleBilinear(4, 1));
    ASSERT_EQ(texture->width(), 4);
    std::vector<uint8_t> reds;
    for (int x = 0; x < 4; ++x) reds.push_back(texture->GetPixel(x, 0).r);
    EXPECT_EQ(reds, (std::vector<uint8_t>{0, 64, 191, 255}));

    // Halving a picture keeps its rows apart: the bottom stays bottom.
    auto rows = Texture2D::Create(4, 4);
    for (int x = 0; x < 4; ++x) {
        rows->SetPixel(x, 0, {255, 0, 0, 255});
        rows->SetPixel(x, 1, {255, 0, 0, 255});
        rows->SetPixel(x, 2, {0, 0, 255, 255});
        rows->SetPixel(x, 3, {0, 0, 255, 255});
    }
    // Each target row falls halfway between two source rows of equal colour, row 0 between 0 and 1
    // and row 1 between 2 and 3, so no red and blue may mix.
    ASSERT_TRUE(rows->ScaleBilinear(2, 2));
    EXPECT_EQ(rows->GetPixel(1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(rows->GetPixel(0, 1), (Pixel{0, 0, 255, 255}));

    // A zero side and an oversized one are refused by the return value, and the 2x2 picture stays.
    EXPECT_FALSE(rows->ScaleBilinear(0, 5));
    EXPECT_FALSE(rows->ScaleBilinear(5, 20000));
    EXPECT_EQ(rows->width(), 2);
}

TEST(Texture2DTest, SizesPixelsAndReadability) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, 16385), std::invalid_argument);

    auto texture = Sample();
    EXPECT_EQ(texture->GetPixel(-5, 9), texture->GetPixel(0, 1));  // clamped to the edges
    texture->SetPixel(3, 0, {9, 9, 9, 9});                         // outside: ignored
    EXPECT_EQ(texture->GetPixel(2, 0), (Pixel{0, 0, 255, 0}));
    // The count must match width times height exactly: 3 * 2 = 6, so five pixels are refused and
    // six accepted.
    EXPECT_FALSE(texture->SetPixels(std::vector<Pixel>(5)));
    EXPECT_TRUE(texture->SetPixels(std::vector<Pixel>(6, Pixel{1, 1, 1, 1})));
    EXPECT_EQ(texture->GetPixel(2, 1), (Pixel{1, 1, 1, 1}));

    EXPECT_TRUE(texture->Resize(8, 2));
    EXPECT_EQ(texture->width(), 8);
    // This position lies outside the former 3x2 area, and new area reads as a default pixel.
    EXPECT_EQ(texture->GetPixel(7, 1), Pixel{});

    // Gives up the readable pixels. The size remains known, but from here on reads return a
    // default pixel, and encoding and scaling fail.
    texture->Apply(true);
    EXPECT_FALSE(texture->isReadable());
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->GetPixel(0, 0), Pixel{});
    std::string error;
    EXPECT_TRUE(texture->EncodeToPNG(&error).empty());
    EXPECT_NE(error.find("not readable"), std::string::npos);
    EXPECT_TRUE(texture->EncodeToJPG(75, &error).empty());
    EXPECT_FALSE(texture->ScaleBilinear(4, 4));
}

}  // namespace
