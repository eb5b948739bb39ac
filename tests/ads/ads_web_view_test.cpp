// The web view adapter of the maker's own ads: stage rectangles in screen pixels on tall, wide
// and stage-sized displays, the parking, covering and placing rules by role and platform, the
// four event kinds and dispose.
#include "ads/NativeWebViewPackage.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "runtime/platform/WebView.h"
#include "support/AppFixture.h"

namespace {

using Screen = NativeWebViewPackage::Screen;

// Flattens a rectangle into x, y, width, height, so that a whole one can be compared with a single
// EXPECT_EQ.
std::vector<double> numbers(const rt::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// The same page rectangle goes through each screen, and the expected numbers are written out here;
// the later tests compare against convert() itself and so rely on this one. With resX 1170 over a
// stage width of 640 the factor is 1.828125: x 80 becomes 146.25 and width 480 becomes 877.5.
TEST(AdsWebViewConvertTest, StageRectanglesBecomeScreenPixels) {
    const rt::Rect page{80, 360, 480, 400};
    struct Case {
        const char* what;
        Screen screen;
        std::vector<double> want;
    };
    Screen iosTall;
    iosTall.displayHeight = 1270;
    iosTall.resX = 1170;
    iosTall.resY = 2532;
    iosTall.dpi = 460;
    // Only the dpi differs from the screen above, so the 2 pixels added to y in the expected row
    // come from the dpi alone.
    Screen iosTallLowDpi = iosTall;
    iosTallLowDpi.dpi = 326;
    // The factor is 1080 / 640 = 1.6875, making the stage 1120 * 1.6875 = 1890 pixels high. It is
    // centred in the stage's 2256 pixels, not in the screen's 2400: (2256 - 1890) / 2 = 183, and
    // 360 * 1.6875 + 183 = 790.5.
    Screen androidTall;
    androidTall.displayHeight = 1270;
    androidTall.resX = 1080;
    androidTall.resY = 2400;
    androidTall.stagePixelWidth = 1080;
    androidTall.stagePixelHeight = 2256;
    androidTall.dpi = 416;
    androidTall.android = true;
    // A 3:4 tablet: the display widened to 840, the height scaling by 2048 / 1120.
    Screen wide;
    // The 200 extra units leave 100 on each side. Scaled by 2048 / 1120 that is 182.857 pixels,
    // and the expected x uses the whole number 183.
    wide.displayWidth = 840;
    wide.resX = 1536;
    wide.resY = 2048;
    wide.dpi = 264;
    Screen desktop;  // the stage itself, one pixel a unit
    Screen equalPhone;
    equalPhone.resX = 1280;
    equalPhone.resY = 2240;
    const double wk = 2048.0 / 1120;
    const Case cases[] = {
        {"iOS tall, 400 dpi or more", iosTall, {146.25, 900.265625, 877.5, 731.25}},
        {"iOS tall, under 400 dpi", iosTallLowDpi, {146.25, 902.265625, 877.5, 731.25}},
        {"Android tall", androidTall, {135, 790.5, 810, 675}},
        {"wide", wide, {80 * wk + 183, 360 * wk, 480 * wk, 400 * wk}},
        {"the desktop", desktop, {80, 360, 480, 400}},
        {"a screen of the stage's proportions", equalPhone, {160, 720, 960, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> got = numbers(NativeWebViewPackage::convert(page, c.screen));
        ASSERT_EQ(got.size(), c.want.size());
        // Compared as doubles within a few units of rounding, because 2048 / 1120 has no exact
        // binary form.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.want[i]) << i;
    }
}

// Adapters on the real root, whose facade says which overlay is up.
class AdsWebViewTest : public AppFixture {
  protected:
    // The profile is set before the boot, and the start is waited for, so that an adapter made
    // afterwards finds the platform and the facade in place.
    void bootOn(const rt::DeviceProfile& p) {
        useProfile(p);
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
    }
    static std::string last(const rt::WebView& v) { return v.calls.back(); }
};

// Both parkings are tried, before and after a real placing. The platform decides how a parked view
// is hidden: Android makes it invisible, while iOS leaves it visible and relies on its position.
TEST_F(AdsWebViewTest, ARectangleAboveTheTopParksTheViewUnconverted) {
    for (const auto& profile : {rt::DeviceProfile::ios(), rt::DeviceProfile::android()}) {
        SCOPED_TRACE(profile.name);
        relaunch(true);
        bootOn(profile);
        NativeWebViewPackage view;
        rt::WebView& platform = *view.webView();
        const bool android = profile.name == "android";
        EXPECT_EQ(platform.calls.front(), "create -2000 -2000 600 500");
        EXPECT_EQ(platform.visible(), !android) << "an Android view starts invisible";
        view.setType(NativeWebViewPackage::TYPE_ZENGAMEN);
        view.viewPort({80, -1000, 480, 400});
        // The platform view holds the very numbers passed in, which shows that a parking rectangle
        // skips the conversion to pixels.
        EXPECT_EQ(numbers(platform.viewPort()), (std::vector<double>{80, -1000, 480, 400}));
        EXPECT_EQ(platform.visible(), !android);
        view.viewPort({80, 360, 480, 400});
        EXPECT_TRUE(platform.visible()) << "placed on screen";
        EXPECT_EQ(numbers(platform.viewPort()),
                  numbers(NativeWebViewPackage::convert({80, 360, 480, 400},
                                                        NativeWebViewPackage::currentScreen())));
        view.viewPort({80, -2000, 480, 400});
        EXPECT_EQ(platform.visible(), !android) << "parked again";
    }
}

// One adapter of each role gets the same rectangle while an overlay is up. Only the one without a
// type set gives way, by visibility on Android and by position on iOS.
TEST_F(AdsWebViewTest, OnlyAnOrdinaryAdViewIsKeptOutOfSightUnderAnOverlay) {
    for (const auto& profile : {rt::DeviceProfile::ios(), rt::DeviceProfile::android()}) {
        SCOPED_TRACE(profile.name);
        relaunch(true);
        bootOn(profile);
        const bool android = profile.name == "android";
        const rt::Rect page{80, 360, 480, 400};
        const NativeWebViewPackage::Screen screen = NativeWebViewPackage::currentScreen();
        NativeWebViewPackage ordinary, zengamen, wall;
        zengamen.setType(NativeWebViewPackage::TYPE_ZENGAMEN);
        wall.setType(NativeWebViewPackage::TYPE_WALL);
        // Placed and seen first, so that its disappearance below can only be due to the wall.
        ordinary.viewPort(page);
        ASSERT_TRUE(ordinary.webView()->visible());

        ad()->showJishaWall();
        ASSERT_TRUE(ad()->isShownJishaWall());
        // The same rectangle is passed again after the wall opens, since the covering is checked
        // through a viewPort() call and not through the opening alone.
        ordinary.viewPort(page);
        if (android) {
            EXPECT_FALSE(ordinary.webView()->visible()) << "made invisible where it stands";
            EXPECT_EQ(numbers(ordinary.webView()->viewPort()),
                      numbers(NativeWebViewPackage::convert(page, screen)));
        } else {
            // Here the caller's y is 360 and the adapter puts -2000 in its place before
            // converting, unlike a rectangle that arrives above the top and is passed on as it is.
            EXPECT_EQ(numbers(ordinary.webView()->viewPort()),
                      numbers(NativeWebViewPackage::convert({80, -2000, 480, 400}, screen)))
                << "converted at y -2000, its size kept";
        }
        ad()->closeJishaWall();
        ordinary.viewPort(page);
        EXPECT_TRUE(ordinary.webView()->visible());
        EXPECT_EQ(numbers(ordinary.webView()->viewPort()),
                  numbers(NativeWebViewPackage::convert(page, screen)));

        // The own ads' views are never covered, not even by the static interstitial.
        ASSERT_TRUE(ad()->showInterAdMC());
        // The overlay is now the static interstitial, and both typed views must land exactly where
        // they would with nothing over them.
        for (NativeWebViewPackage* v : {&zengamen, &wall}) {
            v->viewPort(page);
            EXPECT_TRUE(v->webView()->visible());
            EXPECT_EQ(numbers(v->webView()->viewPort()),
                      numbers(NativeWebViewPackage::convert(page, screen)));
        }
        ad()->closeInterAdMC();
    }
}

TEST_F(AdsWebViewTest, FourEventKindsReachTheirHandlersAndDisposeEndsTheService) {
    bootOn(rt::DeviceProfile::desktop());
    NativeWebViewPackage view;
    std::vector<std::string> seen;
    // Each handler keeps its own copy of `kind`, because the list the loop runs over is gone by
    // the time an event comes. The last two names stand outside the four kinds and must stay
    // silent.
    for (const std::string& kind :
         {rt::Event::COMPLETE, rt::LocationChangeEvent::LOCATION_CHANGE,
          rt::LocationChangeEvent::LOCATION_CHANGING, rt::ErrorEvent::ERROR,
          std::string("httpStatus"), std::string("other")})
        view.addEventListener(kind, [&seen, kind](rt::Event&) { seen.push_back(kind); });
    rt::WebView& platform = *view.webView();
    platform.navigate("javascript:void(0)");  // asked for, never followed
    EXPECT_FALSE(view.loadURL("file:///etc/passwd")) << "the platform refuses the load";
    // A refused load still leaves its address in url(), so the return value is what tells whether
    // a load began.
    EXPECT_EQ(view.url(), "file:///etc/passwd");
    ASSERT_TRUE(view.loadURL("https://example.invalid/app_cm/x.php"));
    platform.failLoad("net");
    advanceClock(0.001);
    // The whole list is compared, so a repeated event, a wrong order or a stray completion would
    // fail as well.
    EXPECT_EQ(seen, (std::vector<std::string>{rt::LocationChangeEvent::LOCATION_CHANGING,
                                              rt::ErrorEvent::ERROR}));
    // The service log is static and may already hold shutdowns from earlier views, so dispose() is
    // judged by an increase of one.
    const size_t shutdowns = std::count(rt::WebView::serviceCalls().begin(),
                                        rt::WebView::serviceCalls().end(), std::string("shutdown"));
    // Taken while the view lives, as a weak reference that does not keep it alive: it expires only
    // if no owner is left. After dispose() the reference `platform` is dangling and must not be
    // used.
    std::weak_ptr<rt::WebView> gone = rt::WebView::views().back();
    view.dispose();
    EXPECT_EQ(view.webView(), nullptr);
    EXPECT_TRUE(gone.expired()) << "the adapter forgot its view";
    EXPECT_EQ(std::count(rt::WebView::serviceCalls().begin(), rt::WebView::serviceCalls().end(),
                         std::string("shutdown")),
              static_cast<long>(shutdowns + 1));
    EXPECT_FALSE(view.loadURL("https://example.invalid/")) << "nothing left to load";
}

}  // namespace
