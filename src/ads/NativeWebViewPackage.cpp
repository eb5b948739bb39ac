/*
 * Wraps the platform's web view so that callers place it in stage units. viewPort() parks it,
 * hides it under an overlay, or turns the rectangle into screen pixels through convert(), using
 * the sizes currentScreen() has gathered. Listeners pass through under a fixed set of event names.
 * After dispose() the view pointer is empty, and the methods that use it do nothing or return an
 * empty answer.
 */
#include "ads/NativeWebViewPackage.h"

#include <cmath>

#include "ads/AdManager.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "runtime/platform/WebView.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "util/Device.h"

namespace {
// Where a view waits before its first placement, and where a covered one goes: off-screen.
const rt::Rect kBuiltAt{-2000, -2000, 600, 500};
constexpr double kCoveredY = -2000;

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}
}  // namespace

NativeWebViewPackage::Screen NativeWebViewPackage::currentScreen() {
    Screen s;
    const rt::Stage& stage = rt::Runtime::get().stage();
    s.stageWidth = GameServices::stageWidth;
    s.stageHeight = GameServices::stageHeight;
    if (GameServices* m = GameServices::running()) {
        s.displayWidth = m->displayWidth;
        s.displayHeight = m->displayHeight;
    }
    // Each measured size is used only when positive; until then the stage's or the full screen's
    // size stands in.
    s.stagePixelWidth = IFLifecycle::STAGE_WIDTH > 0 ? IFLifecycle::STAGE_WIDTH : s.stageWidth;
    s.stagePixelHeight = IFLifecycle::STAGE_HEIGHT > 0 ? IFLifecycle::STAGE_HEIGHT : s.stageHeight;
    s.resX =
        IFLifecycle::screenResolutionX > 0 ? IFLifecycle::screenResolutionX : stage.fullScreenWidth;
    s.resY = IFLifecycle::screenResolutionY > 0 ? IFLifecycle::screenResolutionY
                                                : stage.fullScreenHeight;
    s.dpi = rt::DeviceProfile::current().dpi;
    s.android = Device::isAndroid();
    return s;
}

rt::Rect NativeWebViewPackage::convert(const rt::Rect& r, const Screen& s) {
    // Tall means extra height at the stage's width, wide the reverse, so both cannot hold. When
    // both sizes differ, neither does, and the rectangle is only scaled by the width.
    const bool tall = s.displayWidth == s.stageWidth && s.displayHeight != s.stageHeight;
    const bool wide = s.displayWidth != s.stageWidth && s.displayHeight == s.stageHeight;
    // A display of the stage's own size (the desktop, or a screen of its proportions) scales
    // by the width like a tall one, with no margin to add.
    const double k = wide ? s.resY / s.displayHeight : s.resX / s.displayWidth;
    rt::Rect out{r.x * k, r.y * k, r.width * k, r.height * k};
    if (s.android) {
        if (tall)
            out.y = (s.resY - s.resX / s.stageWidth * s.stageHeight) / 2 + r.y * k -
                    (s.resY - s.stagePixelHeight) / 2;
        if (wide)
            out.x = (s.resX - s.resY / s.stageHeight * s.stageWidth) / 2 + r.x * k -
                    (s.resX - s.stagePixelWidth) / 2;
        return out;
    }
    if (!tall && !wide) return out;
    // What the scaled display leaves free of the screen's height is split evenly above and below.
    out.y += (s.resY - s.displayHeight * k) / 2;
    if (tall) {
        // The stage sits in the middle of a taller display. With a 640 by 1120 stage, a 640 by
        // 1280 display and a 1280 by 2560 screen, k is 2 and add is 160, so y = 100 becomes 360.
        // Screens longer than 2 to 1 with a dpi below 400 get one more stage unit.
        double add = (s.displayHeight - s.stageHeight) / 2 * k;
        if (s.resY / s.resX > 2 && s.dpi < 400) add += k;
        out.y += roundHalfUp(add);
    } else {
        out.x += roundHalfUp((s.displayWidth - s.stageWidth) / 2 * k);
    }
    return out;
}

NativeWebViewPackage::NativeWebViewPackage()
    : webView_(rt::WebView::create(kBuiltAt)), isAndroid(Device::isAndroid()) {
    // On Android the view is hidden as well as off-screen, until viewPort() gives it a visible
    // place.
    if (isAndroid) webView_->setVisible(false);
}

NativeWebViewPackage::~NativeWebViewPackage() = default;

bool NativeWebViewPackage::covered() const {
    // Only ad views give way to the overlays; other types stay where they are put.
    if (view_type != TYPE_AD) return false;
    GameServices* m = GameServices::running();
    AdManager* ad = m ? m->adManager : nullptr;
    return ad && (ad->isShownInterAdMC() || ad->isShownJishaWall() || ad->isShownJishaZengamen());
}

// Whether an overlay covers the view is tested at each placement, so the caller has to place it
// again once the overlay has closed.
void NativeWebViewPackage::viewPort(const rt::Rect& r) {
    if (!webView_) return;
    if (r.y < 0) {
        // Parked: stage numbers above the top edge are off-screen as pixels too.
        if (isAndroid) webView_->setVisible(false);
        webView_->setViewPort(r);
        return;
    }
    Screen screen = currentScreen();
    // The flag kept by this object also decides about visibility below, so the conversion is made
    // to follow the same one.
    screen.android = isAndroid;
    if (covered()) {
        if (isAndroid) {
            // Android hides the view where it stands; elsewhere it is moved far above the screen
            // and keeps its size.
            webView_->setVisible(false);
            return;
        }
        webView_->setViewPort(convert({r.x, kCoveredY, r.width, r.height}, screen));
        return;
    }
    if (isAndroid) webView_->setVisible(true);
    webView_->setViewPort(convert(r, screen));
}

// The address is remembered even when there is no view left to load it, in which case the answer
// is false.
bool NativeWebViewPackage::loadURL(const std::string& url) {
    url_ = url;
    return webView_ && webView_->loadURL(url);
}

void NativeWebViewPackage::stop() {
    if (webView_) webView_->stop();
}

std::string NativeWebViewPackage::title() const {
    return webView_ ? webView_->title() : "";
}

std::string NativeWebViewPackage::location() const {
    return webView_ ? webView_->location() : "";
}

// Adding and removing both translate the kind here, so a listener is removed under the name it was
// added with.
std::string NativeWebViewPackage::eventName(const std::string& kind) {
    if (kind == rt::Event::COMPLETE || kind == rt::LocationChangeEvent::LOCATION_CHANGE ||
        kind == rt::LocationChangeEvent::LOCATION_CHANGING || kind == rt::ErrorEvent::ERROR)
        return kind;
    return "";
}

rt::ListenerId NativeWebViewPackage::addEventListener(const std::string& kind, rt::Listener handler,
                                                      rt::LifeToken owner) {
    // An id of 0 means that nothing was attached.
    if (!webView_) return 0;
    return webView_->addEventListener(eventName(kind), std::move(handler), false, owner);
}

void NativeWebViewPackage::removeEventListener(const std::string& kind, rt::ListenerId id) {
    if (webView_) webView_->removeEventListener(eventName(kind), id);
}

// A second call returns at once. The view is hidden and disposed of before the service is shut
// down, and the pointer is dropped last because the steps before it still need it.
void NativeWebViewPackage::dispose() {
    if (!webView_) return;
    webView_->setVisible(false);
    webView_->dispose();
    rt::WebView::shutdownService();
    webView_.reset();
}
