/*
 * Draws the stage's visible rectangle into a bitmap, given or new, and takes the signature over
 * that same rectangle.
 */
#include "runtime/backend/StageImage.h"

#include "runtime/render/DrawSignature.h"
#include "runtime/render/Renderer.h"

namespace rt {

void StageImage::draw(Stage& stage, BitmapData& target) {
    Renderer::renderStage(stage, target, stage.visibleRect());
}

BitmapDataPtr StageImage::render(Stage& stage, int pixelWidth, int pixelHeight) {
    // The top byte makes the stage's colour fully opaque as the new picture's fill.
    auto image =
        std::make_shared<BitmapData>(pixelWidth, pixelHeight, false, 0xFF000000u | stage.color);
    draw(stage, *image);
    return image;
}

std::uint64_t StageImage::signature(Stage& stage, int pixelWidth, int pixelHeight) {
    return DrawSignature::of(stage, stage.visibleRect(), pixelWidth, pixelHeight);
}

}  // namespace rt
