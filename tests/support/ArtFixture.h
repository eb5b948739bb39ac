#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clips/DummyMC.h"
#include "clips/ExpMC.h"
#include "clips/LevelHyouji.h"
#include "clips/Tenpura.h"
#include "runtime/display/Clip.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Renderer.h"
#include "support/PieceStatePrinter.h"
#include "support/RuntimeFixture.h"
#include "support/StageShots.h"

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
    // The stage as a picture, written where $PELMORA_ART_SHOTS says (support/StageShots.h).
    rt::BitmapDataPtr shoot(const std::string& name) { return shootStage(name); }
};
