/*
 * Lays out the app wall for the visible display and leaves its web page to an AdAppJisha loader.
 * The constructor moves and sizes the parts first, then gives the loader the final page area.
 * _start() raises the clip and starts the loader, call_stop() parks the clip and stops it, and
 * _complete() and _error() pass the page's outcome to the base class.
 */
#include "ads/Appjisha.h"

#include "ads/common/AdAppJisha.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DesignStage.h"

namespace {
constexpr double kHalfStage = rt::DesignStage::HEIGHT / 2.0;
// The page area leaves these to the display's width and height.
constexpr double kPageMarginX = 20, kPageMarginY = 120;
}  // namespace

Appjisha::Appjisha(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
                   const std::string& vNo, int /*mode*/, rt::BitmapDataPtr haikei,
                   rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title, const std::string& lang)
    : OwnAdClip(SYMBOL, std::move(root), lang, DISPLAY_HEIGHT_MAX) {
    // Half of what the display has beyond the stage on each axis. A display 100 wider than the
    // stage gives dx = 50: the close button moves 50 to the right, the title and the page area 50
    // to the left.
    const double dx = (displayWidth() - rt::DesignStage::WIDTH) / 2;
    const double dy = (displayHeight() - rt::DesignStage::HEIGHT) / 2;

    addPicture("mc_haikei", haikei, true);
    addPicture("button_close", closeButton, false);
    addPicture("mc_moji", title, false);
    // Each keeps its distance from its corner of the visible display.
    if (rt::DisplayObject* close = part("button_close"))
        close->setXY(close->x() + dx, close->y() - dy);
    for (const char* name : {"mc_moji", "mc_in"})
        if (rt::DisplayObject* o = part(name)) o->setXY(o->x() - dx, o->y() - dy);
    rt::DisplayObject* in = part("mc_in");
    if (in) {
        // Sized after its move and before the loading animation is centred on it and the loader
        // gets its rectangle; both read these numbers.
        in->setWidth(displayWidth() - kPageMarginX);
        in->setHeight(displayHeight() - kPageMarginY);
    }
    for (const char* name : {"mc_haikei", "mc_blackCover"})
        if (rt::DisplayObject* o = part(name)) o->setY(kHalfStage);
    if (rt::DisplayObject* loading = part("anim_loading"); loading && in)
        loading->setY(in->y() + in->height() / 2);

    // Made before the close button is hooked, since call_stop() uses the loader without a test.
    adAppJisha = std::make_unique<AdAppJisha>(this, host, appId, vNo, displayWidth(),
                                              displayHeight(), lang_);
    hookClose(part("button_close"), [this] { call_stop(0); });
    park();
    // It joins the root once it is shared-owned: on entering its first frame, right after
    // construction.
    addFrameScript(1, [this] {
        // Joining happens once, so a later run of the frame script cannot put back a clip that
        // _remove() took off.
        if (joinedRoot_) return;
        joinedRoot_ = true;
        if (auto r = root_.lock()) r->addChild(self());
    });
    auto r = root_.lock();
    const double rootY = r ? r->y() : 0;
    // The page area's y counts from inside the root, so the root's own y is added: 60 in a root at
    // 80 gives 140. A root that is gone counts as 0.
    if (in) adAppJisha->_set({in->x(), in->y() + rootY, in->width(), in->height()});
}

Appjisha::~Appjisha() = default;

OwnAdLoader* Appjisha::loader() const {
    return adAppJisha.get();
}

// A missing holder or picture leaves the part as it is. Centred, a 640 by 1280 picture sits at
// (-320, -640), its middle on the holder's origin.
void Appjisha::addPicture(const std::string& holder, const rt::BitmapDataPtr& picture,
                          bool centred) {
    auto* box = child<rt::Container>(holder);
    if (!box || !picture) return;
    auto bitmap = rt::make<rt::Bitmap>(picture, true);
    if (centred) bitmap->setXY(-picture->width() / 2.0, -picture->height() / 2.0);
    box->addChild(bitmap);
}

void Appjisha::_start() {
    if (auto r = root_.lock()) r->addChild(self());  // on top of the root's children
    // With no web view there is no page to show again, so the state falls back and the loading
    // animation appears; a page still marked as shown skips it.
    if (!adAppJisha->webView) stat = STAT_NONE;
    setXY(0, 0);
    if (stat != STAT_SHOWN) showLoading();
    adAppJisha->_start();
}

void Appjisha::call_stop(int flg) {
    park();
    adAppJisha->_stop();
    stopped(flg);
}

// Takes the wall down for good: unlike call_stop() it does not report through stopped(), and it
// forgets the callbacks last.
void Appjisha::_remove() {
    unhookClose(part("button_close"));
    if (parent()) parent()->removeChild(this);
    adAppJisha->_stop();
    forgetCallbacks();
}

void Appjisha::_complete() {
    shown();
}

void Appjisha::_error() {
    // The open wall keeps its pictures and close button, its loading animation still going.
    failed();
}
