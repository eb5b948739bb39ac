#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "state/store/SqlErrorOverlay.h"

// The drawn form of the save store's error overlay: a pale yellow sheet over the whole display
// area with the message, and the light blue button below it when the showing has one. It sits
// on top of the root's children and moves back there every frame, except while the app is
// suspended. It never closes.
class SqlErrorOverlayClip : public rt::Sprite {
  public:
    // Where the overlay goes: the top display layer (held weakly: the overlay outlives a root
    // that a test or the end of the run drops), the visible display size (stage units) and
    // whether the app is suspended (the root's chudanFlg is 1).
    struct Host {
        std::weak_ptr<rt::Container> root;
        std::function<int()> displayWidth;
        std::function<int()> displayHeight;
        std::function<bool()> suspended;
    };

    // Draws the overlay's showings from now on, the current one at once if there is one.
    static void attach(SqlErrorOverlay& model, Host host);

    SqlErrorOverlayClip();
    void present(const SqlErrorOverlay& model);

    std::shared_ptr<rt::Shape> bitmap;  // the background sheet
    std::shared_ptr<rt::TextField> textF;
    std::shared_ptr<rt::Sprite> errBtn;
    std::shared_ptr<rt::Shape> errBtnBitMap;
    std::shared_ptr<rt::TextField> errBtnText;

  private:
    void moveToTop();

    Host host_;
    SqlErrorOverlay* model_ = nullptr;
    bool framed_ = false;
};
