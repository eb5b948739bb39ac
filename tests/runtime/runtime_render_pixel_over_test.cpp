// Pixels put over others by our own loops are what pixman's OVER makes of them, to the bit:
// every alpha, colours brighter than their alpha, rows of any length at any offset, onto
// targets with and without alpha.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/render/PixelOver.h"

using rt::PixelOver;

namespace {

constexpr int kWidth = 61;

// Sources with every alpha, opaque and clear runs, and out-of-range premultiplied colours.
std::vector<std::uint32_t> sources(std::mt19937& rng, int rows) {
    std::vector<std::uint32_t> s(std::size_t(kWidth) * rows);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint32_t a = i < 256 ? std::uint32_t(i) : rng() & 0xFF;
        std::uint32_t c = a << 24;
        for (int shift = 0; shift < 24; shift += 8)
            c |= (i % 7 == 3 ? rng() & 0xFF : (rng() % (a + 1))) << shift;
        const int run = int(i / 16 % 4);  // runs of 16 clear, opaque or mixed pixels
        s[i] = run == 1 ? 0 : run == 2 ? (c | 0xFF000000u) : c;
    }
    return s;
}

std::vector<std::uint32_t> noise(std::mt19937& rng, std::size_t n) {
    std::vector<std::uint32_t> v(n);
    for (auto& p : v) p = rng();
    return v;
}

pixman_image_t* image(pixman_format_code_t f, std::vector<std::uint32_t>& px, int rows) {
    return pixman_image_create_bits(f, kWidth, rows, px.data(), kWidth * 4);
}

}  // namespace

TEST(RuntimeRenderPixelOverTest, APictureOverATargetIsWhatPixmanComposites) {
    std::mt19937 rng(3);
    const int rows = 40;
    auto src = sources(rng, rows);
    for (pixman_format_code_t target : {PIXMAN_a8r8g8b8, PIXMAN_x8r8g8b8}) {
        auto ours = noise(rng, src.size()), theirs = ours;
        pixman_image_t* s = image(PIXMAN_a8r8g8b8, src, rows);
        pixman_image_t* d = image(target, theirs, rows);
        // Row y starts at y % 9 and runs for a length from 0 to the whole row's.
        for (int y = 0; y < rows; ++y) {
            const int x = y % 9, n = std::min(kWidth - x, (y * 5) % (kWidth + 1));
            pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, x, y, 0, 0, x, y, n, 1);
            const std::size_t at = std::size_t(y) * kWidth + x;
            PixelOver::row(&src[at], &ours[at], n);
        }
        pixman_image_unref(s);
        pixman_image_unref(d);
        EXPECT_EQ(ours, theirs) << (target == PIXMAN_a8r8g8b8 ? "with" : "without") << " alpha";
    }
}

TEST(RuntimeRenderPixelOverTest, AColourOverATargetIsWhatPixmanComposites) {
    std::mt19937 rng(5);
    const int rows = 24;
    for (std::uint32_t alpha : {0u, 1u, 0x4Cu, 0x80u, 0x8Cu, 0xB2u, 0xFEu, 0xFFu}) {
        const std::uint32_t colour = alpha << 24 | (rng() % (alpha + 1)) << 16 |
                                     (rng() % (alpha + 1)) << 8 | (rng() % (alpha + 1));
        auto ours = noise(rng, std::size_t(kWidth) * rows), theirs = ours;
        const auto wide = [&](int shift) {
            return std::uint16_t(((colour >> shift) & 0xFF) * 0x101);
        };
        const pixman_color_t c{wide(16), wide(8), wide(0), wide(24)};
        pixman_image_t* s = pixman_image_create_solid_fill(&c);
        pixman_image_t* d = image(PIXMAN_x8r8g8b8, theirs, rows);
        for (int y = 0; y < rows; ++y) {
            const int x = y % 5, n = std::min(kWidth - x, y * 3);
            pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, x, y, n, 1);
            PixelOver::solid(colour, &ours[std::size_t(y) * kWidth + x], n);
        }
        pixman_image_unref(s);
        pixman_image_unref(d);
        EXPECT_EQ(ours, theirs) << "alpha " << alpha;
    }
}
