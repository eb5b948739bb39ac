/*
 * Fills the card for one level, then reveals its parts in sequence while the outer timeline rests
 * at OPEN_STOP. _start writes the texts and hides what must come later. From then on frameCue
 * calls chain once per step, and chain reads its progress from the frames and visibility of the
 * parts themselves. keikaFrame is the one counter it keeps.
 */
#include "clips/NewTenpuraEnsyutsu.h"

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Tutility.h"

NewTenpuraEnsyutsu::NewTenpuraEnsyutsu()
    : StagedClip("NewTenpuraEnsyutsu", {OPEN_STOP, CLOSE_FROM, AD_FRAME, {}}) {
    // The buttons lie inside this inner clip, so close() cuts off both by disabling it.
    setInputRoot(part("mc"));
    setAdArea(part("mc.rectan600"));
    addButton(part("mc.closeButton"), BTN_CLOSE);
    addButton(part("mc.shareButton"), BTN_SHARE);
    setCues({{DRUMROLL_FRAME, "se_drumroll", ""}});
}

std::string NewTenpuraEnsyutsu::levelText(int level) {
    return MyUtil::formatZero(level, 3);
}

void NewTenpuraEnsyutsu::_start(IFMainScene* scene, int level) {
    currentTenpuraLevel = level;
    startStaged(scene);
    if (auto* piece = partAs<Tenpura>("mc.tenpura.tenpura")) {
        if (main_ && main_->bitmapDataMaster)
            piece->changeBitmapData(main_->bitmapDataMaster->getTenpuraB(level));
        // The piece holds two pictures; the card shows tenpuraB, whose bitmap was set just above.
        if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
        if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
    }
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    if (auto* t = partAs<rt::TextField>("mc.tenpuraWaku.mc.tenpuraNoMC.tenpuraNoText"))
        t->setText(levelText(level));
    if (auto* t = partAs<rt::TextField>("mc.tenpuraWaku.mc.tenpuraNameText"); t && tables)
        t->setText(tables->getTenpuraData(level, 1));
    if (auto* t = partAs<rt::TextField>("mc.tenpuraWaku.mc.tenpuraSpecMC.tenpuraSpecText");
        t && tables) {
        // The table gives the income as text, so it is turned into a number before the money
        // format is applied.
        const double spec = Value(tables->getTenpuraData(level, 2)).toNumber();
        t->setHtmlText(Tutility::moneyPerSecondForm(Tutility::convertMoneyStyle(spec, true)));
    }
    // chain relies on these being hidden: it counts only while the income is invisible, and takes
    // its visibility as the sign to bring in the share button.
    for (const char* hidden : {"mc.tenpuraWaku.mc.tenpuraNoMC", "mc.tenpuraWaku.mc.tenpuraNameText",
                               "mc.tenpuraWaku.mc.tenpuraSpecMC", "mc.closeButton"})
        if (auto* o = part(hidden)) o->setVisible(false);
    // The close button can take input from the start but is still hidden; chain makes it visible
    // at the end. The share button is enabled when its entrance starts.
    Tutility::toEnabled(part("mc.closeButton"), true);
    Tutility::toEnabled(part("mc.shareButton"), false);
}

bool NewTenpuraEnsyutsu::frameCue(int frame) {
    // The base handles the other frames, which is where the drumroll cue fires. At the open stop,
    // true skips the end test.
    if (frame != OPEN_STOP) return StagedClip::frameCue(frame);
    chain();
    return true;
}

void NewTenpuraEnsyutsu::chain() {
    auto* title = partAs<rt::Clip>("mc.tenpuraTitle");
    auto* piece = partAs<rt::Clip>("mc.tenpura");
    auto* toujou = partAs<rt::Clip>("mc.toujou");
    auto* waku = partAs<rt::Clip>("mc.tenpuraWaku");
    auto* share = partAs<rt::Clip>("mc.shareButton");
    rt::DisplayObject* no = part("mc.tenpuraWaku.mc.tenpuraNoMC");
    rt::DisplayObject* name = part("mc.tenpuraWaku.mc.tenpuraNameText");
    rt::DisplayObject* spec = part("mc.tenpuraWaku.mc.tenpuraSpecMC");
    // Each start also resets the counter, so the waits below are measured from the panel's
    // entrance.
    auto start = [this](rt::Clip* c) {
        playFrom3(c);
        keikaFrame = 0;
    };
    // A part is at rest only on frame 2, so once it plays from 3 its step does not fire again.
    if (atRest(title)) start(title);
    if (atEnd(title) && atRest(piece)) {
        GameServices::playSE("se_newTenpuraKansei");
        start(piece);
        start(partAs<rt::Clip>("mc.tenkasuLeft"));
        start(partAs<rt::Clip>("mc.tenkasuRight"));
    }
    if (atEnd(piece) && atRest(toujou)) start(toujou);
    if (atEnd(toujou) && atRest(waku)) start(waku);
    // Counts steps after the panel has finished: the number shows at 16, the name at 32 and the
    // income at 48. The income's visibility then ends the counting.
    if (atEnd(waku) && spec && !spec->visible()) {
        ++keikaFrame;
        rt::DisplayObject* shown = keikaFrame == NO_WAIT     ? no
                                   : keikaFrame == NAME_WAIT ? name
                                   : keikaFrame == SPEC_WAIT ? spec
                                                             : nullptr;
        if (shown) {
            GameServices::playSE("se_pon");
            shown->setVisible(true);
        }
    }
    // This is tested after the reveal, so the share button starts in the same step in which the
    // income appears.
    if (spec && spec->visible() && atRest(share)) {
        start(share);
        Tutility::toEnabled(share, true);
    }
    if (atEnd(share))
        if (auto* close = part("mc.closeButton")) close->setVisible(true);
}
