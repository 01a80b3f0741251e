/*
 * Checks colours with float channels against their byte form, through HTML text, conversion,
 * blending and products. Comparing in bytes makes a wrong scale or rounding show as a different
 * number.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/math/Color.h"

namespace KestroEngine {
namespace {

TEST(MathColor, FromHtmlTable) {
    struct Case {
        const char* html;
        std::optional<Color32> color;
    };
    // A short form doubles each digit, so 8 becomes 88 in hex, or 136. The # is required, and
    // other digit counts are refused.
    const Case cases[] = {
        {"#FF8000", Color32{255, 128, 0, 255}},
        {"#ff800040", Color32{255, 128, 0, 64}},
        {"#0F0", Color32{0, 255, 0, 255}},
        {"#0F08", Color32{0, 255, 0, 136}},
        {"FF8000", std::nullopt},
        {"#FF800", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"#FF0000FF00", std::nullopt},
        {"red", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::FromHtml(c.html);
        // Stops the test on a mismatch, so that the expected colour below is never read when
        // empty.
        ASSERT_EQ(parsed.has_value(), c.color.has_value()) << c.html;
        if (parsed) {
            EXPECT_EQ(Color32(*parsed), *c.color) << c.html;
        }
    }
    EXPECT_EQ(Color(Color32{255, 128, 0, 64}).ToHtmlRGBA(), "FF800040");
}

TEST(MathColor, Color32ClampsAndRounds) {
    // Out-of-range channels are clamped; 0.5 · 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color32(Color(1.5f, -1, 0.5f, 1)), Color32(255, 0, 128, 255));
    EXPECT_EQ(Color32(Color(0.2f, 0.4f, 0.6f, 0.8f)), Color32(51, 102, 153, 204));
    // Every byte survives the round trip through float.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<uint8_t>(v);
        EXPECT_EQ(Color32(Color(Color32{b, b, b, b})), Color32(b, b, b, b));
    }
}

TEST(MathColor, LerpOperatorsAndDefaults) {
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_TRUE(ApproxEqual(Color::Lerp(Color::black(), Color::white(), 0.5f), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0, 0, 1));
    // A scalar scales alpha too.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Blending bytes drops the fraction: alpha 127.5 becomes 127, where the conversion above
    // rounds up.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}

}  // namespace
}  // namespace KestroEngine
