#include "state/Pro.h"

#include <cmath>
#include <numbers>

#include "app/Main.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/TextManager.h"

namespace {
// The circle in the dish's coordinates (y grows downwards, so the walk runs clockwise).
constexpr double kCircleX = 0;
constexpr double kCircleY = 5;
constexpr double kCircleRadius = 50;
// Widest display the layouts allow: the design width and 240 more.
constexpr int kDisplayWidthMax = Main::stageWidth + 240;
}  // namespace

Pro::Pro(Main* root) : main_(root) {
    textManager = std::make_unique<TextManager>();
    Tables::addFiles(*textManager);
    statusManager = std::make_unique<StatusManager>(root);
    tables = std::make_unique<Tables>(*textManager);
    for (int i = 0; i < CIRCLE_POINT_NUM; ++i) {
        const double angle = (360.0 / CIRCLE_POINT_NUM) * i * std::numbers::pi / 180;
        circle_.push_back({kCircleX + kCircleRadius * std::sin(angle),
                           kCircleY - kCircleRadius * std::cos(angle)});
    }
    circle_.push_back(circle_.front());
}

Pro::~Pro() = default;

int Pro::getStdX() {
    const int width = main_ ? main_->displayWidth : Main::stageWidth;
    stdX_ = std::max((Main::stageWidth - width) / 2, (Main::stageWidth - kDisplayWidthMax) / 2);
    return stdX_;
}

int Pro::getStdY() {
    const int height = main_ ? main_->displayHeight : Main::stageHeight;
    const int heightMax = main_ ? main_->displayHeightMax : Main::stageHeight;
    stdY_ = std::max((Main::stageHeight - height) / 2, (Main::stageHeight - heightMax) / 2);
    return stdY_;
}
