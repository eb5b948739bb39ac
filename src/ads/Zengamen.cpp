#include "ads/Zengamen.h"

#include <limits>

#include "ads/common/AdZengamen.h"
#include "runtime/display/DesignStage.h"
#include "runtime/display/Event.h"

namespace {
constexpr double kHalfStage = rt::DesignStage::HEIGHT / 2.0;
}  // namespace

// Its display is the screen's, whatever its height.
Zengamen::Zengamen(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
                   const std::string& vNo, const std::string& lang)
    : OwnAdClip(SYMBOL, std::move(root), lang, std::numeric_limits<double>::infinity()),
      giveUp_(std::make_unique<rt::Timer>(GIVE_UP_MS, 1)) {
    // The frame stands in the middle of the stage; the page's corner and the loading
    // animation move with it.
    rt::Clip* frame = clipPart("mc_adFrame");
    const double shift = frame ? kHalfStage - frame->y() : 0;
    if (frame) frame->setY(kHalfStage);
    for (const char* name : {"mc_adDummy", "anim_loading"})
        if (rt::DisplayObject* o = part(name)) o->setY(o->y() + shift);
    if (rt::DisplayObject* haikei = part("mc_haikei")) haikei->setY(kHalfStage);
    if (frame) frame->gotoAndStop(lang_ == "ja" ? 1 : 2);
    hookClose(closeButton(), [this] { call_zengamen_stop(0); });
    if (frame) frame->setVisible(false);
    park();

    adZengamen = std::make_unique<AdZengamen>(this, host, appId, vNo, displayHeight(),
                                              displayWidth(), lang_);
    giveUp_->addEventListener(
        rt::TimerEvent::TIMER, [this](rt::Event&) { giveUp(); }, false, life_.token());
}

Zengamen::~Zengamen() {
    giveUp_->stop();
}

OwnAdLoader* Zengamen::loader() const {
    return adZengamen.get();
}

rt::DisplayObject* Zengamen::closeButton() const {
    rt::Clip* frame = clipPart("mc_adFrame");
    return frame ? frame->getChildByName("button_close") : nullptr;
}

bool Zengamen::onRoot() const {
    auto root = root_.lock();
    return root && parent() == root.get();
}

void Zengamen::_start() {
    if (rt::DisplayObject* dummy = part("mc_adDummy")) adZengamen->_set(dummy->x(), dummy->y());
    setVisible(true);
    if (rt::Clip* frame = clipPart("mc_adFrame")) frame->setVisible(false);
    if (auto root = root_.lock()) root->addChild(self());  // on top of the root's children
    // A clip that once failed stays where its failure parked it, showing nothing.
    if (stat == STAT_FAILED) return;
    showLoading();
    setXY(0, 0);
    adZengamen->_start();
    giveUp_->reset();
    giveUp_->start();
}

void Zengamen::call_zengamen_stop(int flg) {
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    park();
    adZengamen->_stop();
    adZengamen->compFlg = 0;
    // The give-up stays due: it tells a close from a facade that dropped the clip meanwhile.
    stopped(flg);
}

void Zengamen::giveUp() {
    if (stat == STAT_SHOWN || stat == STAT_FAILED) return;
    if (onRoot()) {
        call_zengamen_stop(0);
        return;
    }
    // Closed by its owner in the meantime, which has told its stop callback already.
    stat = STAT_FAILED;
    _remove();
}

void Zengamen::set_alpha(double alpha) {
    if (rt::DisplayObject* haikei = part("mc_haikei")) haikei->setAlpha(alpha);
}

void Zengamen::_remove() {
    unhookClose(closeButton());
    giveUp_->stop();
    if (onRoot()) parent()->removeChild(this);
    adZengamen->_stop();
    forgetCallbacks();
}

void Zengamen::_complete() {
    if (rt::Clip* frame = clipPart("mc_adFrame")) frame->setVisible(true);
    giveUp_->stop();
    shown();
}

void Zengamen::_error() {
    giveUp_->stop();
    park();
    adZengamen->_stop();
    failed();
}
