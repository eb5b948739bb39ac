/*
 * Runs one slot spin as a chain of timeline checks made once per play_loop call. gachaStart stores
 * the three symbols, restarts the lever and clears the stop flags; the lever's frames then start
 * the reels and later allow them to stop from left to right. When the third reel stands,
 * keihinStart brings up the prizes, and item prizes fly off once their own timeline reaches the
 * flight frame. getItemVec, the stop flags and moveFlgs carry the state between frames, so
 * gachaStart must fill the symbols before a reel can stop. meterUpdate runs beside this and reads
 * the cool-down from the status manager.
 */
#include "clips/Gacha.h"

#include <algorithm>
#include <cmath>

#include "clips/Tenpura.h"
#include "runtime/library/Library.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/MyUtil.h"
#include "ui/PieceRelease.h"
#include "ui/Tutility.h"

namespace {
// Gives null while no game services run or they hold no player state; the callers then skip the
// status part and still animate.
StatusManager* statusManager() {
    GameServices* m = GameServices::running();
    return m && m->pro ? m->pro->statusManager.get() : nullptr;
}
}  // namespace

void Gacha::bindSymbol() {
    rt::Library::get().bind<Gacha>("Gacha");
}

// Looks up the parts by name and keeps raw pointers to them. A part the symbol lacks leaves a null
// pointer, so later uses test for it first.
Gacha::Gacha() : rt::Clip("Gacha") {
    mc = child<rt::Clip>("mc");
    dummy = getChildByName("dummy");
    if (mc) {
        sw = mc->child<rt::Clip>("sw");
        gachaMain = mc->child<rt::Clip>("gachaMain");
        for (int i = 0; i < 3; ++i)
            laneVec[static_cast<std::size_t>(i)] =
                mc->child<rt::Clip>("lane" + std::to_string(i + 1));
        keihinLayer = mc->child<rt::Clip>("keihin");
        meterWaku = mc->getChildByName("meterWaku");
        junbi = mc->getChildByName("junbi");
        nabeFull = mc->getChildByName("nabeFull");
        tapMC = mc->child<rt::Clip>("tapMC");
    }
    if (sw) ball = sw->child<rt::Clip>("ball");
    if (keihinLayer) {
        gokou = keihinLayer->child<rt::Clip>("gokou");
        for (int i = 0; i < 3; ++i)
            keihinVec[static_cast<std::size_t>(i)] =
                keihinLayer->child<rt::Clip>("keihin" + std::to_string(i + 1));
    }
    // Before the first spin the reels rest on the first symbol.
    for (rt::Clip* lane : laneVec)
        if (lane) lane->gotoAndStop(LANE_ITEM_TAIOU_FRAME[1]);
    // All reels count as standing, so play_loop has nothing to stop until gachaStart clears the
    // flags.
    lane1StopFlg = lane2StopFlg = lane3StopFlg = true;
    if (tapMC) tapMC->setVisible(false);
    // Only the slot's own hit area takes the tap.
    ClipHelpers::untouchable(mc);
    GameServices* m = GameServices::running();
    if (MyClickManager* cm = m ? m->myClickManager : nullptr; cm && dummy) {
        cm->addEventListener(
            dummy, [this](rt::MouseEvent&) { onGacha(); }, token());
        cm->setDownMeido(dummy, 0);
    }
}

// Only records the tap as a bit. Nothing in this class clears it or starts a spin from it; the
// owner reads it and calls gachaStart.
void Gacha::onGacha() {
    onButtonFlg |= BTN_GACHA;
}

// Returns a pointer so that the reel loop can both read and set the three separate flags by index.
// An index other than 0 or 1 gives the third flag.
bool* Gacha::stopFlg(int i) {
    return i == 0 ? &lane1StopFlg : i == 1 ? &lane2StopFlg : &lane3StopFlg;
}

rt::Clip* Gacha::keihinMC(int i) const {
    rt::Clip* holder = keihin(i);
    return holder ? holder->child<rt::Clip>("mc") : nullptr;
}

Tenpura* Gacha::keihinTenpura(int i) const {
    rt::Clip* anim = keihinMC(i);
    return anim ? anim->child<Tenpura>("tenpura") : nullptr;
}

// A reel counts as busy until its flag is set and its clip has stopped. A prize counts from frame
// 3, where keihinStart begins it, until its timeline is back at frame 2 or lower.
bool Gacha::isGachaStart() const {
    for (int i = 0; i < 3; ++i) {
        const bool stands = i == 0 ? lane1StopFlg : i == 1 ? lane2StopFlg : lane3StopFlg;
        rt::Clip* lane = laneVec[static_cast<std::size_t>(i)];
        if (!stands || (lane && lane->isPlaying())) return true;
    }
    for (int i = 0; i < 3; ++i)
        if (rt::Clip* anim = keihinMC(i); anim && anim->currentFrame() > KEIHIN_REST_FRAME)
            return true;
    return false;
}

// The lever is sent back to frame 2 in the same call that clears the flags. If it stayed on its
// last frame, play_loop would try to stop the reels at once, before they had turned.
void Gacha::gachaStart(const std::array<int, 3>& symbols) {
    getItemVec.assign(symbols.begin(), symbols.end());
    GameServices::playSE("se_gacha2");
    if (StatusManager* sm = statusManager()) sm->gachaInterval = StatusManager::GACHA_INTERVAL_MAX;
    if (sw) sw->gotoAndPlay(2);
    keikaFrame = 0;
    lane1StopFlg = lane2StopFlg = lane3StopFlg = false;
    if (tapMC) tapMC->setVisible(false);
}

// Two stages follow the lever: at frame 12 the reels start, and from its last frame on they may
// stop. The prize flights are stepped afterwards in the same call.
void Gacha::play_loop() {
    if (sw && sw->currentFrame() == SW_REEL_START_FRAME) {
        for (rt::Clip* lane : laneVec)
            if (lane) lane->gotoAndPlay(2);
    } else if (sw && sw->currentFrame() == sw->totalFrames()) {
        ++keikaFrame;
        for (int i = 0; i < 3; ++i) {
            if (*stopFlg(i)) continue;
            // Only the first reel still turning is looked at; the later ones wait their turn.
            if (i > 0 && keikaFrame < LANE_STOP_INTERVAL) break;
            // At most one reel is tried per frame. laneStop sets keikaFrame back to 0, so after a
            // stop the next reel can stand from the 12th following frame at the earliest, and
            // later still if its symbol is not showing then.
            if (laneStop(i) && i == 2) keihinStart();
            break;
        }
    }
    // Before the first spin the list is empty, and the loop below would index past its end.
    if (getItemVec.size() != 3) return;
    for (int i = 0; i < 3; ++i) {
        const int symbol = getItemVec[static_cast<std::size_t>(i)];
        rt::Clip* anim = keihinMC(i);
        // Symbols 1 to 6 fly; symbol 7, the piece, is left where it is. The moveFlgs test keeps a
        // timeline that stays on frame 50 from restarting its flight each frame.
        if (symbol >= 1 && symbol < SYMBOL_TENPURA && anim &&
            anim->currentFrame() == KEIHIN_FLIGHT_FRAME && !moveFlgs[static_cast<std::size_t>(i)]) {
            rt::Clip* holder = keihin(i);
            setPoint({holder->x(), holder->y()},
                     symbol == SYMBOL_KISEKAE ? KEIHIN_KISEKAE_END : KEIHIN_ITEM_END, i);
        }
        if (moveFlgs[static_cast<std::size_t>(i)]) gotoTargetPoint(i);
    }
}

// Succeeds only on the exact frame of the drawn symbol, otherwise the reel turns on and is tried
// again next frame. Symbol 3, for example, stops at frame 10.
bool Gacha::laneStop(int i) {
    rt::Clip* lane = laneVec[static_cast<std::size_t>(i)];
    const int symbol = getItemVec.size() == 3 ? getItemVec[static_cast<std::size_t>(i)] : 1;
    // The clamp keeps the index off the unused entry 0 and within the table.
    const int frame = LANE_ITEM_TAIOU_FRAME[static_cast<std::size_t>(std::clamp(symbol, 1, 7))];
    if (!lane || lane->currentFrame() != frame) return false;
    lane->gotoAndStop(frame);
    GameServices::playSE("se_gacha");
    keikaFrame = 0;
    *stopFlg(i) = true;
    return true;
}

void Gacha::keihinStart() {
    GameServices::playSE("se_kira");
    if (gokou) {
        gokou->setVisible(true);
        gokou->gotoAndPlay(3);
    }
    StatusManager* sm = statusManager();
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    for (int i = 0; i < 3; ++i) {
        rt::Clip* holder = keihin(i);
        if (!holder) continue;
        const auto k = static_cast<std::size_t>(i);
        // Puts the holder back over its reel, since the last flight may have left it at its end
        // point.
        holder->setXY(KEIHIN_X[k], KEIHIN_Y);
        const int symbol = std::clamp(getItemVec[k], 1, SYMBOL_MAX);
        holder->gotoAndStop(KEIHIN_FRAME[static_cast<std::size_t>(symbol)]);
        moveFlgs[k] = false;
        rt::Clip* anim = keihinMC(i);
        if (!anim) continue;
        anim->setVisible(true);
        anim->gotoAndPlay(3);
        // The frame must be chosen before this point, because the piece is looked up inside the
        // animation that the holder's frame shows.
        if (symbol != SYMBOL_TENPURA) continue;
        if (Tenpura* piece = keihinTenpura(i); piece && sm) {
            // The level lies a random 0 to 5 below the page number, but never under 1: page 3 less
            // a draw of 4 gives -1, which becomes 1.
            piece->level = std::max(1, sm->reshipiPageNo - MyUtil::xGetRandom(0, 5));
            piece->changeBitmapData(bm ? bm->getTenpuraB(piece->level) : nullptr);
            if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
            if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
        }
    }
    if (!sm) return;
    auto all = [&](auto pred) { return std::all_of(getItemVec.begin(), getItemVec.end(), pred); };
    // Each record needs all three symbols to pass its test. Record 20 accepts a mix, so 1, 3, 2
    // counts as well as 2, 2, 2.
    if (all([](int s) { return s == 4; })) sm->addJissekiTassei(18, 1);
    if (all([](int s) { return s == SYMBOL_TENPURA; })) sm->addJissekiTassei(19, 1);
    if (all([](int s) { return s >= 1 && s <= 3; })) sm->addJissekiTassei(20, 1);
}

// Start and end at the same point give a distance of 0 and no flight.
void Gacha::setPoint(rt::Point start, rt::Point end, int i) {
    const auto k = static_cast<std::size_t>(i);
    keihinStartPoints[k] = start;
    keihinEndPoints[k] = end;
    keihinChukeiPoints[k] = {(start.x + end.x) / 2, (start.y + end.y) / 2};
    keihinDisMaxes[k] = std::hypot(end.x - start.x, end.y - start.y);
    keihinDises[k] = keihinDisMaxes[k];
    moveFlgs[k] = keihinDisMaxes[k] > 0;
}

// Keeps nine tenths of the remaining distance per frame and ends below 1. From the middle reel to
// the item target the way is about 673.5, which takes 62 frames. The timeline then goes on at
// frame 51, past the frame that would start another flight.
void Gacha::gotoTargetPoint(int i) {
    const auto k = static_cast<std::size_t>(i);
    rt::Clip* holder = keihin(i);
    keihinDises[k] = std::max(0.0, keihinDises[k] * KEIHIN_FLIGHT_KEEP);
    // Over the midpoint: straight from start to end.
    const rt::Point p =
        ClipHelpers::flightPoint(keihinStartPoints[k], keihinChukeiPoints[k], keihinEndPoints[k],
                                 keihinDises[k], keihinDisMaxes[k]);
    if (holder) holder->setXY(p.x, p.y);
    if (keihinDises[k] >= 1) return;
    moveFlgs[k] = false;
    if (rt::Clip* anim = keihinMC(i)) anim->gotoAndPlay(KEIHIN_AFTER_FLIGHT_FRAME);
}

void Gacha::meterUpdate() {
    StatusManager* sm = statusManager();
    if (!sm) return;
    rt::Clip* third = keihinMC(2);
    // The meter waits until the third reel stands and its prize is hidden, so that it does not
    // cover a running spin.
    if (lane3StopFlg && (!third || !third->visible())) {
        const bool cooling = sm->gachaInterval > 0;
        if (meterWaku) meterWaku->setVisible(cooling);
        if (junbi) junbi->setVisible(cooling);
        if (cooling) {
            if (auto* bar = ClipHelpers::path(meterWaku, {"meter"}))
                bar->setScaleY(std::min(1.0, static_cast<double>(sm->gachaInterval) /
                                                 StatusManager::GACHA_INTERVAL_MAX));
            if (gachaMain) gachaMain->gotoAndStop(1);
            if (ball) ball->gotoAndStop(1);
        }
    }
    // Starts the hint only when it is hidden or still at frame 1; a hint already playing is not
    // restarted.
    if (sm->gachaFlg > 0 && tapMC && (!tapMC->visible() || tapMC->currentFrame() < 2)) {
        tapMC->setVisible(true);
        tapMC->gotoAndPlay(2);
    }
}

void Gacha::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
    // These pointers lead to children that the release lets go, so they are cleared with it.
    mc = sw = ball = gachaMain = keihinLayer = gokou = tapMC = nullptr;
    laneVec = {};
    keihinVec = {};
    meterWaku = junbi = nabeFull = dummy = nullptr;
}
