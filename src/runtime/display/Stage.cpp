#include "runtime/display/Stage.h"

namespace rt {

Stage::Stage(int designWidth, int designHeight)
    : designW_(designWidth), designH_(designHeight), windowW_(designWidth), windowH_(designHeight) {
    setName("stage");
}

void Stage::setFrameRate(int fps) {
    frameRate_ = fps < 0 ? 0 : fps;
}

int Stage::stageWidth() const {
    return scaleMode_ == "noScale" ? windowW_ : designW_;
}
int Stage::stageHeight() const {
    return scaleMode_ == "noScale" ? windowH_ : designH_;
}

void Stage::setWindowSize(int w, int h) {
    windowW_ = w > 0 ? w : 1;
    windowH_ = h > 0 ? h : 1;
}

Rect Stage::visibleRect() const {
    // The design is scaled uniformly to fit the window whole and centred; the window's spare
    // space shows what lies beyond the design area.
    double s = std::min(double(windowW_) / designW_, double(windowH_) / designH_);
    if (s <= 0) return {0, 0, double(designW_), double(designH_)};
    double vw = windowW_ / s, vh = windowH_ / s;
    return {(designW_ - vw) / 2, (designH_ - vh) / 2, vw, vh};
}

}  // namespace rt
