#pragma once

#include <memory>
#include <string>

#include "runtime/display/DesignStage.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Geometry.h"

namespace rt {
class WebView;
}

// One native web view for the maker's own web-view ads, kept for the adapter's whole life.
// It takes rectangles in stage units and puts the view there in screen pixels; a rectangle
// above the top edge parks the view off-screen unconverted, and a view of the role "ad" is
// kept out of sight while one of the full-screen overlays (the static interstitial, the app
// wall, the full-screen own ad) covers the game. Only "ad" changes anything; the roles in use
// are "zengamen" and "wall".
class NativeWebViewPackage {
  public:
    static inline const std::string TYPE_AD = "ad";
    static inline const std::string TYPE_AD_HOUCHI = "ad_houchi";
    static inline const std::string TYPE_ZENGAMEN = "zengamen";
    static inline const std::string TYPE_WALL = "wall";

    // What a conversion reads: the stage and display in stage units, the stage in screen
    // pixels as measured at start-up, the screen's resolution and density.
    struct Screen {
        double stageWidth = rt::DesignStage::WIDTH, stageHeight = rt::DesignStage::HEIGHT;
        double displayWidth = stageWidth, displayHeight = stageHeight;
        double stagePixelWidth = stageWidth,
               stagePixelHeight = stageHeight;  // STAGE_WIDTH, _HEIGHT
        double resX = stageWidth, resY = stageHeight;
        double dpi = 96;
        bool android = false;
    };
    // The screen as the app sees it now.
    static Screen currentScreen();
    // A rectangle in stage units in screen pixels; fractions are kept.
    static rt::Rect convert(const rt::Rect& stageRect, const Screen& screen);

    NativeWebViewPackage();
    ~NativeWebViewPackage();
    NativeWebViewPackage(const NativeWebViewPackage&) = delete;
    NativeWebViewPackage& operator=(const NativeWebViewPackage&) = delete;

    void setType(const std::string& type) { view_type = type; }
    const std::string& type() const { return view_type; }
    // Places, parks or hides the view (stage units).
    void viewPort(const rt::Rect& stageRect);
    // Remembers the URL and starts loading it; false when the platform refuses the load.
    bool loadURL(const std::string& url);
    void stop();
    std::string title() const;
    std::string location() const;
    const std::string& url() const { return url_; }

    // A handler on one of the four kinds the adapter maps: complete, location change,
    // location changing and error. Any other kind is accepted and never delivers anything.
    rt::ListenerId addEventListener(const std::string& kind, rt::Listener handler,
                                    rt::LifeToken owner = {});
    void removeEventListener(const std::string& kind, rt::ListenerId id);
    // Hides and disposes of the view, shuts the platform's web-view service down and forgets
    // the view.
    void dispose();

    // The platform's view; null after dispose.
    rt::WebView* webView() const { return webView_.get(); }

  private:
    static std::string eventName(const std::string& kind);
    bool covered() const;

    std::shared_ptr<rt::WebView> webView_;
    std::string view_type = TYPE_AD;
    bool isAndroid;
    std::string url_;
};
