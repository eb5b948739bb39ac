#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Renderer.h"
#include "scene/DummyMC.h"
#include "scene/ExpMC.h"
#include "scene/LevelHyouji.h"
#include "scene/Tenpura.h"
#include "support/PieceStatePrinter.h"
#include "support/RuntimeFixture.h"

// The shipped library on a fresh runtime, with the piece classes bound to their symbols.
class ArtFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::string err;
        ASSERT_TRUE(rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err)) << err;
        Tenpura::bindSymbol();
        LevelHyouji::bindSymbol();
        ExpMC::bindSymbol();
        DummyMC::bindSymbol();
    }
    // The stage as a picture; written to $PELMORA_ART_SHOTS/<name>.png when that is set, so
    // the layout can be looked at.
    rt::BitmapDataPtr shoot(const std::string& name) {
        auto& stage = rt::Runtime::get().stage();
        auto image = std::make_shared<rt::BitmapData>(640, 1120, false, 0xFF000000u);
        rt::Renderer::renderStage(stage, *image, rt::Rect{0, 0, 640, 1120});
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS")) {
            EXPECT_TRUE(image->savePng(std::string(dir) + "/" + name + ".png"));
        }
        return image;
    }
};
