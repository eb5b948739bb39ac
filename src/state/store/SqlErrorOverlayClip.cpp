/*
 * Draws the overlay model's state with display objects. attach builds one clip and registers it as
 * the model's presenter; each showing then runs present, which refills the same text, sheet and
 * button instead of creating new ones. A click goes back to the model's pressButton, and a frame
 * listener keeps the clip above its siblings.
 */
#include "state/store/SqlErrorOverlayClip.h"
#include "runtime/display/DesignStage.h"

#include "runtime/display/Event.h"

namespace {
constexpr int kStageWidth = rt::DesignStage::WIDTH;
constexpr int kStageHeight = rt::DesignStage::HEIGHT;
}  // namespace

void SqlErrorOverlayClip::attach(SqlErrorOverlay& model, Host host) {
    auto clip = rt::make<SqlErrorOverlayClip>();
    clip->host_ = std::move(host);
    // Host and model are set before setPresenter, which calls present at once when the overlay is
    // already showing. The pointer is not owning, so the model has to outlive the clip.
    clip->model_ = &model;
    // The presenter keeps the clip alive: the overlay lasts until the app ends.
    model.setPresenter([clip](const SqlErrorOverlay& m) { clip->present(m); });
}

SqlErrorOverlayClip::SqlErrorOverlayClip() {
    setName("sqlErrorOverlay");
    bitmap = rt::make<rt::Shape>();
    addChild(bitmap);

    textF = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.font = SqlErrorOverlay::MESSAGE_FONT;
    format.size = SqlErrorOverlay::FONT_SIZE;
    textF->setDefaultTextFormat(format);
    textF->setMultiline(true);
    textF->setWordWrap(true);
    textF->setXY(SqlErrorOverlay::MESSAGE_X, SqlErrorOverlay::MESSAGE_Y);
    textF->setWidth(SqlErrorOverlay::MESSAGE_WIDTH);
    addChild(textF);

    errBtn = rt::make<rt::Sprite>();
    errBtn->setName("errBtn");
    errBtn->buttonMode = true;
    errBtnBitMap = rt::make<rt::Shape>();
    errBtn->addChild(errBtnBitMap);
    errBtnText = rt::make<rt::TextField>();
    rt::TextFormat label;
    label.size = SqlErrorOverlay::FONT_SIZE;
    errBtnText->setDefaultTextFormat(label);
    errBtnText->setMultiline(true);
    // The label ignores the mouse so that clicks land on the button sprite, which carries the
    // listener.
    errBtnText->setMouseEnabled(false);
    errBtn->addChild(errBtnText);
    errBtn->setVisible(false);
    addChild(errBtn);
}

void SqlErrorOverlayClip::present(const SqlErrorOverlay& model) {
    // The size callbacks are optional; without them the stage size is used.
    const int w = host_.displayWidth ? host_.displayWidth() : kStageWidth;
    const int h = host_.displayHeight ? host_.displayHeight() : kStageHeight;

    textF->setHtmlText(model.message());
    // Measured after the text is set, since the height depends on how the message wraps. The
    // button's position below builds on it.
    textF->setHeight(textF->textHeight() + SqlErrorOverlay::PADDING);

    bitmap->graphics.clear();
    bitmap->graphics.beginFill(SqlErrorOverlay::BACKGROUND_RGB);
    bitmap->graphics.drawRect(0, 0, w, h);
    bitmap->graphics.endFill();
    // Centers the sheet on the stage: with a display 100 units wider than the stage, x becomes -50
    // and the sheet covers both side margins.
    setXY((kStageWidth - w) / 2.0, (kStageHeight - h) / 2.0);

    // The click reaches the model, which holds only the latest showing's action.
    errBtn->removeAllEventListeners(rt::MouseEvent::CLICK);
    if (model.hasButton()) {
        errBtnText->setText(model.buttonText());
        errBtnText->setWidth(errBtnText->textWidth() + SqlErrorOverlay::PADDING);
        errBtnText->setHeight(errBtnText->textHeight() + SqlErrorOverlay::PADDING);
        errBtnBitMap->graphics.clear();
        errBtnBitMap->graphics.beginFill(SqlErrorOverlay::BUTTON_RGB);
        errBtnBitMap->graphics.drawRect(0, 0, errBtnText->width(), errBtnText->height());
        errBtnBitMap->graphics.endFill();
        // Placed right under the message: a text field 120 high puts the button at y = 50 + 120 =
        // 170.
        errBtn->setXY(SqlErrorOverlay::BUTTON_X, SqlErrorOverlay::MESSAGE_Y + textF->height());
        errBtn->addEventListener(
            rt::MouseEvent::CLICK,
            [this](rt::Event&) {
                if (model_) model_->pressButton();
            },
            false, token());
        errBtn->setVisible(true);
    } else {
        errBtn->setVisible(false);
    }

    // With the root gone, the clip is filled but not put on any layer.
    if (auto root = host_.root.lock()) root->addChild(self());
    // present runs once per showing, but the frame listener may be added only once.
    if (!framed_) {
        framed_ = true;
        addEventListener(
            rt::Event::ENTER_FRAME, [this](rt::Event&) { moveToTop(); }, false, token());
    }
}

void SqlErrorOverlayClip::moveToTop() {
    auto root = host_.root.lock();
    if (!root || (host_.suspended && host_.suspended())) return;
    // Reordering applies only while the clip is a direct child of the root, as the child index is
    // looked up there.
    if (parent() != root.get()) return;
    const int top = root->numChildren() - 1;
    // Skips the call when the clip is already last, the usual case from frame to frame.
    if (root->getChildIndex(this) != top) root->setChildIndex(this, top);
}
