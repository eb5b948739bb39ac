#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Runtime.h"
#include "runtime/render/Renderer.h"

// The stage as a player sees it; written to $PELMORA_ART_SHOTS/<name>.png when that is set,
// so it can be looked at.
inline rt::BitmapDataPtr shootStage(const std::string& name) {
    auto image = std::make_shared<rt::BitmapData>(640, 1120, false, 0xFF000000u);
    rt::Renderer::renderStage(rt::Runtime::get().stage(), *image, rt::Rect{0, 0, 640, 1120});
    if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
        image->savePng(std::string(dir) + "/" + name + ".png");
    return image;
}
