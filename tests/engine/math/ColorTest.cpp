/*
 * Checks colour parsing, float-to-byte conversion, HSV conversion and arithmetic against tables of
 * fixed values. Color carries float channels and Color32 carries bytes, and the tests convert
 * between the two so that parsed and rounded results can be compared exactly.
 */
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

#include <optional>

using engine::Color;
using engine::Color32;

TEST(Color, FromHexParsesSixOrEightDigits) {
    struct Case { const char* text; std::optional<Color32> expected; };
    for (const Case& c : {Case{"#FF0000", Color32(255, 0, 0, 255)}, Case{"#00ff7f80", Color32(0, 255, 127, 128)},
                          Case{"1a2B3c", Color32(26, 43, 60, 255)}, Case{"#FFF", std::nullopt},
                          Case{"#GG0000", std::nullopt}, Case{"", std::nullopt}, Case{"#", std::nullopt},
                          Case{"#FF00001", std::nullopt}, Case{"##FF0000", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // This has to be a fatal assertion: if text that should be rejected did parse, the
        // comparison below would dereference an empty expected value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(Color32(*parsed), *c.expected);
        }
    }
    EXPECT_EQ(Color::FromHex("#00FF7F80")->ToHex(), "00FF7F80");
}

TEST(Color, ByteConversionRoundsAndClamps) {
    // 0.5 * 255 is 127.5, which rounds up to 128; -0.2 clamps to 0 and 2.0 clamps to 255.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, -0.2f, 2.0f)), Color32(255, 128, 0, 255));
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 1.0f));
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        EXPECT_EQ(Color32(Color(Color32(byte, byte, byte, byte))).r, byte);
    }
}

TEST(Color, HsvRoundTrip) {
    struct Case { Color rgb; float h, s, v; };
    // Hue is a fraction of a full turn. For (1, 0, 0.5), red is the largest channel, so the hue is
    // (0 - 0.5) / 6 = -1/12, which wraps to 11/12.
    for (const Case& c : {Case{Color::red(), 0, 1, 1}, Case{Color::green(), 1.0f / 3, 1, 1},
                          Case{Color::blue(), 2.0f / 3, 1, 1}, Case{Color(1, 0, 0.5f), 11.0f / 12, 1, 1},
                          Case{Color::gray(), 0, 0, 0.5f}, Case{Color(0.2f, 0.4f, 0.3f), 5.0f / 12, 0.5f, 0.4f}}) {
        SCOPED_TRACE(c.rgb.ToString());
        // Starting at -1 exposes an output that is left unwritten, since grey expects 0 for both
        // hue and saturation.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());  // hue wraps
}

TEST(Color, LerpClampsAndOperatorsAreComponentWise) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    // Addition does not clamp: the two alphas of 1 add up to 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(128, 128, 128, 128));
}
