/*
 * Takes an own-ad clip through loading, shown, failed and parked, and passes each outcome to the
 * callbacks set on it. A subclass supplies the loader and turns its reports into shown() or
 * failed(), as Zengamen does in _complete and _error. Parking is a move to a far coordinate, so
 * the clip keeps its children, state and callbacks.
 */
#include "ads/OwnAdClip.h"

#include <algorithm>

#include "ads/common/OwnAdLoader.h"
#include "ads/common/OwnAdPage.h"
#include "runtime/display/Event.h"

OwnAdClip::OwnAdClip(const std::string& symbol, std::weak_ptr<rt::Container> root, std::string lang,
                     double heightMax)
    : rt::Clip(symbol), root_(std::move(root)), lang_(std::move(lang)) {
    setName(symbol);
    const OwnAdPage::DisplaySize display = OwnAdPage::displaySize();
    displayWidth_ = display.width;
    displayHeight_ = std::min(display.height, heightMax);
}

bool OwnAdClip::isStart() const {
    // Zengamen makes its loader late in its constructor, so a null one simply counts as not
    // started.
    const OwnAdLoader* l = loader();
    return l && l->startFlg == 1;
}

void OwnAdClip::_chudan() {
    loader()->_chudan();
}

void OwnAdClip::_onActive() {
    loader()->_onActive();
}

void OwnAdClip::showLoading() {
    if (rt::Clip* loading = loadingAnimation()) {
        loading->setVisible(true);
        loading->play();
    }
}

void OwnAdClip::hideLoading() {
    if (rt::Clip* loading = loadingAnimation()) {
        loading->setVisible(false);
        loading->stop();
    }
}

void OwnAdClip::park() {
    setXY(PARKED, PARKED);
    hideLoading();
}

void OwnAdClip::hookClose(rt::DisplayObject* button, std::function<void()> onPress) {
    if (!button) return;
    // One listener id is kept, so unhook before hooking another button.
    closeDown_ = button->addEventListener(
        rt::MouseEvent::MOUSE_DOWN, [onPress = std::move(onPress)](rt::Event&) { onPress(); },
        false, life_.token());
}

void OwnAdClip::unhookClose(rt::DisplayObject* button) {
    if (button) button->removeEventListener(rt::MouseEvent::MOUSE_DOWN, closeDown_);
    closeDown_ = 0;
}

void OwnAdClip::forgetCallbacks() {
    completeCallback_ = nullptr;
    failedCallback_ = nullptr;
    stopCallback_ = nullptr;
}

void OwnAdClip::shown() {
    hideLoading();
    // Set before the callback runs, so the facade already reads STAT_SHOWN there.
    stat = STAT_SHOWN;
    setXY(0, 0);
    if (completeCallback_) completeCallback_();
}

void OwnAdClip::failed() {
    // Moves and hides nothing itself: Zengamen::_error parks the clip before calling this.
    stat = STAT_FAILED;
    if (failedCallback_) failedCallback_();
}
