#pragma once

#include <string>

#include "runtime/display/Clip.h"

class AdManager;
class GameServices;

// The static interstitial's general part: a full-screen clip on the application root that
// frames the rectangle ad with a close button. Shown, it hides the other ads, lends the one
// rectangle unit to its placeholder, mutes the sound and stands on top of the root; closed, it
// gives all that back and restarts the interstitial condition. It also counts the frames
// without a click or mouse move on the root and shows itself ("Houchi") at the limit. Hidden,
// it waits at the bottom of the root.
class BaseInterAdMC : public rt::Clip {
  public:
    static inline const std::string LOG_NAME = "BaseInterAdMC";
    static constexpr int HOUCHI_SEC = 60;

    BaseInterAdMC(const std::string& symbol, AdManager* adManager);

    // The idle limit becomes houchiSec seconds of frames; the button closes the overlay on a
    // release; the overlay goes to the bottom of the root (by its maker, when set up in a
    // constructor).
    void setup(rt::DisplayObject* adDummy, rt::DisplayObject* closeButton,
               int houchiSec = HOUCHI_SEC);
    // At the bottom of the root, under everything while hidden.
    void toBottom();
    bool isShown() const { return isShown_; }
    virtual void show(const std::string& interAdType);
    virtual void close();
    virtual void changeDispType(const std::string& /*interAdType*/) {}
    bool isEnabledHouchi() const { return isEnabledHouchi_; }
    void setHouchi(bool on, int sec = -1);
    bool isEnabledChudanFukki() const { return isEnabledChudanFukki_; }
    void setChudanFukki(bool on) { isEnabledChudanFukki_ = on; }
    bool isReadyAd();
    void resetHouchiTime() { houchiFrameCount = 0; }
    void keepTop();
    void onCloseButton();

    // Frames counted without a click or move, and the count at which the overlay shows.
    int houchiFrameCount = 0;
    int houchiFrameLimit = 0;

  protected:
    void logInfo(const std::string& text) const;
    GameServices* main = nullptr;
    AdManager* adManager = nullptr;
    rt::DisplayObject* adDummy = nullptr;
    rt::DisplayObject* closeButton = nullptr;

  private:
    void listenForIdle(bool on);
    void houchiStep();

    bool isShown_ = false;
    bool isEnabledHouchi_ = false;
    bool isEnabledChudanFukki_ = false;
    rt::ListenerId closeListener_ = 0;
    rt::ListenerId clickListener_ = 0;
    rt::ListenerId moveListener_ = 0;
    rt::ListenerId frameListener_ = 0;
};
