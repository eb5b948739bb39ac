/*
 * Builds the shared context in a fixed order and works out how far the display reaches beyond the
 * design area. The text manager comes first because the file list and the tables both need it.
 */
#include "state/Pro.h"

#include <cmath>
#include <numbers>

#include "runtime/display/DesignStage.h"
#include "state/IFStateRoot.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/TextManager.h"

namespace {
// The circle in the dish's coordinates (y grows downwards, so the walk runs clockwise).
constexpr double kCircleX = 0;
constexpr double kCircleY = 5;
constexpr double kCircleRadius = 50;
// Widest display the layouts allow: the design width and 240 more.
constexpr int kStageWidth = rt::DesignStage::WIDTH;
constexpr int kStageHeight = rt::DesignStage::HEIGHT;
constexpr int kDisplayWidthMax = kStageWidth + 240;
}  // namespace

Pro::Pro(IFStateRoot* root) : root_(root) {
    textManager = std::make_unique<TextManager>();
    Tables::addFiles(*textManager);
    statusManager = std::make_unique<StatusManager>(root);
    tables = std::make_unique<Tables>(*textManager);
    for (int i = 0; i < CIRCLE_POINT_NUM; ++i) {
        // Steps of 12 degrees from the top: point 0 is (0, -45), point 15 the bottom at (0, 55).
        const double angle = (360.0 / CIRCLE_POINT_NUM) * i * std::numbers::pi / 180;
        circle_.push_back({kCircleX + kCircleRadius * std::sin(angle),
                           kCircleY - kCircleRadius * std::cos(angle)});
    }
    circle_.push_back(circle_.front());
}

Pro::~Pro() = default;

int Pro::getStdX() {
    const int width = root_ ? root_->displayArea().width : kStageWidth;
    // A wider display gives a negative offset: 800 gives -80. The larger value wins, so it stops
    // at -120, reached at 880.
    stdX_ = std::max((kStageWidth - width) / 2, (kStageWidth - kDisplayWidthMax) / 2);
    return stdX_;
}

int Pro::getStdY() {
    const IFStateRoot::DisplayArea area =
        root_ ? root_->displayArea()
              : IFStateRoot::DisplayArea{kStageWidth, kStageHeight, kStageHeight};
    // Here the root supplies the limit: height 1300 with a maximum of 1200 gives -40, not -90.
    // Without a root the offset is 0.
    stdY_ = std::max((kStageHeight - area.height) / 2, (kStageHeight - area.heightMax) / 2);
    return stdY_;
}
