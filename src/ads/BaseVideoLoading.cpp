/*
 * Runs the loading popup through its visibility and one cancel flag. show() clears the flag and
 * plays the timeline, and close() hides the popup and rewinds it. A release on the button only
 * raises the flag; closing is left to whoever reads it.
 */
#include "ads/BaseVideoLoading.h"

#include "runtime/display/Event.h"

BaseVideoLoading::BaseVideoLoading(const std::string& symbol, double x, double y, std::string lang)
    : BaseMovieClipClass(symbol, "BaseVideoLoading"), lang_(std::move(lang)) {
    setXY(x, y);
    setVisible(false);
    stop();
}

BaseVideoLoading::~BaseVideoLoading() {
    stopListening();
}

void BaseVideoLoading::show() {
    // Adding it again brings it to the front; without a parent it only turns visible.
    if (rt::Container* p = parent()) p->addChild(shared_from_this());
    setVisible(true);
    isCancel_ = false;
    play();
}

void BaseVideoLoading::close() {
    setVisible(false);
    gotoAndStop(1);
}

void BaseVideoLoading::setBgColor(unsigned colour, double alpha) {
    if (!bg_) return;
    rt::ColorTransform ct;
    ct.setColor(colour);
    ct.alphaMultiplier = alpha;
    bg_->setColorTransform(ct);
}

void BaseVideoLoading::setCancelButton(rt::DisplayObject* button) {
    // The old listener goes first, while cancelButton_ still points to the button that holds it.
    stopListening();
    cancelButton_ = button;
    if (!cancelButton_) return;
    // Straight on the button: the facade's poll reads the flag, so no deferred handler is
    // needed.
    cancelListener_ = cancelButton_->addEventListener(
        rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { isCancel_ = true; }, false, token());
}

void BaseVideoLoading::stopListening() {
    if (cancelButton_ && cancelListener_)
        cancelButton_->removeEventListener(rt::MouseEvent::MOUSE_UP, cancelListener_);
    cancelListener_ = 0;
}

void BaseVideoLoading::dispose() {
    close();
    stopListening();
    // With the button forgotten, the destructor's stopListening() has nothing left to touch.
    cancelButton_ = nullptr;
}
