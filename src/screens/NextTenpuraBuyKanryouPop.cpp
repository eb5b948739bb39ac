/*
 * Shows the level just bought on a card whose parts come in one after another. _start copies the
 * values and texts from the open recipe book, since the purchase closes the book right afterwards.
 * From then on play_loop runs once per step and calls celebrate while the popup rests at
 * OPEN_STOP. The chain keeps no step number: the position of each part's clip tells how far it has
 * come, and the single counter keikaFrame serves all the pauses between parts.
 */
#include "screens/NextTenpuraBuyKanryouPop.h"

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "screens/PopupHost.h"
#include "screens/ReshipiPop.h"
#include "screens/SharePop.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"

// The share control is the inner clip of cameraButton, while celebrate animates the outer one; the
// name here must keep its ".mc" to match.
NextTenpuraBuyKanryouPop::NextTenpuraBuyKanryouPop()
    : Popup("NextTenpuraBuyKanryouPop", {"closeButton", "cameraButton.mc"}) {}

std::string NextTenpuraBuyKanryouPop::levelNoText(int level) {
    return "NO." + MyUtil::formatZero(level, 3);
}

void NextTenpuraBuyKanryouPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    const ReshipiPop* book = scene ? scene->popups().get<ReshipiPop>() : nullptr;
    // Without an open book the level stays at its earlier value, 0 in a new popup.
    if (book) {
        nextTenpuraLevel = book->nextTenpuraLevel;
        nextTenpuraSpec = book->nextTenpuraSpec;
        nextTenpuraPrice = book->nextTenpuraPrice;
    }
    const int level = nextTenpuraLevel;
    if (BitmapDataMaster* bitmaps = main_ ? main_->bitmapDataMaster : nullptr) {
        if (auto* raw = dynamic_cast<Tenpura*>(part("mc.nextTenpuraDish.tenpuraA")))
            raw->showPicture(bitmaps->getTenpuraA(level));
        if (auto* fried = dynamic_cast<Tenpura*>(part("mc.nextTenpuraDish.tenpuraB")))
            fried->showPicture(bitmaps->getTenpuraB(level), true);
    }
    if (auto* t = text("nextTenpuraNoWaku.mc.nextTenpuraNoText")) t->setText(levelNoText(level));
    if (book) book->copyTexts(*this, "nextTenpuraNameWaku.mc.");
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    const std::string name = tables ? tables->getTenpuraData(level, 1) : "";
    if (auto* t = text("nextTenpuraSetsumeiWaku.mc.nextTenpuraSetsumeiText"))
        t->setText(Sutility::kaigyo_henkan(tables ? tables->getTenpuraData(level, 4) : ""));
    if (auto* t = text("nextTenpuraName2Waku.mc.nextTenpuraName2Text"))
        t->setHtmlText("具材を仕入れたので<br><font color=\"" + Tutility::UNIT_COLOR + "\">" +
                       name + "</font>が<br>アゲられるようになったヨ");
    // Hidden until celebrate has brought in the last part.
    if (rt::DisplayObject* close = control("closeButton")) close->setVisible(false);
    keikaFrame = 0;
    enableControl("closeButton", true);
    enableControl("cameraButton.mc", true);
}

void NextTenpuraBuyKanryouPop::play_loop() {
    // Once closing has moved the popup off OPEN_STOP, the build-up stops where it is.
    if (currentFrame() == OPEN_STOP) celebrate();
    if (currentFrame() >= totalFrames()) {
        setVisible(false);
        // A stat of 0 tells PopupHost::step to release the popup and empty its slot on its next
        // pass.
        stat = 0;
    }
}

bool NextTenpuraBuyKanryouPop::waited(int frames) {
    // The call itself counts as a frame: waited(3) is false at counts 1 and 2 and true at 3, so
    // the part starts two frames after the first call.
    if (++keikaFrame < frames) return false;
    keikaFrame = 0;
    return true;
}

// A part starts when the one before stands at its end and it is still at rest itself, so a started
// part is not started again. In these conditions waited must come last: && then calls it only when
// that part's turn has come, and the shared counter does not run early.
void NextTenpuraBuyKanryouPop::celebrate() {
    rt::Clip* ribon = cardPart("ribon");
    rt::Clip* waku = cardPart("waku");
    rt::Clip* no = cardPart("nextTenpuraNoWaku");
    rt::Clip* name = cardPart("nextTenpuraNameWaku");
    rt::Clip* dish = cardPart("nextTenpuraDish");
    rt::Clip* left = cardPart("crackerLeft");
    rt::Clip* right = cardPart("crackerRight");
    rt::Clip* setsumei = cardPart("nextTenpuraSetsumeiWaku");
    rt::Clip* name2 = cardPart("nextTenpuraName2Waku");
    rt::Clip* camera = cardPart("cameraButton");
    if (atRest(ribon)) {
        GameServices::playSE("se_rankUpKanryouEnsyutsu");
        playFrom3(ribon);
        keikaFrame = 0;
    }
    if (atEnd(ribon) && atRest(waku) && waited(WAKU_WAIT)) playFrom3(waku);
    if (atEnd(waku) && atRest(no)) {
        playFrom3(no);
        keikaFrame = 0;
    }
    if (atEnd(no) && atRest(name)) {
        playFrom3(name);
        keikaFrame = 0;
    }
    if (atEnd(name) && dish) {
        if (atRest(dish)) {
            playFrom3(dish);
            keikaFrame = 0;
        } else if (dish->currentFrame() == DISH_EBI_FRAME) {
            GameServices::playSE("se_ebiTobidasu");
        } else if (dish->currentFrame() == DISH_CHAKUCHI_FRAME) {
            GameServices::playSE("se_tenpuraChakuchi");
        }
    }
    if (atEnd(dish) && left) {
        if (atRest(left)) {
            if (waited(CRACKER_WAIT)) {
                playFrom3(left);
                // The right cracker follows the left, which alone carries the timing, the sound
                // and the start of the next part.
                playFrom3(right);
            }
        } else if (left->currentFrame() == CRACKER_FRAME) {
            GameServices::playSE("se_cracker");
        }
    }
    if (atEnd(left) && atRest(setsumei) && waited(SETSUMEI_WAIT)) playFrom3(setsumei);
    if (atEnd(setsumei) && atRest(name2) && waited(NAME2_WAIT)) playFrom3(name2);
    if (atEnd(name2) && atRest(camera) && waited(CAMERA_WAIT)) playFrom3(camera);
    if (atEnd(camera)) {
        // Runs on every step from here on while the card rests open; repeating it changes nothing.
        if (rt::DisplayObject* close = control("closeButton")) close->setVisible(true);
        keikaFrame = 0;
    }
}

void NextTenpuraBuyKanryouPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    switch (bit) {
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            scene->buttonUpdate();
            scene->showInterNow("nextTenpuraBuyKanryou");
            return;
        case BTN_CAMERA:
            // The share popup opens over the card, which stays.
            GameServices::playSE("se_button");
            // Passes the level along, so that the share picture can be made for the piece on this
            // card.
            scene->popups().open<SharePop>(
                StatusManager::SHARE_PICTURE_TYPE_NEXT_TENPURA_BUY_KANRYOU_POP, nextTenpuraLevel);
            return;
        default:
            return;
    }
}
