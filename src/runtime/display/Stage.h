#pragma once

#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/DesignStage.h"

namespace rt {

// The root of the display list. Lifecycle events (activate, deactivate, exiting) are
// dispatched here too.
class Stage : public Container {
  public:
    Stage(int designWidth, int designHeight);

    // Frame rate in frames per second; 0 stops ticks (timers and answers still arrive).
    int frameRate() const { return frameRate_; }
    void setFrameRate(int fps);

    // "noScale": stageWidth/Height report the window in pixels; "showAll": the design size,
    // scaled uniformly to fit the window, whole and centred.
    void setScaleMode(const std::string& m) { scaleMode_ = m; }
    std::string align;
    std::string quality = "high";
    std::uint32_t color = 0x000000;

    int stageWidth() const;
    int stageHeight() const;
    int designWidth() const { return designW_; }
    int designHeight() const { return designH_; }
    // The window's drawable size in pixels, set by the backend.
    void setWindowSize(int w, int h);
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    // Screen resolution (the device profile's, or the desktop's), set by the backend.
    int fullScreenWidth = DesignStage::WIDTH;
    int fullScreenHeight = DesignStage::HEIGHT;

    // The visible area of the stage in stage units: the design area plus the spare space
    // around it that the window shows when its proportions differ.
    Rect visibleRect() const;

    // Pointer position in stage units (read every frame by drag polls).
    double mouseX = 0;
    double mouseY = 0;

    // Phone platform modes, recorded for the game's own checks; the desktop backends have
    // none of them. The device stays awake (no automatic screen sleep).
    bool keepAwake = false;
    // How touches arrive: "none" (as mouse events only) or "touchPoint" (single touch points).
    std::string multitouchInputMode = "none";
    // "media", or "ambient": mixed with other audio and silenced by the silent switch.
    std::string audioPlaybackMode = "media";

  private:
    int designW_, designH_;
    int frameRate_ = DesignStage::FRAME_RATE;
    std::string scaleMode_ = "showAll";
    int windowW_, windowH_;
};

}  // namespace rt
