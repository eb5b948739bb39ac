#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DesignStage.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Runtime.h"
#include "runtime/render/Renderer.h"

// The stage as a player sees it; written to $PELMORA_ART_SHOTS/<name>.png when that is set,
// so it can be looked at.
inline rt::BitmapDataPtr shootStage(const std::string& name) {
    constexpr int w = rt::DesignStage::WIDTH, h = rt::DesignStage::HEIGHT;
    auto image = std::make_shared<rt::BitmapData>(w, h, false, 0xFF000000u);
    rt::Renderer::renderStage(rt::Runtime::get().stage(), *image, rt::Rect{0, 0, w, h});
    if (const char* dir = std::getenv("PELMORA_ART_SHOTS")) {
        EXPECT_TRUE(image->savePng(std::string(dir) + "/" + name + ".png")) << name;
    }
    return image;
}
