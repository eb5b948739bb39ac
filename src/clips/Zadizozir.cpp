/*
 * Drives the mascot through one body timeline: a request such as gomi(), cancel() or oilIn() jumps
 * to its part, and play_loop() acts on the frame reached and returns to idle at the part's end.
 * The held level, gift count and oil time live in StatusManager, so a newly built mascot picks
 * them up again. Two pieces are drawn, one resting in the hand and one moving in or out. Children
 * that the symbol lacks stay null and are skipped. The dress-up layers are bitmaps placed from
 * offset tables.
 */
#include "clips/Zadizozir.h"

#include <algorithm>
#include <array>

#include "clips/Tenpura.h"
#include "runtime/library/Library.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/MyUtil.h"

namespace {
// Items from `from` to `to` share one offset.
struct Offset {
    // Both ends belong to the range, so {7, 12, ...} serves items 7 to 12 and {1, 1, ...} item 1
    // alone.
    int from;
    int to;
    double x;
    double y;
};

// The first matching row wins: head item 9 falls in the row 7 to 12 and gets (-34.65, -2.4). A
// number outside the table gets (0, 0).
rt::Point lookUp(const Offset* table, std::size_t n, int no) {
    for (std::size_t i = 0; i < n; ++i)
        if (no >= table[i].from && no <= table[i].to) return {table[i].x, table[i].y};
    return {0, 0};
}

// Covers 1 to 72 without a gap; an item added beyond that needs a row, or its picture lies at the
// layer's origin.
constexpr Offset kHeadOffsets[] = {
    {1, 1, -20.5, -31.5},    {2, 2, -47, -28},        {3, 3, -40.5, -21.9},
    {4, 4, -38.45, -21.05},  {5, 5, -28.45, -34.35},  {6, 6, -34.65, -31.15},
    {7, 12, -34.65, -2.4},   {13, 18, -31.9, 3.55},   {19, 24, -22.5, -10.7},
    {25, 30, -32.8, 25.45},  {31, 36, -46.95, 16.8},  {37, 42, -21.75, 5.35},
    {43, 48, -34.1, -20.9},  {49, 54, -38.7, 3.2},    {55, 57, -14.95, 4.5},
    {58, 58, -25.15, -35.4}, {59, 59, -47.65, -6.7},  {60, 60, -44.5, 8.15},
    {61, 61, -41.15, 11.5},  {62, 62, -49.4, -3.85},  {63, 63, -41.55, -21.6},
    {64, 64, -40.85, 10.2},  {65, 65, -41.95, 6.45},  {66, 66, -40.8, 9.55},
    {67, 67, -35.35, 16.35}, {68, 68, -5.85, -2.6},   {69, 69, -27.45, 1.55},
    {70, 70, -38.25, 5.15},  {71, 71, -18.75, -16.1}, {72, 72, -28.7, -3.6},
};

// Also covers 1 to 72 without a gap. Items 43 to 48 are the only ones with a positive x.
constexpr Offset kAccessoryOffsets[] = {
    {1, 1, 0, 0},
    {2, 2, -25.75, -22.45},
    {3, 3, -17.35, -33.9},
    {4, 4, -14.75, -14.45},
    {5, 5, -25.5, -19.35},
    {6, 6, -20.65, -28.7},
    {7, 12, -17.4, -25.7},
    {13, 18, -17.55, -26.7},
    {19, 24, -16.8, -29.3},
    {25, 30, -24.4, -29.9},
    {31, 36, -17.2, -26.4},
    {37, 42, -25.5, -17.95},
    {43, 44, 15.85, 17.3},
    {45, 45, 17, 12.05},
    {46, 46, 15.35, 0.5},
    {47, 47, 15.85, 17.3},
    {48, 48, 16.85, 12.05},
    {49, 54, -27.7, -16.45},
    {55, 55, -20.35, -17.45},
    {56, 56, -19.1, -16.4},
    {57, 57, -1.75, -14.7},
    {58, 58, -23.8, -14.9},
    {59, 59, -28.5, -5},
    {60, 60, -34.65, 8.05},
    {61, 67, -20.4, 12.05},
    {68, 68, -20.4, 7.15},
    {69, 69, -22.95, 8.7},
    {70, 70, -24.1, 12.05},
    {71, 71, -25.1, -5.4},
    {72, 72, -20.4, 12.05},
};

// Only these three have a place of their own; kisekaeItem3Offset() supplies the common one for the
// rest.
constexpr Offset kBaseOffsets[] = {
    {34, 34, -49.85, -19.05},
    {35, 35, -48.7, -41.6},
    {36, 36, -44.9, -68.05},
};

// Returns a bitmap even when the holder is missing; it then belongs to no layer and simply isn't
// shown.
std::shared_ptr<rt::Bitmap> pictureIn(rt::Container* holder) {
    auto b = rt::make<rt::Bitmap>();
    if (holder) holder->addChild(b);
    return b;
}

// Puts the picture's middle on its holder's origin: one of 80 by 60 goes to (-40, -30). Without
// bitmap data it sits at the origin.
void centre(rt::Bitmap& b) {
    const double w = b.bitmapData ? b.bitmapData->width() : 0;
    const double h = b.bitmapData ? b.bitmapData->height() : 0;
    b.setXY(-w / 2, -h / 2);
}
}  // namespace

// Of the draws 1 to 100, five go to each angry animation (1 to 5, 6 to 10, 11 to 15) and the other
// 85 to the squash.
Zadizozir::TapReaction Zadizozir::tapReactionFor(int r) {
    if (r <= 5) return TapReaction::Okoru1;
    if (r <= 10) return TapReaction::Okoru2;
    if (r <= 15) return TapReaction::Okoru3;
    return TapReaction::Squash;
}

rt::Point Zadizozir::kisekaeItem1Offset(int no) {
    return lookUp(kHeadOffsets, std::size(kHeadOffsets), no);
}

rt::Point Zadizozir::kisekaeItem2Offset(int no) {
    return lookUp(kAccessoryOffsets, std::size(kAccessoryOffsets), no);
}

// Here (0, 0) means "no row found", so a row of the table can't use it as a real position. Item 35
// gets (-48.7, -41.6), item 1 gets (-29, -17).
rt::Point Zadizozir::kisekaeItem3Offset(int no) {
    const rt::Point p = lookUp(kBaseOffsets, std::size(kBaseOffsets), no);
    return p.x == 0 && p.y == 0 ? rt::Point{-29, -17} : p;
}

void Zadizozir::bindSymbol() {
    rt::Library::get().bind<Zadizozir>("Zadizozir");
}

Zadizozir::Zadizozir() : rt::Clip("Zadizozir") {
    mc = child<rt::Clip>("mc");
    cancelButton = child<rt::Clip>("cancelButton");
    fukidashiButton = child<rt::Clip>("fukidashiButton");
    watasenaiMC = child<rt::Clip>("watasenaiMC");
    meterWaku = child<rt::Clip>("meterWaku");
    dummy = getChildByName("dummy");
    if (mc) {
        kisekaeItem1 = mc->child<rt::Container>("kisekaeItem1");
        kisekaeItem2 = mc->child<rt::Container>("kisekaeItem2");
        kisekaeItem3 = mc->child<rt::Container>("kisekaeItem3");
        rightHand = mc->child<rt::Container>("rightHand");
        leftHand = mc->child<rt::Container>("leftHand");
        oil = mc->getChildByName("oil");
        oilNakami = mc->getChildByName("oilNakami");
        tenpuraA = mc->child<rt::Container>("tenpuraA");
        tenpuraAMask = mc->getChildByName("tenpuraAMask");
        tenpuraB = mc->child<Tenpura>("tenpuraB");
    }
    // heldTenpura is the piece at rest in the hand, inside the masked tenpuraA; tenpuraB is the
    // separate piece that moves during gomi() and cancel().
    if (tenpuraA) heldTenpura = tenpuraA->child<Tenpura>("tenpura");
    for (Tenpura* t : {heldTenpura, tenpuraB}) {
        if (!t) continue;
        // Both pieces show their tenpuraB side only, which matches the getTenpuraB() pictures they
        // are given.
        if (t->tenpuraA) t->tenpuraA->setVisible(false);
        if (t->tenpuraB) t->tenpuraB->setVisible(true);
    }
    // Kept as a shared pointer so that maskOn() can put the mask back after taking it off. It must
    // be set before the first maskOn(true), which would otherwise set no mask.
    if (tenpuraAMask) mask_ = tenpuraAMask->shared_from_this();
    maskOn(true);
    for (rt::DisplayObject* o : {oil, oilNakami, tenpuraAMask})
        if (o) o->setVisible(false);
    // Made before the dress-up calls below, which skip a layer whose bitmap doesn't exist yet.
    headBitmap_ = pictureIn(kisekaeItem1);
    rightHandBitmap_ = pictureIn(rightHand);
    leftHandBitmap_ = pictureIn(leftHand);
    accessoryBitmap_ = pictureIn(kisekaeItem2);
    baseBitmap_ = pictureIn(kisekaeItem3);
    // Nothing in the body takes a touch but the mascot's own hit area above it.
    ClipHelpers::untouchable(mc);
    ClipHelpers::untouchable(watasenaiMC);
    ClipHelpers::untouchable(meterWaku);
    // Items count from 1, and state 2 marks the one worn. Were several marked in a layer, the last
    // would win.
    if (StatusManager* s = sm()) {
        for (int i = 1; i <= StatusManager::KISEKAE_ITEM1_MAX; ++i)
            if (s->kisekaeItems1[i] == 2) changeKisekaeItem1(i);
        for (int i = 1; i <= StatusManager::KISEKAE_ITEM2_MAX; ++i)
            if (s->kisekaeItems2[i] == 2) changeKisekaeItem2(i);
        for (int i = 1; i <= StatusManager::KISEKAE_ITEM3_MAX; ++i)
            if (s->kisekaeItems3[i] == 2) changeKisekaeItem3(i);
        // With oil still working, a new mascot replays the pouring, which brings the bottle back
        // and ends in idle().
        if (s->oilTime > 0)
            oilIn();
        else
            idle();
    } else {
        idle();
    }
    fukidashiUpdate();
    registerTouches();
    // Hidden even if a piece is held from before; within this class only gomi() shows it.
    if (cancelButton) cancelButton->setVisible(false);
}

// Looked up anew on every call; null without a running game or its state, which callers have to
// allow for.
StatusManager* Zadizozir::sm() const {
    GameServices* m = GameServices::running();
    return m && m->pro ? m->pro->statusManager.get() : nullptr;
}

void Zadizozir::registerTouches() {
    GameServices* m = GameServices::running();
    MyClickManager* cm = m ? m->myClickManager : nullptr;
    if (!cm) return;
    const std::pair<rt::DisplayObject*, int> targets[] = {
        {dummy, BTN_TAP},
        {ClipHelpers::path(cancelButton, {"dummy"}), BTN_CANCEL},
        {ClipHelpers::path(fukidashiButton, {"dummy"}), BTN_FUKIDASHI},
    };
    // Presses are only added to onButtonFlg, never cleared here, so a bit stays set until the
    // reader resets it.
    for (const auto& [target, bit] : targets) {
        if (!target) continue;
        cm->addEventListener(
            target, [this, bit = bit](rt::MouseEvent&) { onButtonFlg |= bit; }, token());
        cm->setDownMeido(target, 0);
    }
}

// Without a body the answer is 1, which isIdle() counts as idle.
int Zadizozir::bodyFrame() const {
    return mc ? mc->currentFrame() : 1;
}

// Crops the held piece. okoru1() and okoru2() take the mask off for their animations, and idle()
// puts it back at the end.
void Zadizozir::maskOn(bool on) {
    if (tenpuraA) tenpuraA->setMask(on ? mask_ : nullptr);
}

// The cues compare the frame for equality, so this has to run once for every body frame: a skipped
// frame loses its sound, callback or return to idle, and a frame seen twice repeats its sound.
void Zadizozir::play_loop() {
    squashStep();
    // Runs every frame, so oilTime must already be above 0 when oilIn() is called; otherwise the
    // bottle it shows is hidden again at the next step.
    StatusManager* s = sm();
    if (!s || s->oilTime <= 0)
        for (rt::DisplayObject* o : {oil, oilNakami})
            if (o) o->setVisible(false);
    switch (bodyFrame()) {
        case CANCEL_CALLBACK_FRAME: {
            // Taken out and cleared before the call, so it runs once and a callback that starts
            // another cancel() keeps its new one. The explicit null is needed because a moved-from
            // std::function has no guaranteed state.
            auto callback = std::move(cancelCallback_);
            cancelCallback_ = nullptr;
            if (callback && tenpuraB) callback(*tenpuraB);
            // The level is read after the callback, so a level changed there is already what the
            // hand shows.
            drawHeld(s ? s->zadizozirTenpuraLevel : 0);
            break;
        }
        case OIL_CAP_FRAME:
            GameServices::playSE("se_oilCapTobu");
            break;
        case OIL_POUR_FRAME:
            GameServices::playSE("se_oil");
            break;
        case OIL_LAST:
            // The bottle stays by him, full, while the oil works; idle() below runs before
            // the frame's own script could.
            if (oilNakami && s && s->oilTime > 0) oilNakami->setVisible(true);
            idle();
            break;
        // The last frames of the remaining parts lead straight back to the loop, which also
        // redraws the hand and restores the mask.
        case CANCEL_LAST:
        case GOMI_LAST:
        case OKORU1_LAST:
        case OKORU2_LAST:
        case OKORU3_LAST:
            idle();
            break;
        default:
            break;
    }
}

// The height goes 1, 0.98, 0.96, 0.94 and back up by the same steps, about three frames each way.
// The clamps keep rounding from leaving the body below 0.94 or, at the end, off exactly 1.
void Zadizozir::squashStep() {
    if (!mc || tapFlg == 0) return;
    if (tapFlg == 1) {
        const double y = mc->scaleY() - TAP_SCALE_STEP;
        mc->setScaleY(std::max(y, TAP_SCALE_MIN));
        if (y <= TAP_SCALE_MIN) tapFlg = 2;
    } else {
        const double y = mc->scaleY() + TAP_SCALE_STEP;
        mc->setScaleY(std::min(y, 1.0));
        if (y >= 1) tapFlg = 0;
    }
}

// The hand is redrawn from the saved level here, which is how a piece taken by gomi() first
// appears in it.
void Zadizozir::idle() {
    maskOn(true);
    StatusManager* s = sm();
    drawHeld(s ? s->zadizozirTenpuraLevel : 0);
    if (mc) mc->gotoAndPlay(IDLE_FROM);
}

void Zadizozir::drawHeld(int level) {
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    if (heldTenpura) {
        heldTenpura->level = level;
        // Level 0, or no bitmap master, clears the picture and leaves the hand empty.
        heldTenpura->changeBitmapData(level > 0 && bm ? bm->getTenpuraB(level) : nullptr);
    }
    // Has to follow the bitmap change, since the position comes from the new picture's width.
    setTenpuraPosition();
}

// Raises the piece by half its scaled width: a picture 100 wide at 0.54 gets y = -27. The scale
// depends on the saved level, not on the level drawn; an empty hand has scale 1 and y = 0.
void Zadizozir::setTenpuraPosition() {
    if (!heldTenpura) return;
    StatusManager* s = sm();
    const bool holding = s && s->zadizozirTenpuraLevel > 0;
    const double scale = holding ? HELD_SCALE : 1;
    ClipHelpers::setScale(heldTenpura, scale);
    const auto& fried = heldTenpura->tenpuraBitmapB;
    const double width = fried && fried->bitmapData ? fried->bitmapData->width() : 0;
    heldTenpura->setY(-(width / 2) * scale);
}

// Hands the new piece to tenpuraB for the fall and leaves heldTenpura's picture alone until the
// animation ends at GOMI_LAST, where idle() draws the new level.
void Zadizozir::gomi(int level) {
    StatusManager* s = sm();
    if (!s) return;
    // The hand still shows the piece held before while the new one falls in.
    maskOn(true);
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    if (tenpuraB) {
        tenpuraB->level = level;
        tenpuraB->changeBitmapData(bm ? bm->getTenpuraB(level) : nullptr);
    }
    // Comes before the new level is saved, so the scale still fits what the hand shows now; an
    // empty hand keeps scale 1 during the fall.
    setTenpuraPosition();
    s->zadizozirTenpuraLevel = level;
    if (mc) mc->gotoAndPlay(GOMI_FROM);
    if (cancelButton) cancelButton->setVisible(true);
    // The count stops at its maximum instead of growing on, and is updated before the bubble that
    // depends on it.
    s->gomiNum = std::min(s->gomiNum + 1, StatusManager::GOMI_NUM_MAX);
    fukidashiUpdate();
}

// Only stores the callback, which runs nine frames later when the body reaches 163. Nothing may
// move the body off this part before then, and isCancelBeforeCallback() reports that span. The
// saved level isn't changed here.
void Zadizozir::cancel(std::function<void(Tenpura&)> callback) {
    StatusManager* s = sm();
    if (mc) mc->gotoAndPlay(CANCEL_FROM);
    cancelCallback_ = std::move(callback);
    if (cancelButton) cancelButton->setVisible(false);
    // One gift fewer, but not below 0; going from 20 to 19 hides the present bubble again.
    if (s) s->gomiNum = std::max(s->gomiNum - 1, 0);
    fukidashiUpdate();
}

// Only starts the pouring and shows the bottle; oilTime is not set here. The sounds and the way
// back to idle come from play_loop().
void Zadizozir::oilIn() {
    if (mc) mc->gotoAndPlay(OIL_FROM);
    if (oil) oil->setVisible(true);
}

void Zadizozir::tap() {
    // A tap during a squash or another animation is dropped, so it can't cut off a piece being
    // taken or given back before its cue.
    if (tapFlg != 0 || !isIdle()) return;
    switch (tapReactionFor(MyUtil::xGetRandom(1, 100))) {
        case TapReaction::Okoru1:
            okoru1();
            return;
        case TapReaction::Okoru2:
            okoru2();
            return;
        case TapReaction::Okoru3:
            okoru3();
            return;
        case TapReaction::Squash:
            // Only sets the phase; squashStep() does the moving, and the body's idle loop plays on
            // meanwhile.
            tapFlg = 1;
            return;
    }
}

void Zadizozir::okoru1() {
    maskOn(false);
    if (mc) mc->gotoAndPlay(OKORU1_FROM);
    if (StatusManager* s = sm()) s->addJissekiTassei(41, 1);
}

void Zadizozir::okoru2() {
    maskOn(false);
    if (mc) mc->gotoAndPlay(OKORU2_FROM);
    if (StatusManager* s = sm()) s->addJissekiTassei(42, 1);
}

// Unlike the other two angry animations, this one leaves the held piece masked.
void Zadizozir::okoru3() {
    if (mc) mc->gotoAndPlay(OKORU3_FROM);
    if (StatusManager* s = sm()) s->addJissekiTassei(43, 1);
}

void Zadizozir::fukidashiUpdate() {
    StatusManager* s = sm();
    if (fukidashiButton) fukidashiButton->setVisible(s && s->gomiNum >= PRESENT_GOMI_NUM);
}

// Nothing in this class calls it, so the owner must do so as oilTime changes. The bar's height is
// the share of OIL_TIME_MAX left, for example 0.5 at half, and is held at 1 for longer times.
void Zadizozir::meterUpdate() {
    StatusManager* s = sm();
    if (!meterWaku) return;
    const bool on = s && s->oilTime > 0;
    meterWaku->setVisible(on);
    if (!on) return;
    if (rt::DisplayObject* bar = meterWaku->getChildByName("meter"))
        bar->setScaleY(
            std::min(1.0, static_cast<double>(s->oilTime) / StatusManager::OIL_TIME_MAX));
}

void Zadizozir::changeKisekaeItem1(int no) {
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    if (!bm) return;
    // Item 63 brings its own hands, while item 10 is drawn with those of item 1.
    const int hands = hasOwnHands(no) ? no : 1;
    changeKisekaeItem1BitmapData(bm->getKisekaeItem1(no), bm->getKisekaeItem1A(hands),
                                 bm->getKisekaeItem1B(hands));
    if (headBitmap_) {
        const rt::Point at = kisekaeItem1Offset(no);
        headBitmap_->setXY(at.x, at.y);
    }
}

// Swaps pictures without moving the head, whose place depends on the item number, so
// changeKisekaeItem1() sets it afterwards. The hands are centred anew because their pictures can
// differ in size.
void Zadizozir::changeKisekaeItem1BitmapData(rt::BitmapDataPtr head, rt::BitmapDataPtr right,
                                             rt::BitmapDataPtr left) {
    if (headBitmap_) headBitmap_->bitmapData = std::move(head);
    if (rightHandBitmap_) {
        rightHandBitmap_->bitmapData = std::move(right);
        centre(*rightHandBitmap_);
    }
    if (leftHandBitmap_) {
        leftHandBitmap_->bitmapData = std::move(left);
        centre(*leftHandBitmap_);
    }
}

// Sets picture, place and visibility together, so changing from item 1 to another also shows the
// layer again.
void Zadizozir::changeKisekaeItem2(int no) {
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    if (!bm) return;
    changeKisekaeItem2BitmapData(bm->getKisekaeItem2(no));
    if (accessoryBitmap_) {
        const rt::Point at = kisekaeItem2Offset(no);
        accessoryBitmap_->setXY(at.x, at.y);
    }
    // Accessory 1 is "none".
    if (kisekaeItem2) kisekaeItem2->setVisible(no != 1);
}

// Changes the picture alone: position and visibility stay those of the item set before.
void Zadizozir::changeKisekaeItem2BitmapData(rt::BitmapDataPtr accessory) {
    if (accessoryBitmap_) accessoryBitmap_->bitmapData = std::move(accessory);
}

// Bases without a row in the table share one position, so the bitmap is moved on every change,
// also when going back from items 34 to 36.
void Zadizozir::changeKisekaeItem3(int no) {
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    if (!bm) return;
    changeKisekaeItem3BitmapData(bm->getKisekaeItem3(no));
    if (baseBitmap_) {
        const rt::Point at = kisekaeItem3Offset(no);
        baseBitmap_->setXY(at.x, at.y);
    }
}

void Zadizozir::changeKisekaeItem3BitmapData(rt::BitmapDataPtr base) {
    if (baseBitmap_) baseBitmap_->bitmapData = std::move(base);
}
