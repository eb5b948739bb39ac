/*
 * Runs a sorting game in which pieces and bombs ride a belt past boxes that each ask for one
 * level. play_loop drives it: it waits for the notice to close, sets the game up, moves the belt
 * while all boxes stand open, and refills full ones. Presses only record an index; the owner then
 * calls methods such as boxIn, deleteConTenpura or bakuhatsu. Pieces that reach the end fill a
 * pile, and the first one that finds no room ends the game. Belt items live in parallel lists that
 * share one index, so an item's slot is emptied but not erased while the game lasts.
 */
#include "clips/MiniGameMC.h"

#include <algorithm>
#include <cmath>

#include "clips/IFMainScene.h"
#include "clips/MiniGameParts.h"
#include "clips/MiniGameResultEnsyutsu.h"
#include "clips/Tenpura.h"
#include "runtime/library/Library.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/MyUtil.h"
#include "ui/Tutility.h"

namespace {
// Sets the level together with the picture, because later steps read the level back from the
// piece. A null piece is skipped, so callers can pass a failed lookup.
void showFried(Tenpura* piece, int level) {
    if (!piece) return;
    GameServices* m = GameServices::running();
    BitmapDataMaster* bm = m ? m->bitmapDataMaster : nullptr;
    piece->level = level;
    piece->changeBitmapData(bm ? bm->getTenpuraB(level) : nullptr);
    if (piece->tenpuraA) piece->tenpuraA->setVisible(false);
    if (piece->tenpuraB) piece->tenpuraB->setVisible(true);
}
}  // namespace

MiniGameMC::MiniGameMC() : StagedClip("MiniGameMC", {RUN_FRAME, CLOSE_FROM, 0, {}}) {
    con = partAs<rt::Clip>("mc.con");
    miniGameZadizozir = partAs<MiniGameZadizozir>("mc.miniGameZadizozir");
    // The signs and the radish take no touches; the belt items take their presses.
    ClipHelpers::untouchable(miniGameZadizozir);
    for (int i = 0; i < BOX_NUM; ++i) ClipHelpers::untouchable(box(i));
}

StatusManager* MiniGameMC::sm() const {
    return main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
}

rt::Clip* MiniGameMC::box(int i) const {
    return partAs<rt::Clip>("mc.box" + std::to_string(i));
}

Tenpura* MiniGameMC::boxTarget(int i) const {
    return partAs<Tenpura>("mc.box" + std::to_string(i) + ".box.tenpuraHyouji");
}

// Null for an index out of range and also for a slot whose item was deleted. The other lookups by
// index build on this check.
rt::Clip* MiniGameMC::conItem(int index) const {
    if (index < 0 || index >= static_cast<int>(conTenpuraVec.size())) return nullptr;
    return conTenpuraVec[static_cast<std::size_t>(index)].get();
}

// Null when the slot holds a bomb, just as conBomb is null for a piece; the owner can tell a
// pressed item's kind this way.
Tenpura* MiniGameMC::conTenpura(int index) const {
    return dynamic_cast<Tenpura*>(conItem(index));
}

MiniGameBomb* MiniGameMC::conBomb(int index) const {
    return dynamic_cast<MiniGameBomb*>(conItem(index));
}

// conItem is tested first, which also proves that the index fits the flag list.
bool MiniGameMC::inFlight(int index) const {
    return conItem(index) && gotoTargetPosFlg[static_cast<std::size_t>(index)];
}

void MiniGameMC::_start(IFMainScene* scene) {
    // The game lies where its layer puts it.
    mainScene_ = scene;
    setVisible(true);
    gotoAndPlay(3);
    stat = 1;
    GameServices::playBGM("bgm_miniGame");
    for (int i = 0; i < BOX_NUM; ++i)
        if (rt::Clip* b = box(i)) b->gotoAndStop(BOX_OPEN_FROM);
    StatusManager* s = sm();
    if (scene && s) {
        // The flag is read before it is set, so the how-to opens on the first game and the start
        // notice on later ones.
        const bool firstGame = s->miniGameAsobikataFlg <= 0;
        scene->openMiniGameNotice(firstGame);
        if (firstGame) s->miniGameAsobikataFlg = 1;
    }
    if (s) s->miniGameScore = 0;
}

// A missing box counts as not open. One box that closes or refills is therefore enough to halt the
// whole belt.
bool MiniGameMC::allBoxesOpen() const {
    for (int i = 0; i < BOX_NUM; ++i) {
        rt::Clip* b = box(i);
        if (!b || b->currentFrame() != BOX_OPEN_FRAME) return false;
    }
    return true;
}

void MiniGameMC::play_loop() {
    if (currentFrame() == RUN_FRAME) {
        IFMainScene* scene = owner();
        // The game is built once, and only after the scene no longer holds a notice.
        if (!miniGameInitFlg && scene && !scene->miniGameNoticeOpen()) _init();
        if (miniGameStartFlg && !miniGameEnd && allBoxesOpen()) conStep();
        // Once the end sign exists, boxes are no longer refilled, so they stay shut after closing.
        if (!miniGameEnd)
            for (int i = 0; i < BOX_NUM; ++i)
                if (box(i) && box(i)->currentFrame() == BOX_REFILL_FRAME) {
                    GameServices::playSE("se_miniGameArm");
                    resetBox(i);
                }
    } else if (currentFrame() >= totalFrames()) {
        setVisible(false);
        stat = 0;
        if (StatusManager* s = sm()) s->bgmUpdate();
    }
    for (int i = 0; i < BOX_NUM; ++i)
        if (rt::Clip* b = box(i);
            b && (b->currentFrame() == BOX_LID_FRAME || b->currentFrame() == BOX_CLOSE_FROM))
            GameServices::playSE("se_miniGameFuta");
    if (miniGameStart) {
        const int f = miniGameStart->currentFrame();
        if (f == START_SOUND_FRAME) GameServices::playSE("se_miniGameStart");
        // The belt starts from the start sign's timeline, not from _init, so the first item waits
        // at its place until this frame.
        if (f == START_RUN_FRAME) miniGameStartFlg = true;
        if (f == START_WHISTLE_END_FRAME && miniGameZadizozir) miniGameZadizozir->whistleEnd();
    }
    if (miniGameEnd && miniGameStartFlg &&
        miniGameEnd->currentFrame() >= miniGameEnd->totalFrames()) {
        if (IFMainScene* scene = owner())
            scene->openSequence(IFMainScene::Sequence::MiniGameResult);
        // Clearing the flag makes the condition above fail next frame, so the result opens once.
        miniGameStartFlg = false;
    }
    if (miniGameZadizozir) miniGameZadizozir->play_loop();
    // Dropping the finished sign sets the pointer to null, which lets bakuhatsu create a new one
    // for the next bomb.
    if (miniGameBakuhatsu && miniGameBakuhatsu->currentFrame() >= miniGameBakuhatsu->totalFrames())
        releaseSign(miniGameBakuhatsu);
    // Outside the frame check above, so flights that have begun still finish when the belt stands
    // still or the game has ended.
    for (int i = 0; i < static_cast<int>(conTenpuraVec.size()); ++i)
        if (inFlight(i)) gotoTargetPos(i);
}

// The order matters: the box pieces are collected before initBox, which hides them through
// resetBox, and initBox draws the levels that addConTenpura picks from.
void MiniGameMC::_init() {
    miniGameInitFlg = true;
    if (miniGameZadizozir) miniGameZadizozir->whistleStart();
    for (int b = 0; b < BOX_NUM; ++b)
        for (int k = 0; k < BOX_TENPURA_MAX; ++k)
            boxTenpuraVec[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] =
                partAs<Tenpura>("mc.box" + std::to_string(b) + ".box.tenpura" + std::to_string(k));
    GameServices::playSE("se_miniGameArm");
    initBox();
    addConTenpura();
    // Speed is counted in whole tenths and divided afterwards, so many small increases add up
    // without rounding drift.
    conSpeedTenths_ = CON_SPEED_START_TENTHS;
    conSpeed = conSpeedTenths_ / 10.0;
    conTenpuraAddMokuhyouFrame = spawnInterval(conSpeedTenths_);
    conTenpuraAddKeikaFrame = 0;
    miniGameStartFlg = false;
    miniGameStart = addSign("MiniGameStart");
}

void MiniGameMC::initBox() {
    StatusManager* s = sm();
    const int top = boxLevelMax(s ? s->tenpuraMaxLevel : 1);
    for (int b = 0; b < BOX_NUM; ++b) {
        const auto first = targetTenpuraLevelVec.begin();
        const auto mine = first + b;
        int level = 0;
        // Draws again while an earlier box already has the level: after a first box with 4, a
        // second draw of 4 is refused and 7 is taken. The top level must be at least BOX_NUM, or
        // no free level remains and the loop does not end.
        do {
            level = MyUtil::xGetRandom(1, top);
        } while (std::find(first, mine, level) != mine);
        *mine = level;
        resetBox(b);
    }
}

// Used for the first fill and for each refill. The level is not drawn again, so a box asks for the
// same one throughout a game.
void MiniGameMC::resetBox(int b) {
    const int level = targetTenpuraLevelVec[static_cast<std::size_t>(b)];
    showFried(boxTarget(b), level);
    for (Tenpura* piece : boxTenpuraVec[static_cast<std::size_t>(b)]) {
        showFried(piece, level);
        if (piece) piece->setVisible(false);
    }
    if (rt::Clip* c = box(b)) c->gotoAndPlay(BOX_OPEN_FROM);
}

void MiniGameMC::addConItem(const std::shared_ptr<rt::Clip>& item, rt::DisplayObject* area,
                            double y) {
    // The index is the old size, and it becomes the item's click key. Since slots are not erased
    // during play, a key keeps pointing at its own item.
    const int index = static_cast<int>(conTenpuraVec.size());
    conTenpuraVec.push_back(item);
    gotoTargetPosFlg.push_back(false);
    startPoint.emplace_back();
    chukeiPoint.emplace_back();
    endPoint.emplace_back();
    dis.push_back(0);
    disMax.push_back(0);
    // The lists have already grown by here, so even a null item takes a slot and they stay the
    // same length.
    if (!item) return;
    if (con) con->addChild(item);
    item->setXY(CON_START_X, y);
    Tutility::toEnabled(item.get(), true);
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    if (!cm || !area) return;
    cm->addEventListenerDown(
        area,
        [this](rt::MouseEvent& e) {
            MyClickManager* m = main_ ? main_->myClickManager : nullptr;
            // The key tells which item was pressed; without a click manager the number is -1,
            // which conItem answers with null.
            onButtonNo = m ? m->getKey(e) : -1;
            onButtonFlg |= BTN_CON_TENPURA;
        },
        token());
    cm->setDownMeido(area, 0);
    cm->setKey(area, index);
}

void MiniGameMC::addConTenpura() {
    auto piece = rt::make<Tenpura>();
    // The level comes from one of the boxes, so there is a box to match each new belt piece.
    showFried(piece.get(),
              targetTenpuraLevelVec[static_cast<std::size_t>(MyUtil::xGetRandom(0, BOX_NUM - 1))]);
    addConItem(piece, piece->dummy, 0);
}

void MiniGameMC::addBomb() {
    auto bomb = rt::Library::get().createAs<MiniGameBomb>("MiniGameBomb");
    addConItem(bomb, bomb ? bomb->dummy : nullptr, BOMB_Y);
}

void MiniGameMC::conStep() {
    // Each new item, piece or bomb, raises the speed by one tenth up to the maximum, and the wait
    // for the next item is worked out again from that speed.
    if (++conTenpuraAddKeikaFrame >= conTenpuraAddMokuhyouFrame) {
        if (MyUtil::xGetRandom(1, 100) <= TENPURA_RATE)
            addConTenpura();
        else
            addBomb();
        conSpeedTenths_ = std::min(conSpeedTenths_ + 1, CON_SPEED_MAX_TENTHS);
        conSpeed = conSpeedTenths_ / 10.0;
        conTenpuraAddMokuhyouFrame = spawnInterval(conSpeedTenths_);
        conTenpuraAddKeikaFrame = 0;
    }
    if (rt::DisplayObject* surface = ClipHelpers::path(con, {"con"})) {
        surface->setX(surface->x() - conSpeed);
        // Adding the pattern width keeps the overshoot, so the surface does not jerk. If the
        // pattern were 100 wide, a step to -100.7 would continue at -0.7.
        if (surface->x() <= -CON_PATTERN) surface->setX(surface->x() + CON_PATTERN);
    }
    for (int i = 0; i < static_cast<int>(conTenpuraVec.size()); ++i) {
        rt::Clip* item = conItem(i);
        // Hidden items have already ended and flying ones move by their own path; moving them here
        // could end an item twice.
        if (!item || !item->visible() || inFlight(i)) continue;
        item->setX(item->x() - conSpeed);
        if (item->x() <= CON_END_X) conTenpuraEnd(i);
    }
}

// Shows the next hidden piece and adds one point. When none is left hidden the box closes, which
// also halts the belt until it is open again.
void MiniGameMC::boxIn(int b) {
    if (b < 0 || b >= BOX_NUM) return;
    auto& pieces = boxTenpuraVec[static_cast<std::size_t>(b)];
    auto hidden =
        std::find_if(pieces.begin(), pieces.end(), [](Tenpura* p) { return p && !p->visible(); });
    if (hidden != pieces.end()) (*hidden)->setVisible(true);
    const bool full =
        std::none_of(pieces.begin(), pieces.end(), [](Tenpura* p) { return p && !p->visible(); });
    if (full) {
        GameServices::playSE("se_miniGameArm");
        if (rt::Clip* c = box(b)) c->gotoAndPlay(BOX_CLOSE_FROM);
    }
    if (StatusManager* s = sm()) s->addMiniGameScore(1);
}

void MiniGameMC::deleteConTenpura(int index) {
    rt::Clip* item = conItem(index);
    if (!item) return;
    // The slot owns the item, so it is reset last: the steps before it still use the raw pointer.
    // The list keeps its length and the other indices stay valid.
    auto& slot = conTenpuraVec[static_cast<std::size_t>(index)];
    if (auto* piece = dynamic_cast<Tenpura*>(item))
        piece->_delete();
    else if (main_ && main_->myClickManager)
        main_->myClickManager->removeEventListenerAll(item);
    Tutility::_stopAllMovieClips(item);
    if (item->parent()) item->parent()->removeChild(item);
    slot.reset();
    gotoTargetPosFlg[static_cast<std::size_t>(index)] = false;
}

void MiniGameMC::okoru() {
    if (miniGameZadizozir) miniGameZadizozir->okoru();
}

// Bombs on the belt blow up too, while pieces are thrown to the nearer edge and end in the pile.
// One blast can therefore fill the pile and end the game.
void MiniGameMC::bakuhatsu() {
    if (miniGameZadizozir) miniGameZadizozir->bakuhatsu();
    if (!miniGameBakuhatsu) miniGameBakuhatsu = addSign("MiniGameBakuhatsu");
    for (int i = 0; i < static_cast<int>(conTenpuraVec.size()); ++i) {
        rt::Clip* item = conItem(i);
        if (!item || !item->visible()) continue;
        if (auto* bomb = dynamic_cast<MiniGameBomb*>(item)) {
            bomb->explode();
            continue;
        }
        setPos(i);
        gotoTargetPos(i);
    }
}

// The path rises from the item towards a corner straight above it and ends at the edge on that
// side. For a piece 60 from the left end, the corner is 60 up, the end 60 left and 60 up, and the
// direct distance 60 times the root of 2, about 84.9. The item must exist.
void MiniGameMC::setPos(int index) {
    const auto k = static_cast<std::size_t>(index);
    rt::Clip* item = conItem(index);
    const double x = item->x(), y = item->y();
    const bool left = x < CON_MIDDLE_X;
    const double d = left ? x - CON_END_X : CON_START_X - x;
    startPoint[k] = {x, y};
    chukeiPoint[k] = {x, y - d};
    endPoint[k] = {left ? CON_END_X : CON_START_X, y - d};
    disMax[k] = d * std::sqrt(2.0);
    dis[k] = disMax[k];
    gotoTargetPosFlg[k] = true;
}

void MiniGameMC::gotoTargetPos(int index) {
    const auto k = static_cast<std::size_t>(index);
    rt::Clip* item = conItem(index);
    if (!item) return;
    dis[k] = std::max(0.0, dis[k] * FLIGHT_KEEP);
    // A piece still at CON_START_X has no way to go, so its distance is 0. It skips the path
    // calculation and ends at once.
    if (dis[k] > 0) {
        const rt::Point p =
            ClipHelpers::flightPoint(startPoint[k], chukeiPoint[k], endPoint[k], dis[k], disMax[k]);
        item->setXY(p.x, p.y);
    }
    if (dis[k] >= 1) return;
    // Cleared before the end step, so the flight is not stepped again on the next frame.
    gotoTargetPosFlg[k] = false;
    conTenpuraEnd(index);
}

// Hides the item but leaves it in its slot. A bomb has no further effect; a piece writes its level
// into the first pile entry that is 0, which marks a free place.
void MiniGameMC::conTenpuraEnd(int index) {
    rt::Clip* item = conItem(index);
    if (!item) return;
    item->setVisible(false);
    auto* piece = dynamic_cast<Tenpura*>(item);
    if (!piece) return;
    auto free = std::find(tenpuraTamaruLevelVec.begin(), tenpuraTamaruLevelVec.end(), 0);
    if (free != tenpuraTamaruLevelVec.end()) {
        *free = piece->level;
        tenpuraTamaruUpdate();
        return;
    }
    // Several pieces can arrive after the pile is full, for instance from one blast; only the
    // first brings up the end sign and closes the boxes.
    if (miniGameEnd) return;
    GameServices::playSE("se_miniGameEnd");
    miniGameEnd = addSign("MiniGameEnd");
    for (int i = 0; i < BOX_NUM; ++i)
        if (rt::Clip* b = box(i)) b->gotoAndPlay(BOX_CLOSE_FROM);
}

int MiniGameMC::pileCount() const {
    return static_cast<int>(std::count_if(
        tenpuraTamaruLevelVec.begin(), tenpuraTamaruLevelVec.end(), [](int l) { return l > 0; }));
}

// Each pile entry shows four pieces, two on either side of a heap, and a heap takes three entries.
// Entry 4 gives heap 2 with tenpura2 and tenpura3 on both sides. Free entries are skipped, not
// hidden.
void MiniGameMC::tenpuraTamaruUpdate() {
    for (int k = 0; k < TENPURA_TAMARU_MAX; ++k) {
        const int level = tenpuraTamaruLevelVec[static_cast<std::size_t>(k)];
        if (level <= 0) continue;
        const std::string heap = "mc.tenpuraTamaru" + std::to_string(k / 3 + 1);
        for (const char* side : {"_1", "_2"})
            for (int n : {2 * (k % 3), 2 * (k % 3) + 1}) {
                Tenpura* p = partAs<Tenpura>(heap + side + ".tenpura" + std::to_string(n));
                showFried(p, level);
                if (p) p->setVisible(true);
            }
    }
}

// The caller must keep the returned pointer, because play_loop follows the sign's frames through
// it. An unknown symbol gives null.
std::shared_ptr<rt::Clip> MiniGameMC::addSign(const std::string& symbol) {
    auto sign = rt::Library::get().createAs<rt::Clip>(symbol);
    if (!sign) return nullptr;
    ClipHelpers::untouchable(sign.get());
    addChild(sign);
    sign->gotoAndPlay(3);
    return sign;
}

// Takes the pointer by reference so that the member itself becomes null; other methods test it to
// see whether a sign is up.
void MiniGameMC::releaseSign(std::shared_ptr<rt::Clip>& sign) {
    if (!sign) return;
    Tutility::_stopAllMovieClips(sign.get());
    sign->setVisible(false);
    if (sign->parent()) sign->parent()->removeChild(sign.get());
    sign.reset();
}

void MiniGameMC::_delete() {
    if (isDeleted()) return;
    // Items go before the base class is torn down, while main_ still leads to the click manager
    // that removes the bombs' listeners.
    for (int i = 0; i < static_cast<int>(conTenpuraVec.size()); ++i) deleteConTenpura(i);
    conTenpuraVec.clear();
    releaseSign(miniGameStart);
    releaseSign(miniGameEnd);
    releaseSign(miniGameBakuhatsu);
    boxTenpuraVec = {};
    con = nullptr;
    miniGameZadizozir = nullptr;
    StagedClip::_delete();
}
