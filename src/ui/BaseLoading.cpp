/*
 * Drives the curtain by jumping its clip to fixed frames, while a frame listener waits for the end
 * of the fade-in. startFadeOut adds that listener, and startFadeIn only stores the callback, so
 * the fade-out has to come first for the callback to run.
 */
#include "ui/BaseLoading.h"

BaseLoading::BaseLoading(const std::string& symbol) : rt::Clip(symbol) {}

void BaseLoading::setup(rt::Clip* innerMc) {
    innerMc_ = innerMc ? innerMc->weak_from_this() : std::weak_ptr<rt::DisplayObject>();
}

void BaseLoading::startFadeOut() {
    _startFadeOut();
    gotoAndPlay(2);
}

void BaseLoading::keepFadeOut() {
    gotoAndStop(11);
}

void BaseLoading::startFadeIn(std::function<void()> callback) {
    _startFadeIn(std::move(callback));
    gotoAndPlay(11);
}

void BaseLoading::changeToLoading() {
    showInner(1);
}

void BaseLoading::changeToPreInter() {
    showInner(2);
}

void BaseLoading::changeToShowInterNow() {
    showInner(2);
}

void BaseLoading::_startFadeOut() {
    // A non-zero id means the listener is still on, so a repeated start adds no second one.
    if (fadeCheck_) return;
    fadeCheck_ = addEventListener(
        rt::Event::ENTER_FRAME, [this](rt::Event&) { fadeCheck(); }, false, token());
}

void BaseLoading::_startFadeIn(std::function<void()> callback) {
    fadeInCallback_ = std::move(callback);
}

void BaseLoading::fadeCheck() {
    if (currentFrame() != 18) return;
    removeEventListener(rt::Event::ENTER_FRAME, fadeCheck_);
    fadeCheck_ = 0;
    // The id and the stored callback are cleared before the call, so the callback can start
    // another fade.
    if (auto cb = std::move(fadeInCallback_)) {
        fadeInCallback_ = nullptr;
        cb();
    }
}

void BaseLoading::showInner(int frame) {
    if (auto inner = std::dynamic_pointer_cast<rt::Clip>(innerMc_.lock()))
        inner->gotoAndStop(frame);
}
