/*
 * Touch listeners do little at once: they set bits in onButtonFlg, note the finger's x and switch
 * plus and minus on or off. Each step() first lets play_loop() bring the drawing up to date, then
 * takes the collected word, clears it and passes it to serve(). nextPageNo is the wanted page,
 * while drawnPageNo_ and drawnKnobX_ hold what was last drawn; play_loop() compares them, so a
 * page step moves the knob and a dragged knob changes the page. A change made in serve() is
 * therefore drawn by the next step. _start() fills all of this from the saved state, and close()
 * writes the page back.
 */
#include "screens/ReshipiPop.h"

#include <algorithm>
#include <array>

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "screens/NextTenpuraBuyKakuninPop.h"
#include "screens/PopupHost.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/Tutility.h"

namespace {
// 505 - 135 = 370, the length that knobX() and pageAt() both divide, so the two must keep using
// the same ends.
constexpr double kTravel =
    ReshipiPop::SCROLL_CURRENT_POSITION_X_MAX - ReshipiPop::SCROLL_CURRENT_POSITION_X_MIN;
}  // namespace

ReshipiPop::ReshipiPop() : Popup("ReshipiPop", {}) {
    registerTouches();
}

// Each listener is bound to token(). The buy and close controls go through addButton() with their
// bit; plus and minus need press, release and roll-out apart, so they are wired by hand. Without a
// click manager the hand-wired part is left out.
void ReshipiPop::registerTouches() {
    addButton(control("nextTenpuraBuyButton"), BTN_BUY);
    addButton(control("closeButton"), BTN_CLOSE);
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    if (!cm) return;
    // Builds a handler that holds its bit by value, so it stays right after the loop's Stepper is
    // gone. The bits are ORed in, so several events between two steps are kept together.
    auto setting = [this](int bit) { return [this, bit](rt::MouseEvent&) { onButtonFlg |= bit; }; };
    struct Stepper {
        rt::Clip* button;
        int down, up, out;
    };
    for (const Stepper& s : {Stepper{plusButton(), BTN_PLUS_DOWN, BTN_PLUS_UP, BTN_PLUS_OUT},
                             Stepper{minusButton(), BTN_MINUS_DOWN, BTN_MINUS_UP, BTN_MINUS_OUT}}) {
        // The touch area is the button's child "dummy"; a button without one is skipped, and the
        // other is still wired.
        rt::DisplayObject* area = s.button ? s.button->getChildByName("dummy") : nullptr;
        if (!area) continue;
        cm->addEventListenerDownUp(area, setting(s.down), setting(s.up), token());
        cm->addEventListenerOut(area, setting(s.out), token());
        cm->setDownMeido(area, 0);
    }
    if (rt::DisplayObject* bar = part("mc.scrollBar")) {
        // A drag of the knob owns the finger: plus and minus take nothing until it ends.
        cm->addEventListenerDown(
            bar,
            [this](rt::MouseEvent& e) {
                onScrollBarX = e.stageX();
                onButtonFlg |= BTN_SCROLL_BAR_DOWN;
                setPlusMinusEnabled(false);
            },
            token());
        cm->setDownMeido(bar, 0);
    }
}

// These listeners cover the whole popup, so a drag that leaves the bar is still followed and its
// release is still noticed. Release and roll-out both give plus and minus back, which undoes the
// lock set by a press on the bar.
void ReshipiPop::registerPopupTouches() {
    // The popup's own targets need the popup owned, which it is only once built.
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    if (!cm) return;
    cm->addEventListenerUP(
        this,
        [this](rt::MouseEvent&) {
            onButtonFlg |= BTN_UP;
            setPlusMinusEnabled(true);
        },
        token());
    cm->addEventListenerMove(
        this,
        [this](rt::MouseEvent& e) {
            onScrollBarX = e.stageX();
            onButtonFlg |= BTN_MOVE;
        },
        token());
    cm->addEventListenerOut(
        this,
        [this](rt::MouseEvent&) {
            onButtonFlg |= BTN_OUT;
            setPlusMinusEnabled(true);
        },
        token());
    cm->setDownMeido(this, 0);
}

void ReshipiPop::setPlusMinusEnabled(bool on) {
    Tutility::toEnabled(plusButton(), on);
    Tutility::toEnabled(minusButton(), on);
}

// The highest level bought; 1 when there is no state, so the page and price arithmetic still has a
// valid level to work with.
int ReshipiPop::buyMax() const {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    return sm ? sm->tenpuraBuyMaxLevel : 1;
}

// The highest level reached, as opposed to bought. It decides whether the next level's name is
// shown and whether it can be bought.
int ReshipiPop::recordLevel() const {
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    return sm ? sm->tenpuraMaxLevel : 1;
}

// The saved page must be read before drawRange() and placeKnob(), which also set the drawn values.
// With those equal to the wanted ones, the first play_loop() at rest finds nothing to redraw.
void ReshipiPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    registerPopupTouches();
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    nextPageNo = sm ? sm->reshipiPageNo : 1;
    drawRange(nextPageNo);
    placeKnob(nextPageNo);
    nextTenpuraUpdate();
    buyButtonUpdate();
    Tutility::toEnabled(part("mc.scrollBar"), true);
    // The press listener sits on the scroll bar, so the knob lying on it must not take the touch
    // itself.
    ClipHelpers::untouchable(knob());
    setPlusMinusEnabled(true);
    enableControl("closeButton", true);
}

// Row n of the table holds n positions, about 81 apart and centred near x 320, so a short range
// stays in the middle. n is clamped to 0 to 6, which keeps the index inside the table.
const std::vector<double>& ReshipiPop::slotXs(int n) {
    static const std::array<std::vector<double>, 7> kXs = {{
        {},
        {320},
        {279, 360},
        {239, 320, 401},
        {198, 279, 360, 441},
        {158, 239, 320, 401, 482},
        {117, 198, 279, 360, 441, 522},
    }};
    return kXs[static_cast<std::size_t>(std::clamp(n, 0, RANGE_MAX))];
}

// Spreads pages 6 to buyMax evenly over the travel. With 10 levels bought, page 6 stands at 135,
// page 8 at 135 + 370 * 2 / 4 = 320 and page 10 at 505. With six or fewer the knob rests at the
// left end, which also avoids dividing by zero.
double ReshipiPop::knobX(int page, int buyMax) {
    if (buyMax <= RANGE_MAX) return SCROLL_CURRENT_POSITION_X_MIN;
    return SCROLL_CURRENT_POSITION_X_MIN + kTravel * (page - RANGE_MAX) / (buyMax - RANGE_MAX);
}

// The two ends belong to page 6 and page buyMax alone; the pages between share the inner stretch.
// With 10 bought there are three parts, starting at 135, 258.3 and 381.7, for pages 7, 8 and 9.
// The loop runs from the right, so the first start passed gives the page: x 320 is past 258.3 but
// not 381.7 and reads 8. With 7 bought the loop has no turn and the given page is kept.
int ReshipiPop::pageAt(double x, int buyMax, int page) {
    if (x <= SCROLL_CURRENT_POSITION_X_MIN) return buyMax <= RANGE_MAX ? buyMax : RANGE_MAX;
    if (x >= SCROLL_CURRENT_POSITION_X_MAX || buyMax <= RANGE_MAX) return buyMax;
    // The stretch between the ends in B - 7 equal parts, for the pages 7 to B - 1; a knob put
    // at a page's own place reads back as that page.
    for (int i = buyMax - 2; i >= RANGE_MAX; --i)
        if (x > SCROLL_CURRENT_POSITION_X_MIN + kTravel * (i - RANGE_MAX) / (buyMax - 7))
            return i + 1;
    return page;
}

// Only the knob's x changes here. play_loop() later notices the difference from drawnKnobX_ and
// works out the page.
void ReshipiPop::moveKnob(double stageX) {
    if (rt::DisplayObject* k = knob())
        k->setX(std::clamp(stageX, SCROLL_CURRENT_POSITION_X_MIN, SCROLL_CURRENT_POSITION_X_MAX));
}

// Shows the levels that end at the page, six at most. Page 9 gives n = 6 and lowest = 4, so slots
// 0 to 5 show levels 4 to 9; page 3 gives n = 3 and levels 1 to 3. Unused slots are hidden. Any
// piece, label or text field that is absent is passed over.
void ReshipiPop::drawRange(int page) {
    const int n = std::clamp(page, 1, RANGE_MAX);
    const int lowest = page - n + 1;
    const std::vector<double>& xs = slotXs(n);
    BitmapDataMaster* bitmaps = main_ ? main_->bitmapDataMaster : nullptr;
    for (int slot = 0; slot < RANGE_MAX; ++slot) {
        const std::string i = std::to_string(slot);
        auto* piece = dynamic_cast<Tenpura*>(part("mc.tenpura" + i));
        rt::DisplayObject* label = part("mc.tenpuraLevelMC" + i);
        const bool shown = slot < n;
        if (piece) piece->setVisible(shown);
        if (label) label->setVisible(shown);
        if (!shown) continue;
        const int level = lowest + slot;
        const double x = xs[static_cast<std::size_t>(slot)];
        if (piece) {
            piece->showPicture(bitmaps ? bitmaps->getTenpuraA(level) : nullptr);
            piece->level = level;
            ClipHelpers::setScale(piece, TENPURA_SCALE);
            piece->setX(x);
        }
        if (label) {
            label->setX(x);
            if (auto* t = text("tenpuraLevelMC" + i + ".tenpuraLevelText"))
                t->setText(std::to_string(level));
        }
    }
    if (auto* t = text("tenpuraLevelHaniMinText")) t->setText(std::to_string(lowest));
    if (auto* t = text("tenpuraLevelHaniMaxText")) t->setText(std::to_string(page));
    // Recorded last, so that play_loop() redraws only on a real change of page.
    drawnPageNo_ = page;
}

void ReshipiPop::placeKnob(int page) {
    moveKnob(knobX(page, buyMax()));
    // Read back after the move, so that a knob placed by the code is not taken for one moved by
    // the finger.
    if (rt::DisplayObject* k = knob()) drawnKnobX_ = k->x();
}

void ReshipiPop::play_loop() {
    if (currentFrame() == OPEN_STOP) {
        rt::DisplayObject* k = knob();
        // A changed page is handled before a moved knob: if both happen in one frame, placeKnob()
        // overwrites the knob's x and the page wins.
        if (nextPageNo != drawnPageNo_) {
            drawRange(nextPageNo);
            placeKnob(nextPageNo);
        } else if (k && k->x() != drawnKnobX_) {
            // The knob stays where the finger left it.
            const int page = pageAt(k->x(), buyMax(), nextPageNo);
            // A knob moved within its page's stretch redraws nothing, and drawnKnobX_ stays as it
            // was, so the test is simply made again in the next frame.
            if (page != drawnPageNo_) {
                nextPageNo = page;
                drawRange(page);
                drawnKnobX_ = k->x();
            }
        }
    }
    if (currentFrame() >= totalFrames()) {
        setVisible(false);
        stat = 0;
    }
}

// Fills the offer for the level after the highest one bought, in one of three forms: everything
// bought, level already reached (name and income shown), or level not reached yet (both held
// back). Columns 1 and 2 of the table give the name and the income.
void ReshipiPop::nextTenpuraUpdate() {
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    const int next = buyMax() + 1;
    nextTenpuraLevel = next;
    auto* piece = dynamic_cast<Tenpura*>(part("mc.nextTenpura"));
    rt::DisplayObject* label = part("mc.nextTenpuraLevelMC");
    rt::TextField* name = text("nextTenpuraNameText");
    rt::TextField* spec = text("nextTenpuraSpecText");
    rt::DisplayObject* buy = control("nextTenpuraBuyButton");
    rt::DisplayObject* levelMax = part("mc.levelMaxMC");
    const bool allBought = next > StatusManager::TENPURA_LEVEL_MAX;
    if (piece) piece->setVisible(!allBought);
    if (label) label->setVisible(!allBought);
    if (buy) buy->setVisible(!allBought);
    if (levelMax) levelMax->setVisible(allBought);
    if (allBought) {
        if (name) name->setText("全部仕入れたヨ");
        if (spec) spec->setHtmlText("－－－－");
        // nextTenpuraSpec is not updated on this path, but nextTenpuraLevel already stands one
        // above the maximum.
        return;
    }
    if (piece && main_->bitmapDataMaster) {
        piece->showPicture(main_->bitmapDataMaster->getTenpuraA(next));
        piece->level = next;
    }
    if (auto* t = text("nextTenpuraLevelMC.tenpuraLevelText")) t->setText(std::to_string(next));
    nextTenpuraSpec = tables ? Value(tables->getTenpuraData(next, 2)).toNumber() : 0;
    if (next <= recordLevel()) {
        if (name && tables) name->setText(tables->getTenpuraData(next, 1));
        if (spec)
            spec->setHtmlText(
                Tutility::moneyPerSecondForm(Tutility::convertMoneyStyle(nextTenpuraSpec, true)));
    } else {
        // Not made yet: its name stays a secret.
        if (name) name->setText("まだアゲてないよ");
        if (spec) spec->setHtmlText("－－－－");
    }
}

// Needs no work once every level is bought, because nextTenpuraUpdate() has then hidden the
// button. Otherwise column 3 gives the price, which is kept in nextTenpuraPrice for the check in
// serve(). Buying takes both enough money and a level already reached: with 4 bought, level 5 must
// be within recordLevel().
void ReshipiPop::buyButtonUpdate() {
    const int b = buyMax();
    if (b >= StatusManager::TENPURA_LEVEL_MAX) return;
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    nextTenpuraPrice = tables ? Value(tables->getTenpuraData(b + 1, 3)).toNumber() : 0;
    if (auto* t = text("nextTenpuraBuyButton.nextTenpuraPriceText"))
        t->setHtmlText(
            Tutility::moneyPlainForm(Tutility::convertMoneyStyle(nextTenpuraPrice, true)));
    // Set once: money earned while the book stays open changes nothing until it opens again.
    const bool can = sm && tables && sm->money >= nextTenpuraPrice && b + 1 <= recordLevel();
    // Frame 1 is the look of a button that can be pressed, frame 2 that of one that cannot.
    if (rt::Clip* buy = control("nextTenpuraBuyButton")) buy->gotoAndStop(can ? 1 : 2);
    enableControl("nextTenpuraBuyButton", can);
}

// Copies what the fields hold now, so it has to come after nextTenpuraUpdate() has filled them. A
// field absent on either side is skipped. The income goes over as HTML to keep its markup.
void ReshipiPop::copyTexts(Popup& into, const std::string& prefix) const {
    for (const char* name : {"nextTenpuraLevelMC.tenpuraLevelText", "nextTenpuraNameText"}) {
        rt::TextField* from = text(name);
        rt::TextField* to = into.text(prefix + name);
        if (from && to) to->setText(from->text());
    }
    rt::TextField* from = text("nextTenpuraSpecText");
    rt::TextField* to = into.text(prefix + "nextTenpuraSpecText");
    if (from && to) to->setHtmlText(from->htmlText());
}

void ReshipiPop::close() {
    Popup::close();
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (sm) sm->reshipiPageNo = nextPageNo;
}

void ReshipiPop::step() {
    // Served on its whole word: one of its buttons, then the drag.
    play_loop();
    // Taken and cleared before serving, so an event that sets a bit during serve() is kept for the
    // next step.
    const int flg = onButtonFlg;
    onButtonFlg = 0;
    serve(flg);
}

// Only one chain bit is acted on per word; the rest of the chain in that word is dropped.
// Plus-down with close, 1 + 256, serves plus. The drag bits lie above the chain mask and are
// looked at separately below.
void ReshipiPop::serve(int flg) {
    IFPopupScene* scene = owner();
    StatusManager* sm = state();
    if (!scene || !sm) return;
    const int bought = sm->tenpuraBuyMaxLevel;
    // Six levels or fewer make one page: the page controls and the knob change nothing.
    const bool paged = bought > RANGE_MAX;
    auto look = [](rt::Clip* button, int frame) {
        if (button) button->gotoAndStop(frame);
    };
    switch (StagedClip::lowestBit(flg, CHAIN_BITS)) {
        case BTN_PLUS_DOWN:
            // At the top page the press gives neither sound nor a new look.
            if (!paged || nextPageNo >= bought) break;
            GameServices::playSE("se_button");
            nextPageNo = std::min(nextPageNo + 1, bought);
            look(plusButton(), 2);
            break;
        case BTN_PLUS_UP:
        case BTN_PLUS_OUT:
            look(plusButton(), 1);
            break;
        case BTN_MINUS_DOWN:
            // Paging down ends at page 6, which already shows levels 1 to 6.
            if (!paged || nextPageNo <= RANGE_MAX) break;
            GameServices::playSE("se_button");
            nextPageNo = std::max(nextPageNo - 1, 1);
            look(minusButton(), 2);
            break;
        case BTN_MINUS_UP:
        case BTN_MINUS_OUT:
            look(minusButton(), 1);
            break;
        case BTN_SCROLL_BAR_DOWN:
            if (paged) moveKnob(onScrollBarX);
            // Set even for a book of one page; the paged test below is what keeps its knob still.
            scrollBarDownFlg = true;
            break;
        case BTN_BUY:
            // Money is compared again with the price read at the opening, since the button's state
            // is not refreshed in between.
            if (bought >= StatusManager::TENPURA_LEVEL_MAX || sm->money < nextTenpuraPrice) break;
            GameServices::playSE("se_button");
            scene->popups().open<NextTenpuraBuyKakuninPop>();
            break;
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            scene->buttonUpdate();
            break;
        default:
            break;
    }
    // The drag, in the same frame: a release or a roll-out ends it, else the knob follows.
    if (flg & (BTN_UP | BTN_OUT))
        scrollBarDownFlg = false;
    else if ((flg & BTN_MOVE) && scrollBarDownFlg && paged)
        moveKnob(onScrollBarX);
}
