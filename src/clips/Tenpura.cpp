/*
 * Runs one tempura piece as a state machine: play_loop makes one step of the state in stateFlg,
 * and stateIndex counts the steps within it. A launch goes through FlourDip, FlightIntoPot and
 * Frying to Idle; a merge goes through MergeSwirl, Grow, Shrink and ChainCheck, then to Idle or,
 * after rensaStart, through ChainFlight into a further merge. tenpuraA holds the raw picture and
 * tenpuraB the fried one, but during a merge both carry a fried picture. All flights share
 * startPoint, chukeiPoint, endPoint, dis and disMax, so a new setPoint replaces the flight under
 * way.
 */
#include "clips/Tenpura.h"

#include <cmath>
#include <string>

#include "runtime/library/Library.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/PieceRelease.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"

namespace {
// Placed each on the bitmap's own centre, so the piece's origin is the picture's middle.
void centre(rt::Bitmap& b) {
    // Without a picture there is no size to halve, so the bitmap goes to the origin.
    if (!b.bitmapData) {
        b.setXY(0, 0);
        return;
    }
    // A 120 by 90 picture lands at -60, -45.
    b.setXY(-b.bitmapData->width() / 2.0, -b.bitmapData->height() / 2.0);
}

// Empties the holder and puts in a blank bitmap, whose data changeBitmapData swaps later. The
// bitmap is returned even without a holder, so the caller gets a valid handle either way.
std::shared_ptr<rt::Bitmap> emptyPicture(rt::Container* holder) {
    auto b = rt::make<rt::Bitmap>();
    if (holder) {
        holder->removeChildren();
        holder->addChild(b);
    }
    return b;
}
}  // namespace

void Tenpura::bindSymbol() {
    rt::Library::get().bind<Tenpura>("Tenpura");
}

Tenpura::Tenpura() : rt::Clip("Tenpura") {
    tenpuraA = child<rt::Container>("tenpuraA");
    tenpuraB = child<rt::Container>("tenpuraB");
    awa1 = child<rt::Clip>("awa1");
    awa2 = child<rt::Clip>("awa2");
    awa3 = child<rt::Clip>("awa3");
    kona = child<rt::Clip>("kona");
    gokou = child<rt::Clip>("gokou");
    mergeMaeGokou = child<rt::Clip>("mergeMaeGokou");
    newTenpuraGokou = child<rt::Clip>("newTenpuraGokou");
    star = child<rt::Clip>("star");
    abura = child<rt::Clip>("abura");
    bukubuku1 = child<rt::Clip>("bukubuku1");
    bukubuku2 = child<rt::Clip>("bukubuku2");
    bukubuku3 = child<rt::Clip>("bukubuku3");
    dummy = getChildByName("dummy");

    tenpuraBitmapA = emptyPicture(tenpuraA);
    tenpuraBitmapB = emptyPicture(tenpuraB);
    if (tenpuraB) tenpuraB->setVisible(false);
    for (rt::Clip* awa : {awa1, awa2, awa3}) {
        if (!awa) continue;
        awa->setVisible(false);
        awa->gotoAndStop(1);
    }
    // star and abura are left out of this list, so their visibility stays as the layout has it;
    // the splash of abura is later started without a setVisible.
    for (rt::Clip* e :
         {kona, gokou, mergeMaeGokou, newTenpuraGokou, bukubuku1, bukubuku2, bukubuku3})
        if (e) e->setVisible(false);
    // Touch starts off for the piece and its parts. fryStep from step 6 on and autoMergeGather
    // turn it on for the piece.
    for (rt::DisplayObject* o : std::initializer_list<rt::DisplayObject*>{
             this, tenpuraA, tenpuraB, kona, gokou, mergeMaeGokou, newTenpuraGokou, star, abura,
             bukubuku1, bukubuku2, bukubuku3})
        ClipHelpers::untouchable(o);
}

void Tenpura::changeBitmapData(rt::BitmapDataPtr a, rt::BitmapDataPtr b) {
    Tutility::_stopAllMovieClips(tenpuraA);
    Tutility::_stopAllMovieClips(tenpuraB);
    // Has to come before a is moved from below, or b would take over an emptied pointer.
    if (!b) b = a;
    if (tenpuraBitmapA) {
        tenpuraBitmapA->bitmapData = std::move(a);
        centre(*tenpuraBitmapA);
    }
    if (tenpuraBitmapB) {
        tenpuraBitmapB->bitmapData = std::move(b);
        centre(*tenpuraBitmapB);
    }
    ClipHelpers::untouchable(tenpuraA);
    ClipHelpers::untouchable(tenpuraB);
}

void Tenpura::showPicture(rt::BitmapDataPtr picture, bool fried) {
    // The picture goes on both holders, so visibility alone picks the look.
    changeBitmapData(std::move(picture));
    if (tenpuraA) tenpuraA->setVisible(!fried);
    if (tenpuraB) tenpuraB->setVisible(fried);
}

void Tenpura::levelUpAnimationStart() {
    if (!gokou) return;
    gokou->setVisible(true);
    gokou->gotoAndPlay(3);
}

void Tenpura::_delete() {
    if (deleted_) return;
    deleted_ = true;
    // A chain target waits in its pot slot for this piece; it goes back to idle with its
    // pictures rather than staying held there for ever.
    if (rensaTargetTenpura) {
        // Only a target still marked as waiting is reset; one that has since entered another state
        // keeps that state and its step count.
        if (rensaTargetTenpura->stateFlg == PieceState::ChainTarget) {
            rensaTargetTenpura->stateFlg = PieceState::Idle;
            rensaTargetTenpura->stateIndex = 0;
        }
        rensaTargetTenpura.reset();
    }
    for (rt::Container* holder : {tenpuraA, tenpuraB})
        if (holder) holder->removeChildren();
    PieceRelease::release(this);
    tenpuraBitmapA.reset();
    tenpuraBitmapB.reset();
    circlePoint.clear();
    // Dropping the callbacks frees whatever they captured. The child pointers go last, because
    // emptying the holders above still needs them.
    deleteTenpura = nullptr;
    nabeCapacityFukidashiUpdate = nullptr;
    tenpuraA = tenpuraB = nullptr;
    awa1 = awa2 = awa3 = kona = gokou = mergeMaeGokou = newTenpuraGokou = star = abura = nullptr;
    bukubuku1 = bukubuku2 = bukubuku3 = nullptr;
    dummy = nullptr;
}

namespace {
// Takes the picture from the running game's bitmap master, or from the library by name when there
// is none: level 12 gives "tenpura12b".
rt::BitmapDataPtr friedPicture(int level) {
    GameServices* m = GameServices::running();
    if (m && m->bitmapDataMaster) return m->bitmapDataMaster->getTenpuraB(level);
    return rt::Library::get().bitmap("tenpura" + std::to_string(level) + "b");
}

// Null when no game runs or it has no pro, so callers test the result and skip their bookkeeping.
StatusManager* gameState() {
    GameServices* m = GameServices::running();
    return m && m->pro ? m->pro->statusManager.get() : nullptr;
}

void addScale(rt::DisplayObject* o, double d) {
    if (o) ClipHelpers::setScale(o, o->scaleX() + d);
}

// Scale and alpha change by a step (the raw picture's appearance and its merge growth).
void growBy(rt::DisplayObject* o, double dScale, double dAlpha) {
    if (!o) return;
    addScale(o, dScale);
    o->setAlpha(o->alpha() + dAlpha);
}

void show(rt::Clip* c, bool on) {
    if (c) c->setVisible(on);
}

void playFrom3(rt::Clip* c) {
    if (!c) return;
    c->setVisible(true);
    c->gotoAndPlay(3);
}
}  // namespace

void Tenpura::play_loop() {
    switch (stateFlg) {
        case PieceState::Idle:
            idleStep();
            break;
        case PieceState::StockAppear:
            stockAppearStep();
            break;
        case PieceState::FlourDip:
            konaStep();
            break;
        case PieceState::FlightIntoPot:
            // Each step leaves 60% of the distance, so the piece slows as it nears: 200 px drops
            // below 1 on the 11th step.
            if (flightStep(0.6, 0)) {
                GameServices::playSE("se_dobon");
                if (abura) abura->gotoAndPlay(3);
                setState(PieceState::Frying);
            }
            break;
        case PieceState::Frying:
            fryStep();
            break;
        case PieceState::MergeSwirl:
            swirlStep();
            break;
        case PieceState::Grow:
            growStep();
            break;
        case PieceState::Shrink:
            shrinkStep();
            break;
        case PieceState::ChainCheck:
            // This state lasts a single step. rensaStart has to be called between the step that
            // ends shrinkStep and this one, or the chain ends here and the piece goes idle.
            rensaFlg = false;
            setState(PieceState::Idle);
            break;
        case PieceState::ChainFlight:
            // A constant 20 px a step: 200 px takes 10 steps.
            if (flightStep(1, 20)) setState(PieceState::ChainMerge);
            break;
        case PieceState::ChainMerge:
            chainMergeStep();
            break;
        case PieceState::FlightToAutoMerge:
            if (flightStep(0.6, 0)) setState(PieceState::AtAutoMerge);
            break;
        case PieceState::Scatter:
            if (flightStep(0.6, 0)) setState(PieceState::Idle);
            break;
        case PieceState::ChainTarget:  // held in its slot until the chain piece takes it
        case PieceState::AtAutoMerge:  // waits until the auto-merge takes or sends it
            break;
    }
    // mergeMaeStart has to be called again before each step, or the next idleStep ends the pulse.
    mergeMaeFlg = 0;
}

// Restarts the step count with the state, which the step methods rely on; setStateFlg changes the
// state alone.
void Tenpura::setState(PieceState state) {
    stateFlg = state;
    stateIndex = 0;
}

// dis is the distance left and disMax the whole. A positive stepPixels takes off a fixed length
// and ignores factor. Shrinking by a factor only creeps towards 0, so anything under 1 px counts
// as arrived; a flight of no length arrives on its first step.
bool Tenpura::flightStep(double factor, double stepPixels) {
    dis = stepPixels > 0 ? dis - stepPixels : dis * factor;
    // A 190 px chain flight would otherwise stand at -10 after its tenth step.
    if (dis < 0) dis = 0;
    const rt::Point at = ClipHelpers::flightPoint(startPoint, chukeiPoint, endPoint, dis, disMax);
    setXY(at.x, at.y);
    return dis < 1;
}

// The path bends through chukeiPoint, here the plain midpoint of start and end. With mode 0 the
// current state decides what follows, so stateFlg must not be changed before this call by a caller
// who wants a chain flight.
void Tenpura::setPoint(rt::Point point, int mode) {
    startPoint = {x(), y()};
    endPoint = point;
    chukeiPoint = {(startPoint.x + endPoint.x) / 2, (startPoint.y + endPoint.y) / 2};
    dis = disMax = std::hypot(endPoint.x - startPoint.x, endPoint.y - startPoint.y);
    if (mode == 1) {
        setState(PieceState::FlightToAutoMerge);
    } else if (mode == 2) {
        setState(PieceState::Scatter);
    } else if (stateFlg == PieceState::ChainCheck) {
        setState(PieceState::ChainFlight);
    } else {
        playFrom3(kona);
        setState(PieceState::FlourDip);
    }
}

void Tenpura::idleStep() {
    // The pulse swings the piece between scale 0.9 and 1.2 in steps of 0.033, about ten steps each
    // way, while the glow fades as it grows and brightens as it shrinks. mergeMaeBigSmallFlg is
    // true while growing.
    if (mergeMaeFlg > 0) {
        show(mergeMaeGokou, true);
        if (mergeMaeBigSmallFlg) {
            addScale(this, 0.033);
            if (mergeMaeGokou) mergeMaeGokou->setAlpha(mergeMaeGokou->alpha() - 0.06);
            if (scaleX() >= 1.2) {
                // Snapping scale and alpha at both ends keeps the overshoot of the steps from
                // adding up over many swings.
                ClipHelpers::setScale(this, 1.2);
                if (mergeMaeGokou) mergeMaeGokou->setAlpha(0.5);
                mergeMaeBigSmallFlg = false;
            }
        } else {
            addScale(this, -0.033);
            if (mergeMaeGokou) mergeMaeGokou->setAlpha(mergeMaeGokou->alpha() + 0.06);
            if (scaleX() <= 0.9) {
                ClipHelpers::setScale(this, 0.9);
                if (mergeMaeGokou) mergeMaeGokou->setAlpha(1);
                mergeMaeBigSmallFlg = true;
            }
        }
    } else {
        // The resting scale, set again on each idle step, so a pulse that stops halfway leaves no
        // odd size: 0.7 while the raw picture shows, else 0.9.
        ClipHelpers::setScale(this, tenpuraA && tenpuraA->visible() ? 0.7 : 0.9);
        if (mergePlaceFlg && visible()) mergePlaceBounce();
        show(mergeMaeGokou, false);
    }
    if (circlePointMoveFlg) circlePointMove();
}

void Tenpura::mergePlaceBounce() {
    if (!tenpuraB) return;
    const int fps = GameServices::currentFps();
    // The counter counts the frames waited, not the animated steps: each pause lasts 5 s.
    if (stateIndex == 17) {
        if (++keikaFrame >= 5 * fps) ++stateIndex;
        return;
    }
    // keikaFrame is not cleared after the first pause, so it runs on from there: at 60 fps the
    // first pause ends at 300 and this one at 600. Stopping at 43, the length of both tables, also
    // keeps the reads below in range.
    if (stateIndex >= 43) {
        if (++keikaFrame >= 10 * fps) stateIndex = keikaFrame = 0;
        return;
    }
    tenpuraB->setY(TENPURA_AMI_POINT_Y[stateIndex]);
    tenpuraB->setScaleY(TENPURA_AMI_SCALE_Y[stateIndex]);
    ++stateIndex;
}

// Moves one ring point per step until the index meets the target, wrapping from 29 to 0. If
// circlePoint is shorter than the index, the index still advances but the piece stays where it is.
void Tenpura::circlePointMove() {
    if (circlePointMoveIndex == targetCirclePointMoveIndex) {
        circlePointMoveFlg = 0;
        return;
    }
    circlePointMoveIndex = (circlePointMoveIndex + 1) % CIRCLE_POINT_NUM;
    if (circlePointMoveIndex < static_cast<int>(circlePoint.size()))
        setXY(circlePoint[circlePointMoveIndex].x, circlePoint[circlePointMoveIndex].y);
}

// Makes index and target equal, so no walk is pending, and does not move the piece itself. Without
// a running game the old points are kept.
void Tenpura::setCirclePoint(int index) {
    circlePointMoveIndex = targetCirclePointMoveIndex = index;
    if (GameServices* m = GameServices::running(); m && m->pro)
        circlePoint = m->pro->getCirclePoint();
}

void Tenpura::setNextCirclePoint() {
    // 30 points over 5 places make 6 per move: from 18 to 24, then from 24 back to 0.
    targetCirclePointMoveIndex += CIRCLE_POINT_NUM / 5;
    if (targetCirclePointMoveIndex >= CIRCLE_POINT_NUM) targetCirclePointMoveIndex = 0;
    circlePointMoveFlg = 1;
}

void Tenpura::tenpuraStockNextStart() {
    setVisible(true);
    gotoAndStop(1);
    if (tenpuraA) {
        tenpuraA->setVisible(true);
        // Starting values for stockAppearStep, whose six steps add to this scale and alpha.
        ClipHelpers::setScale(tenpuraA, 0.5);
        tenpuraA->setAlpha(0.3);
    }
    if (tenpuraB) tenpuraB->setVisible(false);
    for (rt::Clip* awa : {awa1, awa2, awa3}) playFrom3(awa);
    setState(PieceState::StockAppear);
}

void Tenpura::stockAppearStep() {
    if (stateIndex < 6) {
        growBy(tenpuraA, 0.033, 0.116);
        ++stateIndex;
    } else {
        // Six steps bring the scale from 0.5 to 0.698 and the alpha from 0.3 to 0.996; both are
        // then set to exactly 1.
        ClipHelpers::setScale(tenpuraA, 1);
        if (tenpuraA) tenpuraA->setAlpha(1);
        setState(PieceState::Idle);
    }
    // The ring walk goes on here as in idleStep, so a turn asked for while the piece appears is
    // not held up.
    if (circlePointMoveFlg) circlePointMove();
}

void Tenpura::konaStep() {
    if (stateIndex < 5) {
        // The five moves add up to 0, so the piece is back at the height setPoint took as the
        // start of the flight.
        setY(y() + TENPURA_KONA_POINT_Y[stateIndex]);
        if (tenpuraA) tenpuraA->setAlpha(TENPURA_KONA_ALPHA[stateIndex]);
        ++stateIndex;
        return;
    }
    // After the hop, waits for the flour clip to reach its last frame; without that clip the
    // flight starts at once.
    if (kona && kona->currentFrame() < kona->totalFrames()) return;
    GameServices::playSE("se_poi");
    if (tenpuraA) tenpuraA->setAlpha(1);
    if (GameServices* m = GameServices::running(); m && m->pro) m->pro->setTenpuraReloadFlg(true);
    setState(PieceState::FlightIntoPot);
}

// Steps 0 to 4 sink the raw picture by 30 px and fade it out. The fried one takes over unseen at y
// 30, fades in and grows from step 27, jumps up at 35 to 38, falls back at 39 to 41 and is put
// right at 42.
void Tenpura::fryStep() {
    const int s = stateIndex;
    if (s <= 4) {
        if (tenpuraA) {
            tenpuraA->setY(tenpuraA->y() + 6);
            tenpuraA->setAlpha(tenpuraA->alpha() - 0.2);
        }
    } else if (s == 5) {
        GameServices::playSE("se_juwa");
        if (tenpuraA) tenpuraA->setVisible(false);
        if (tenpuraB) {
            tenpuraB->setVisible(true);
            tenpuraB->setY(30);
            tenpuraB->setAlpha(0);
        }
    } else if (s == 42) {
        // Clears what the steps leave behind: the raw picture is still 30 px low and transparent,
        // and the fried one stands at -14 after its fall from -50 by three times 12.
        for (rt::Container* h : {tenpuraA, tenpuraB}) {
            if (!h) continue;
            h->setY(0);
            ClipHelpers::setScale(h, 1);
            h->setAlpha(1);
        }
        setState(PieceState::Idle);
        return;
    } else if (tenpuraB) {
        if (s == 13) playFrom3(bukubuku1);
        if (s == 18) playFrom3(bukubuku2);
        if (s == 24) playFrom3(bukubuku3);
        if (s == 26) ClipHelpers::setScale(tenpuraB, 0.455);
        // Seven steps add 0.77, and step 34 sets full opacity.
        if (s >= 27 && s <= 33) tenpuraB->setAlpha(tenpuraB->alpha() + 0.11);
        if (s == 34) tenpuraB->setAlpha(1);
        if (s >= 27 && s <= 37) addScale(tenpuraB, 0.017);
        if (s >= 35 && s <= 37) tenpuraB->setY(tenpuraB->y() - 20);
        // The picture has grown from 0.455 to about 0.64 by now and takes its full size at the top
        // of the jump.
        if (s == 38) {
            tenpuraB->setY(-50);
            ClipHelpers::setScale(tenpuraB, 1);
        }
        if (s >= 39) tenpuraB->setY(tenpuraB->y() + 12);
    }
    // Repeated on each step from 6 on, so the piece can be touched before the frying ends.
    if (s >= 6) setTouchable(true);
    ++stateIndex;
}

void Tenpura::setTouchable(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void Tenpura::mergeStart() {
    GameServices::playSE("se_mergeStart");
    setVisible(true);
    // Fetched before level goes up, so the swirl shows two pictures of the old level; swirlStep
    // swaps in the new one at its end.
    rt::BitmapDataPtr old = friedPicture(level);
    changeBitmapData(old, old);
    ++level;
    if (StatusManager* sm = gameState(); sm && level > sm->tenpuraMaxLevel) newRecord(*sm);
    gotoAndStop(1);
    for (rt::Container* h : {tenpuraA, tenpuraB}) {
        if (!h) continue;
        h->setVisible(true);
        ClipHelpers::setScale(h, 1);
    }
    show(gokou, false);
    show(mergeMaeGokou, false);
    ClipHelpers::setScale(this, 0.9);
    // Without a game state the counts are skipped, but the merge itself goes on.
    if (StatusManager* sm = gameState()) {
        ++sm->vadAdeTicketMergeScore;
        for (int n : {10, 11, 12}) sm->addJissekiTassei(n, 1);
    }
    setState(PieceState::MergeSwirl);
}

void Tenpura::newRecord(StatusManager& sm) {
    GameServices::playSE("se_konaHikari");
    sm.tenpuraMaxLevel = level;
    sm.addLog("NEW天ぷら", sm.tenpuraMaxLevel);
    SysUtil::sendEventUnique("tenpuraNew_" + MyUtil::formatZero(sm.tenpuraMaxLevel, 3));
    playFrom3(newTenpuraGokou);
    // Dress-up items 3 to 6 of every kind are announced as the record passes 5, 10, 15, 20.
    const int record = sm.tenpuraMaxLevel;
    // Each new record checks the thresholds again from the lowest: a record of 12 covers item 3
    // (5) and item 4 (10) and stops at item 5 (15). Flags already above 0 are left alone, so an
    // item is not marked anew.
    for (int item = 3; item <= 6; ++item) {
        if (record < 5 * (item - 2)) break;
        for (int* flg : {&sm.kisekaeItems1NoticeFlg[item], &sm.kisekaeItems2NoticeFlg[item],
                         &sm.kisekaeItems3NoticeFlg[item]})
            if (*flg <= 0) *flg = 1;
    }
}

// Over 13 steps both pictures shrink from 1 to 0.675, and from step 6 they fade by 0.7 in all. The
// fried one circles along the path tables, whose last point is 0, 0, so it is centred again when
// shrinkStep shows it.
void Tenpura::swirlStep() {
    const int s = stateIndex;
    if (s < 13) {
        addScale(tenpuraA, -0.025);
        addScale(tenpuraB, -0.025);
        if (tenpuraB) tenpuraB->setXY(TENPURA_MERGE_POINT_X[s], TENPURA_MERGE_POINT_Y[s]);
        if (s >= 6)
            for (rt::Container* h : {tenpuraA, tenpuraB})
                if (h) h->setAlpha(h->alpha() - 0.1);
        if (s == 11) GameServices::playSE("se_mergeEnd");
        ++stateIndex;
        return;
    }
    GameServices::playSE("se_mergeEnd2");
    // Only the fried holder is reset. The raw one keeps its reduced scale and alpha, from which
    // growStep builds up the new picture.
    if (tenpuraB) {
        tenpuraB->setVisible(false);
        ClipHelpers::setScale(tenpuraB, 1);
        tenpuraB->setAlpha(1);
    }
    rt::BitmapDataPtr now = friedPicture(level);
    changeBitmapData(now, now);
    playFrom3(star);
    levelUpAnimationStart();
    setState(PieceState::Grow);
}

// Seven steps take the scale from 0.675 to 1.48 and the alpha from 0.3 to 1.
void Tenpura::growStep() {
    if (stateIndex < 7) {
        growBy(tenpuraA, 0.115, 0.1);
        ++stateIndex;
        return;
    }
    if (tenpuraA) tenpuraA->setAlpha(1);
    setState(PieceState::Shrink);
}

// Four steps ease the scale from 1.48 to 1.24, then the raw holder gives way to the fried one at
// scale 1, which carries the same picture.
void Tenpura::shrinkStep() {
    if (stateIndex < 4) {
        addScale(tenpuraA, -0.06);
        ++stateIndex;
        return;
    }
    if (tenpuraA) {
        tenpuraA->setVisible(false);
        ClipHelpers::setScale(tenpuraA, 1);
    }
    if (tenpuraB) tenpuraB->setVisible(true);
    setState(PieceState::ChainCheck);
}

// Call it while the piece is in ChainCheck, as setPoint would otherwise start a flour dip. The
// target's own state is not touched here. With no target the piece flies to where it stands and so
// merges on its next step.
void Tenpura::rensaStart(std::shared_ptr<Tenpura> target, std::function<void(int)> deleteFn,
                         int targetIndex, std::function<void()> capacityFn) {
    rensaTargetTenpura = std::move(target);
    deleteTenpura = std::move(deleteFn);
    tenpuraVecIndex = targetIndex;
    nabeCapacityFukidashiUpdate = std::move(capacityFn);
    show(gokou, false);
    show(mergeMaeGokou, false);
    rt::Point p = rensaTargetTenpura ? rt::Point{rensaTargetTenpura->x(), rensaTargetTenpura->y()}
                                     : rt::Point{x(), y()};
    setPoint(p);
}

// Lets go of its own handle first, then has the scene remove the target by the index given to
// rensaStart, which must still name it on arrival.
void Tenpura::chainMergeStep() {
    rensaTargetTenpura.reset();
    if (deleteTenpura) deleteTenpura(tenpuraVecIndex);
    if (nabeCapacityFukidashiUpdate) nabeCapacityFukidashiUpdate();
    mergeStart();
    // Stays true through the merge just started, until ChainCheck clears it.
    rensaFlg = true;
}

void Tenpura::autoMergeGather(rt::Point place) {
    // Tested first, because setPoint at the end overwrites stateFlg.
    if (stateFlg == PieceState::FlourDip)
        if (GameServices* m = GameServices::running(); m && m->pro)
            m->pro->setTenpuraReloadFlg(true);
    rensaTargetTenpura.reset();
    deleteTenpura = nullptr;
    rensaFlg = false;
    mergeMaeFlg = 0;
    rt::BitmapDataPtr fried = friedPicture(level);
    changeBitmapData(fried, fried);
    for (rt::Container* h : {tenpuraA, tenpuraB}) {
        if (!h) continue;
        // Undoes offsets left by an interrupted fry or swirl, such as a fried picture halfway
        // along its path.
        h->setXY(0, 0);
        ClipHelpers::setScale(h, 1);
        h->setAlpha(1);
    }
    if (tenpuraA) tenpuraA->setVisible(false);
    if (tenpuraB) tenpuraB->setVisible(true);
    show(kona, false);
    show(mergeMaeGokou, false);
    setAlpha(1);
    ClipHelpers::setScale(this, 0.9);
    setTouchable(true);
    setPoint(place, 1);
}
