#include "ads/Appjisha.h"

#include <algorithm>

#include "ads/common/AdAppJisha.h"
#include "ads/common/OwnAdPage.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"

namespace {
constexpr double kHalfStage = 560;
constexpr double kStageWidth = 640, kStageHeight = 1120;
// The page area leaves these to the display's width and height.
constexpr double kPageMarginX = 20, kPageMarginY = 120;
}  // namespace

Appjisha::Appjisha(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
                   const std::string& vNo, int /*mode*/, rt::BitmapDataPtr haikei,
                   rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title, const std::string& lang)
    : rt::Clip(SYMBOL), root_(std::move(root)), lang_(lang) {
    setName(SYMBOL);
    const OwnAdPage::DisplaySize display = OwnAdPage::displaySize();
    displayWidth_ = display.width;
    displayHeight_ = std::min(display.height, DISPLAY_HEIGHT_MAX);
    const double dx = (displayWidth_ - kStageWidth) / 2;
    const double dy = (displayHeight_ - kStageHeight) / 2;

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
        in->setWidth(displayWidth_ - kPageMarginX);
        in->setHeight(displayHeight_ - kPageMarginY);
    }
    for (const char* name : {"mc_haikei", "mc_blackCover"})
        if (rt::DisplayObject* o = part(name)) o->setY(kHalfStage);
    if (rt::DisplayObject* loading = part("anim_loading"); loading && in)
        loading->setY(in->y() + in->height() / 2);

    adAppJisha =
        std::make_unique<AdAppJisha>(this, host, appId, vNo, displayWidth_, displayHeight_, lang_);
    if (rt::DisplayObject* close = part("button_close"))
        closeDown_ = close->addEventListener(
            rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { call_stop(0); }, false, life_.token());
    park();
    // It joins the root once it is shared-owned: on entering its first frame, right after
    // construction.
    addFrameScript(1, [this] {
        if (joinedRoot_) return;
        joinedRoot_ = true;
        if (auto r = root_.lock()) r->addChild(self());
    });
    auto r = root_.lock();
    const double rootY = r ? r->y() : 0;
    if (in) adAppJisha->_set({in->x(), in->y() + rootY, in->width(), in->height()});
    if (rt::Clip* loading = loadingAnimation()) loading->stop();
}

Appjisha::~Appjisha() = default;

void Appjisha::addPicture(const std::string& holder, const rt::BitmapDataPtr& picture,
                          bool centred) {
    auto* box = child<rt::Container>(holder);
    if (!box || !picture) return;
    auto bitmap = rt::make<rt::Bitmap>(picture, true);
    if (centred) bitmap->setXY(-picture->width() / 2.0, -picture->height() / 2.0);
    box->addChild(bitmap);
}

bool Appjisha::isStart() const {
    return adAppJisha && adAppJisha->startFlg == 1;
}

void Appjisha::_start() {
    if (auto r = root_.lock()) r->addChild(self());  // on top of the root's children
    if (!adAppJisha->webView) stat = STAT_NONE;
    setXY(0, 0);
    if (stat != STAT_SHOWN) {
        if (rt::Clip* loading = loadingAnimation()) {
            loading->setVisible(true);
            loading->play();
        }
    }
    adAppJisha->_start();
}

void Appjisha::call_stop(int flg) {
    park();
    adAppJisha->_stop();
    if (stopCallback_) stopCallback_(flg);
}

void Appjisha::_remove() {
    if (rt::DisplayObject* close = part("button_close"))
        close->removeEventListener(rt::MouseEvent::MOUSE_DOWN, closeDown_);
    closeDown_ = 0;
    if (parent()) parent()->removeChild(this);
    adAppJisha->_stop();
    completeCallback_ = nullptr;
    failedCallback_ = nullptr;
    stopCallback_ = nullptr;
}

void Appjisha::_complete() {
    if (rt::Clip* loading = loadingAnimation()) {
        loading->setVisible(false);
        loading->stop();
    }
    stat = STAT_SHOWN;
    setXY(0, 0);
    if (completeCallback_) completeCallback_();
}

void Appjisha::_error() {
    // The open wall keeps its pictures and close button, its loading animation still going.
    stat = STAT_FAILED;
    if (failedCallback_) failedCallback_();
}

void Appjisha::_chudan() {
    adAppJisha->_chudan();
}

void Appjisha::_onActive() {
    adAppJisha->_onActive();
}
