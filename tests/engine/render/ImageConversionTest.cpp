// PNG bytes from a texture, read back by an independent decoder: size, row order and alpha.
#include <gtest/gtest.h>

#include "engine/render/ImageConversion.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using engine::Color32;
using engine::Texture2D;

// Textures are encoded to PNG, decoded with stb_image and compared pixel by pixel, so the encoder
// is not checked against itself. Decode fills a Decoded with four bytes per pixel, top row first,
// and At reads from it; textures count rows from the bottom, so expected rows are flipped.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Color32 At(int x, int row) const {
        // With width 3, At(0, 1) starts at byte (1 * 3 + 0) * 4 = 12.
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((row * width + x) * 4)];
        return Color32(p[0], p[1], p[2], p[3]);
    }
};

// Asks for four channels whatever the file holds, which At relies on. If decoding fails rgba stays
// empty, and At must not be called.
Decoded Decode(const std::vector<std::uint8_t>& png) {
    Decoded d;
    int channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height, &channels, 4);
    if (pixels) {
        d.rgba.assign(pixels, pixels + static_cast<std::size_t>(d.width * d.height * 4));
        stbi_image_free(pixels);
    }
    return d;
}

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(ImageConversionTest, EncodesEveryPixelWithTheTopRowFirst) {
    Texture2D texture(3, 2);
    const Color32 bottomLeft(255, 0, 0, 255), topRight(0, 0, 255, 128);
    texture.SetPixel(0, 0, bottomLeft);
    // Alpha 128 shows that partial transparency survives and leaves the blue at 255.
    texture.SetPixel(2, 1, topRight);
    const auto png = engine::EncodeToPNG(texture);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    const Decoded d = Decode(png);
    ASSERT_EQ(d.width, 3);
    ASSERT_EQ(d.height, 2);
    EXPECT_TRUE(Same(d.At(0, 1), bottomLeft));  // PNG row 1 is the texture's bottom row
    EXPECT_TRUE(Same(d.At(2, 0), topRight));
    EXPECT_TRUE(Same(d.At(1, 0), Color32(0, 0, 0, 0)));
}

TEST(ImageConversionTest, EdgeTextures) {
    // A texture with no width has no pixels to encode and gives no bytes at all.
    EXPECT_TRUE(engine::EncodeToPNG(Texture2D(0, 4)).empty());
    // No pixels yet: transparent black of the texture's size.
    const Decoded d = Decode(engine::EncodeToPNG(Texture2D(1024, 1024)));
    EXPECT_EQ(d.width, 1024);
    EXPECT_EQ(d.height, 1024);
    EXPECT_TRUE(Same(d.At(512, 512), Color32(0, 0, 0, 0)));
}

}  // namespace
