// Screenshots and saved pictures: PNG files written quickly that read back exactly as cairo's
// own writer's files do.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/display/BitmapData.h"

using namespace rt;

namespace {

class RuntimeRenderPngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-png-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

// Every premultiplied value of every alpha appears: gradients of colour under gradients of
// alpha, fully transparent and fully opaque corners included.
std::shared_ptr<BitmapData> gradients(bool transparent) {
    auto b = std::make_shared<BitmapData>(256, 64, transparent, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint32_t a = transparent ? std::uint32_t(y * 255 / 63) : 255;
            b->setPixel32(x, y,
                          (a << 24) | (std::uint32_t(x) << 16) | (std::uint32_t(255 - x) << 8) |
                              std::uint32_t((x * 7) & 255));
        }
    return b;
}

std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST_F(RuntimeRenderPngTest, PicturesReadBackAsCairosOwnWriterWritesThem) {
    for (bool transparent : {false, true}) {
        auto picture = gradients(transparent);
        const std::string ours = folder + "/ours.png", cairos = folder + "/cairo.png";
        ASSERT_TRUE(picture->savePng(ours));
        ASSERT_EQ(cairo_surface_write_to_png(picture->surface(), cairos.c_str()),
                  CAIRO_STATUS_SUCCESS);
        // The colour type: RGB for an opaque picture, RGB with alpha for a transparent one.
        EXPECT_EQ(bytes(ours)[25], transparent ? 6 : 2);
        auto a = BitmapData::loadPng(ours), b = BitmapData::loadPng(cairos);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->transparent(), b->transparent());
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x) differing += a->getPixel32(x, y) != b->getPixel32(x, y);
        EXPECT_EQ(differing, 0) << (transparent ? "transparent" : "opaque");
    }
}

TEST_F(RuntimeRenderPngTest, AFileThatCannotBeWrittenIsReportedAndLeftNoTrace) {
    auto picture = gradients(false);
    EXPECT_FALSE(picture->savePng(folder + "/no/such/folder/shot.png"));
    std::filesystem::create_directories(folder + "/taken.png");
    EXPECT_FALSE(picture->savePng(folder + "/taken.png"));
    BitmapData empty(0, 0, false);
    EXPECT_FALSE(empty.savePng(folder + "/empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/empty.png"));
}
