#include "ads/Zengamen.h"

#include "ads/common/AdZengamen.h"
#include "ads/common/OwnAdPage.h"
#include "runtime/display/Event.h"

namespace {
constexpr double kHalfStage = 560;
}  // namespace

Zengamen::Zengamen(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
                   const std::string& vNo, const std::string& lang)
    : rt::Clip(SYMBOL),
      root_(std::move(root)),
      lang_(lang),
      giveUp_(std::make_unique<rt::Timer>(GIVE_UP_MS, 1)) {
    setName(SYMBOL);
    const OwnAdPage::DisplaySize display = OwnAdPage::displaySize();
    displayWidth_ = display.width;
    displayHeight_ = display.height;

    // The frame stands in the middle of the stage; the page's corner and the loading
    // animation move with it.
    rt::Clip* frame = clipPart("mc_adFrame");
    const double shift = frame ? kHalfStage - frame->y() : 0;
    if (frame) frame->setY(kHalfStage);
    for (const char* name : {"mc_adDummy", "anim_loading"})
        if (rt::DisplayObject* o = part(name)) o->setY(o->y() + shift);
    if (rt::DisplayObject* haikei = part("mc_haikei")) haikei->setY(kHalfStage);
    if (frame) frame->gotoAndStop(lang_ == "ja" ? 1 : 2);
    if (rt::DisplayObject* close = frame ? frame->getChildByName("button_close") : nullptr)
        closeDown_ = close->addEventListener(
            rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { call_zengamen_stop(0); }, false,
            life_.token());
    if (frame) frame->setVisible(false);
    setXY(PARKED, PARKED);

    adZengamen =
        std::make_unique<AdZengamen>(this, host, appId, vNo, displayHeight_, displayWidth_, lang_);
    if (rt::Clip* loading = clipPart("anim_loading")) loading->stop();
    giveUp_->addEventListener(
        rt::TimerEvent::TIMER, [this](rt::Event&) { giveUp(); }, false, life_.token());
}

Zengamen::~Zengamen() {
    giveUp_->stop();
}

rt::DisplayObject* Zengamen::part(const std::string& name) const {
    return getChildByName(name);
}

rt::Clip* Zengamen::clipPart(const std::string& name) const {
    return child<rt::Clip>(name);
}

bool Zengamen::onRoot() const {
    auto root = root_.lock();
    return root && parent() == root.get();
}

void Zengamen::park() {
    setXY(PARKED, PARKED);
}

bool Zengamen::isStart() const {
    return adZengamen && adZengamen->startFlg == 1;
}

void Zengamen::_start() {
    if (rt::DisplayObject* dummy = part("mc_adDummy")) adZengamen->_set(dummy->x(), dummy->y());
    setVisible(true);
    if (rt::Clip* frame = clipPart("mc_adFrame")) frame->setVisible(false);
    if (rt::Clip* loading = clipPart("anim_loading")) {
        loading->setVisible(true);
        loading->play();
    }
    if (auto root = root_.lock()) root->addChild(self());  // on top of the root's children
    // A clip that once failed stays where its failure parked it.
    if (stat == STAT_FAILED) return;
    setXY(0, 0);
    adZengamen->_start();
    giveUp_->reset();
    giveUp_->start();
}

void Zengamen::call_zengamen_stop(int flg) {
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    park();
    if (rt::Clip* loading = clipPart("anim_loading")) loading->stop();
    adZengamen->_stop();
    adZengamen->compFlg = 0;
    // The give-up stays due: it tells a close from a facade that dropped the clip meanwhile.
    if (stopCallback_) stopCallback_(flg);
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
    if (rt::Clip* frame = clipPart("mc_adFrame"))
        if (rt::DisplayObject* close = frame->getChildByName("button_close"))
            close->removeEventListener(rt::MouseEvent::MOUSE_DOWN, closeDown_);
    closeDown_ = 0;
    giveUp_->stop();
    if (onRoot()) parent()->removeChild(this);
    adZengamen->_stop();
    completeCallback_ = nullptr;
    failedCallback_ = nullptr;
    stopCallback_ = nullptr;
}

void Zengamen::_complete() {
    if (rt::Clip* frame = clipPart("mc_adFrame")) frame->setVisible(true);
    giveUp_->stop();
    if (rt::Clip* loading = clipPart("anim_loading")) {
        loading->setVisible(false);
        loading->stop();
    }
    stat = STAT_SHOWN;
    setXY(0, 0);
    if (completeCallback_) completeCallback_();
}

void Zengamen::_error() {
    stat = STAT_FAILED;
    giveUp_->stop();
    park();
    adZengamen->_stop();
    if (failedCallback_) failedCallback_();
}

void Zengamen::_chudan() {
    adZengamen->_chudan();
}

void Zengamen::_onActive() {
    adZengamen->_onActive();
}
