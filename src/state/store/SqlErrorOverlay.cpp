#include "state/store/SqlErrorOverlay.h"

void SqlErrorOverlay::show(std::string message, std::string buttonText,
                           std::function<void()> action) {
    errLastFunc_ = nullptr;
    shown_ = true;
    ++showCount_;
    message_ = std::move(message);
    buttonText_ = std::move(buttonText);
    if (hasButton()) errLastFunc_ = std::move(action);
    if (presenter_) presenter_(*this);
}

void SqlErrorOverlay::pressButton() {
    if (!hasButton() || !errLastFunc_) return;
    // The action may show the overlay again and so replace itself: run a copy.
    auto action = errLastFunc_;
    action();
}

void SqlErrorOverlay::setPresenter(Presenter presenter) {
    presenter_ = std::move(presenter);
    if (presenter_ && shown_) presenter_(*this);
}
