/*
 * Builds the game scene around state that outlives it, then drives it once per frame. Touch
 * handlers only record bits, a piece key and a stage point; play_loop hands these to inputPhase,
 * clears them there, and runs the other phases in a fixed order. The pieces, labels and timers
 * live in the StatusManager, so the constructor adopts them and _delete takes them off the display
 * without destroying them. Construction has to finish before _start, since the scene's own touch
 * targets need an owned scene. Most entry points return early when the game services or the state
 * are absent.
 */
#include "scene/MainScene.h"

#include "ads/AdManager.h"
#include "clips/BoostTenkasuAnimation.h"
#include "clips/DummyMC.h"
#include "clips/ExpMC.h"
#include "clips/Gacha.h"
#include "clips/JissekiMC.h"
#include "clips/JissekiNoticeMC.h"
#include "clips/KisekaeItem.h"
#include "clips/LevelHyouji.h"
#include "clips/MiniGameMC.h"
#include "clips/MiniGameParts.h"
#include "clips/MissionAmiMC.h"
#include "clips/MissionComboMC.h"
#include "clips/MissionNoneMC.h"
#include "clips/MissionSetCompleteUFO.h"
#include "clips/MissionSushiMC.h"
#include "clips/MissionTeisyokuMC.h"
#include "clips/MissionTendonMC.h"
#include "clips/MissionZadizozirMC.h"
#include "clips/Tenpura.h"
#include "clips/UseAgeZanmai.h"
#include "clips/UseOil.h"
#include "clips/UseVadAde.h"
#include "clips/Zadizozir.h"
#include "runtime/library/Library.h"
#include "scene/ComboFukidashi.h"
#include "screens/ItemPop.h"
#include "screens/ItemUseKakuninPop.h"
#include "screens/KisekaePop.h"
#include "screens/KonaKaifukuPop.h"
#include "screens/MenuPop.h"
#include "screens/ReshipiPop.h"
#include "screens/ZukanPop.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/SceneClass.h"
#include "ui/Tutility.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MainScene";

}  // namespace

// These bindings have to exist before the layout is built: linkLayout asks for children by class,
// such as Tenpura or Gacha, and relies on the library having made them as that class.
void MainScene::bindSymbols() {
    Tenpura::bindSymbol();
    LevelHyouji::bindSymbol();
    ExpMC::bindSymbol();
    DummyMC::bindSymbol();
    ComboFukidashi::bindSymbol();
    JissekiMC::bindSymbol();
    JissekiNoticeMC::bindSymbol();
    KisekaeItem::bindSymbol();
    MissionSetCompleteUFO::bindSymbol();
    // The set-complete clips carry copies of the boards in their art.
    rt::Library& lib = rt::Library::get();
    lib.bind<MissionNoneMC>("MissionNoneMC");
    lib.bind<MissionSushiMC>("MissionSushiMC");
    lib.bind<MissionTendonMC>("MissionTendonMC");
    lib.bind<MissionTeisyokuMC>("MissionTeisyokuMC");
    lib.bind<MissionAmiMC>("MissionAmiMC");
    lib.bind<MissionZadizozirMC>("MissionZadizozirMC");
    lib.bind<MissionComboMC>("MissionComboMC");
    Zadizozir::bindSymbol();
    Gacha::bindSymbol();
    lib.bind<MiniGameZadizozir>("MiniGameZadizozir");
    lib.bind<MiniGameBomb>("MiniGameBomb");
}

// The numbered steps depend on their order: layout links come first because the later steps move,
// fill or hide those children, and state is restored before the HUD steps read it.
MainScene::MainScene() : SceneClip("MainScene"), popups_(*this, *this) {
    setName(SCENE_NAME);
    // 1. The links; the scene itself takes no touches, only its children.
    main_ = GameServices::running();
    sm_ = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    setMouseEnabled(false);
    linkLayout();
    popups_.setMarker(layerPopDummy);
    if (!main_) popups_.stopOpening();
    // The links are made by now, so the layout can show; everything below reads the state and
    // would dereference null.
    if (!main_ || !sm_) {
        Log::logError(kLogName, "no game state; the scene shows its layout only");
        return;
    }
    popups_.setOpenRule<HouchiBonusPop>([this] { houchiBonusOpenRule(); });
    // 2. Idle and resume interstitials on.
    setInterstitials(true);
    // 3. Screen offsets.
    saUe = -main_->pro->getStdY();
    // getStdY is the negative of the margin above the stage. With -40, saUe and saShita are both
    // 40: the header moves up 40 and the footer down 40, to the edges of a taller display.
    saShita = saUe;
    if (header) header->setY(header->y() - saUe);
    if (footer) footer->setY(footer->y() + saShita);
    // 4. Music.
    sm_->bgmUpdate();
    // 5. Touches.
    registerTouches();
    // 6. The held copy and the label switch.
    if (tenpuraTemp) tenpuraTemp->setVisible(false);
    if (levelHyoujiButton) levelHyoujiButton->gotoAndStop(sm_->tenpuraLevelHyoujiFlg > 0 ? 2 : 1);
    // 7. A never-finished opening left part-way starts again from a new game.
    const bool titleFlg = main_->pro->getTitleSceneToMainScene() == 1;
    // The data is wiped only if the opening was never completed. With its done bit already set the
    // player's progress stays, and just the step counters return to 0.
    if (titleFlg && sm_->tutorialOpeningEvent > 0) {
        if (!(sm_->tutorialFlg & StatusManager::TUTORIAL_OPENING)) sm_->dataInit();
        sm_->tutorialOpeningEvent = 0;
        sm_->tutorialOpeningEventKeikaFrame = 0;
    }
    // 8-10. Pot, stock ring, merge places.
    adoptPot();
    adoptStockRing();
    adoptMergePlaces();
    // 11. A tenkasu boost still waiting for its piece comes back; _start starts it.
    if (sm_->boostTenkasuFlg > 0 && !boostTenkasuAnimation) {
        boostTenkasuAnimation = rt::make<BoostTenkasuAnimation>();
        insertBelow(boostTenkasuAnimation, layerPopDummy);
    }
    // 12. A VadAde ticket that was running starts again from its opening; its counts start
    // again with it.
    if (sm_->vadAdeTicketTime > 0 && !useVadAde) {
        // Both scores are cleared before the clip starts, so nothing from the interrupted run is
        // counted in the new one.
        sm_->vadAdeTicketHassyaScore = sm_->vadAdeTicketMergeScore = 0;
        useVadAde = rt::make<UseVadAde>();
        insertBelow(useVadAde, layerBoostEnsyutsuDummy);
        useVadAde->_start(this);
    }
    // 13. The mission's board and sign; the auto-merge place stays hidden.
    missionReset();
    missionKanbanUpdate();
    if (autoMergePlace) autoMergePlace->setVisible(false);
    // 14. HUD.
    rankUpdate();
    nabeCapacityFukidashiUpdate();
    tenpuraStockUpdate();
    headerUpdate();
    buttonUpdate();
    // 15. Every build counts one second.
    timeUpdate();
    // 16. Entered from the title: idle money, and interrupted scripts marked finished.
    if (titleFlg) {
        // Lets the first interstitial of this session pass showInterNow without waiting for the
        // usual interval.
        sm_->interSyokaiFlg = true;
        sm_->houchiBonusMoney();
        // The loop begins after OPENING, which step 7 has dealt with. A counter above 0 means the
        // script was cut off part-way; its done bit keeps it from resuming in the middle.
        for (int id = TutorialScripts::OPENING + 1; id < TutorialScripts::COUNT; ++id) {
            TutorialScripts::Counters c = TutorialScripts::counters(*sm_, id);
            if (c.event <= 0) continue;
            sm_->tutorialFlg |= c.bit;
            c.event = 0;
            c.keikaFrame = 0;
        }
    }
    // 17. The timers' catch-up.
    sm_->houchiBonusOther();
    // 18. A VadAde ticket that was running starts again with its full time.
    if (useVadAde) sm_->vadAdeTicketTime = StatusManager::VADADE_TICKET_TIME_MAX;
    // 19. Markers and display-only parts take no touches.
    for (rt::DisplayObject* m :
         {layerEnsyutsuDummy, layerPopDummy, layerNoticeDummy, layerMiniGameDummy,
          layerBoostEnsyutsuDummy, layerExpMCsDummy, layerTenpuraLevelHyoujiDummy,
          layerMissionUeDummy, layerTenpuraDummy, layerMissionShitaDummy}) {
        // A marker missing from the layout is skipped. The others are hidden but stay in the
        // display list, because insertBelow needs their index.
        if (!m) continue;
        m->setVisible(false);
        ClipHelpers::untouchable(m);
    }
    for (rt::DisplayObject* o : std::initializer_list<rt::DisplayObject*>{
             nabe, nabeCapacityFukidashi, tenpuraStockMeter, gomiKanban})
        ClipHelpers::untouchable(o);
}

MainScene::~MainScene() = default;

// These are plain pointers to children owned by the display list. A child absent from the layout
// leaves its pointer null, which is why users test them before use.
void MainScene::linkLayout() {
    header = child<rt::Clip>("header");
    footer = child<rt::Clip>("footer");
    nabe = child<rt::Clip>("nabe");
    dish = child<rt::Clip>("dish");
    nabeCapacityFukidashi = child<rt::Clip>("nabeCapacityFukidashi");
    tenpuraStockMeter = child<rt::Clip>("tenpuraStockMeter");
    gomiKanban = child<rt::Clip>("gomiKanban");
    levelHyoujiButton = child<rt::Clip>("levelHyoujiButton");
    reshipiButton = child<rt::Clip>("reshipiButton");
    tenpuraStockKaifukuButton = child<rt::Clip>("tenpuraStockKaifukuButton");
    missionKanban = child<rt::Clip>("missionKanban");
    zukanButton = child<rt::Clip>("zukanButton");
    kisekaeButton = child<rt::Clip>("kisekaeButton");
    itemButton = child<rt::Clip>("itemButton");
    tenpuraTemp = child<Tenpura>("tenpuraTemp");
    autoMergePlace = child<Tenpura>("autoMergePlace");
    comboFukidashi = child<ComboFukidashi>("comboFukidashi");
    zadizozir = child<Zadizozir>("zadizozir");
    gacha = child<Gacha>("gacha");
    layerEnsyutsuDummy = getChildByName("layerEnsyutsuDummy");
    layerPopDummy = getChildByName("layerPopDummy");
    layerNoticeDummy = getChildByName("layerNoticeDummy");
    layerMiniGameDummy = getChildByName("layerMiniGameDummy");
    layerBoostEnsyutsuDummy = getChildByName("layerBoostEnsyutsuDummy");
    layerExpMCsDummy = getChildByName("layerExpMCsDummy");
    layerTenpuraLevelHyoujiDummy = getChildByName("layerTenpuraLevelHyoujiDummy");
    layerMissionUeDummy = getChildByName("layerMissionUeDummy");
    layerTenpuraDummy = getChildByName("layerTenpuraDummy");
    layerMissionShitaDummy = getChildByName("layerMissionShitaDummy");
}

// Needs main_ set, so the constructor calls it only after its early return. Piece and merge-place
// presses are absent from the table; registerPieceTouch sets those bits.
void MainScene::registerTouches() {
    MyClickManager* cm = main_->myClickManager;
    if (!cm) return;
    struct Button {
        rt::DisplayObject* target;
        int bit;
    };
    // Two areas may share a bit: the recipe button and the bubble on it both report BTN_RESHIPI
    // and so open the same popup.
    const Button buttons[] = {
        {ClipHelpers::path(dish, {"dummy"}), BTN_TENPURA_STOCK},
        {ClipHelpers::path(levelHyoujiButton, {"dummy"}), BTN_LEVEL_HYOUJI},
        {ClipHelpers::path(reshipiButton, {"mc", "dummy"}), BTN_RESHIPI},
        {ClipHelpers::path(reshipiButton, {"mc", "nextTenpuraFukidashi", "mc", "dummy"}),
         BTN_RESHIPI},
        {ClipHelpers::path(tenpuraStockKaifukuButton, {"mc", "dummy"}), BTN_TENPURA_STOCK_KAIFUKU},
        {ClipHelpers::path(header, {"jishaWallButton", "dummy"}), BTN_JISHA_WALL},
        {ClipHelpers::path(header, {"menuButton", "dummy"}), BTN_MENU},
        {ClipHelpers::path(missionKanban, {"dummy"}), BTN_MISSION_KANBAN},
        {ClipHelpers::path(zukanButton, {"mc", "dummy"}), BTN_ZUKAN},
        {ClipHelpers::path(kisekaeButton, {"dummy"}), BTN_KISEKAE},
        {ClipHelpers::path(itemButton, {"mc", "dummy"}), BTN_ITEM},
        {ClipHelpers::path(itemButton, {"mc", "miniGameTicketButton", "dummy"}),
         BTN_MINI_GAME_TICKET},
    };
    for (const Button& b : buttons) {
        // A missing hit area costs that one button and a warning; the remaining buttons are still
        // registered.
        if (!b.target) {
            Log::logWarning(kLogName, "a button of bit " + std::to_string(b.bit) +
                                          " has no hit area in the layout");
            continue;
        }
        // Copied so that the handler holds its own value; the table is local and gone by the time
        // a touch arrives.
        const int bit = b.bit;
        cm->addEventListener(
            b.target, [this, bit](rt::MouseEvent&) { onButtonFlg |= bit; }, token());
        cm->setDownMeido(b.target, 0);
    }
}

void MainScene::insertBelow(const std::shared_ptr<rt::DisplayObject>& o,
                            rt::DisplayObject* marker) {
    if (!o) return;
    // Inserting at the marker's own index pushes the marker up by one. With the marker at 7, the
    // first clip takes 7 and the next takes 8, so later clips lie above earlier ones yet below the
    // marker. Without a marker the clip goes on top of everything.
    const int at = marker ? getChildIndex(marker) : -1;
    if (at >= 0)
        addChildAt(o, at);
    else
        addChild(o);
}

// The key tells the two kinds apart: 100 and up are merge places, lower ones pot slots. Key 3
// raises BTN_TENPURA_DOWN, key 101 raises BTN_TENPURA_MERGE_PLACE_DOWN. There is one onButtonNo,
// so of two presses in a frame the later one's key remains.
void MainScene::registerPieceTouch(Tenpura& piece, int key) {
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    if (!cm || !piece.dummy) return;
    const bool mergePlace = key >= 100;
    cm->addEventListenerDown(
        piece.dummy,
        [this, mergePlace](rt::MouseEvent& e) {
            // Looked up again at the time of the touch, because _delete sets main_ to null.
            MyClickManager* m = main_ ? main_->myClickManager : nullptr;
            onButtonNo = m ? m->getKey(e) : 0;
            onButtonFlg |= mergePlace ? BTN_TENPURA_MERGE_PLACE_DOWN : BTN_TENPURA_DOWN;
        },
        token());
    cm->setDownMeido(piece.dummy, 0);
    cm->setKey(piece.dummy, key);
}

// The four kinds of event share one point, so when several arrive within a frame the step sees all
// their bits but only the last position.
void MainScene::registerSceneTouches() {
    MyClickManager* cm = main_ ? main_->myClickManager : nullptr;
    if (!cm) return;
    // Each notes the stage point and its bit.
    auto noting = [this](int bit) {
        return [this, bit](rt::MouseEvent& e) {
            onButtonPoint = {e.stageX(), e.stageY()};
            onButtonFlg |= bit;
        };
    };
    cm->addEventListenerDownUp(this, noting(BTN_DOWN), noting(BTN_UP), token());
    cm->addEventListenerMove(this, noting(BTN_MOVE), token());
    cm->addEventListenerOut(this, noting(BTN_OUT), token());
    cm->setDownMeido(this, 0);
}

void MainScene::_start() {
    SceneClip::_start();
    // The scene's own targets need the scene to be owned, which it is only once built.
    registerSceneTouches();
    // A tenkasu boost restored by the constructor starts now.
    if (boostTenkasuAnimation && boostTenkasuAnimation->stat == 0)
        boostTenkasuAnimation->_start(this);
    if (main_ && main_->adManager) main_->adManager->showFooter();
}

void MainScene::_remove() {
    SceneClip::_remove();
}

// main_ doubles as the "still alive" mark: it is set to null at the end, so a second call returns
// at once, as does play_loop afterwards.
void MainScene::_delete() {
    if (!main_) return;
    // Comes before the teardown so that no popup can open into a scene that is being taken apart.
    popups_.stopOpening();
    SceneClip::_delete();
    // The pot's pieces belong to the game state and are adopted by the next build.
    for (auto& p : sm_ ? sm_->tenpuraVec : StatusManager::Refs<Tenpura, 25>{})
        if (p && p->parent() == this) removeChild(p.get());
    // The level labels are shared with the state in the same way as the pieces, and are likewise
    // only detached. The parent test leaves alone those that now hang elsewhere.
    if (sm_)
        for (auto& l : sm_->tenpuraLevelHyoujiVec)
            if (l && l->parent() == this) removeChild(l.get());
    main_ = nullptr;
}

// The save comes last so that it includes whatever the two interruption steps write to the state.
void MainScene::_chudan() {
    if (!sm_) return;
    sm_->chudan_money();
    sm_->chudan_other();
    sm_->dataSave();
}

// The counterpart of _chudan on return. The second call gets false while a reward-boost sequence
// or its use popup is up, and true otherwise.
void MainScene::_active() {
    if (!sm_) return;
    sm_->houchiBonusMoney();
    sm_->houchiBonusOther(!gohoubiKakuninEnsyutsu && !popups_.has<GohoubiUsePop>());
}

// The phase order is part of the rules. Input runs first, so a popup opened by a tap is already
// there for popupPhase in the same frame, and the tutorial runs last, after the others have acted.
void MainScene::play_loop(rt::Event&) {
    if (!main_ || !sm_) return;
    comboReset();
    // Taken once at the start of the frame from the done bits: a script counts as running until
    // its bit is set.
    for (int id = 0; id < TutorialScripts::COUNT; ++id)
        tutorialRunning_[id] = !(sm_->tutorialFlg & TutorialScripts::bit(id));
    // Counts frames up to one second: at 30 fps the 30th call runs timeUpdate and starts again
    // from 0.
    if (++keikaFrame >= main_->fps) {
        timeUpdate();
        keikaFrame = 0;
    }
    inputPhase();
    popupPhase();
    sequencePhase();
    boostPhase();
    autoMergePhase();
    potPhase();
    recordPhase();
    stockRingPhase();
    potMovePhase();
    mergePlacePhase();
    expMCPhase();
    jissekiNoticePhase();
    zadizozirPhase();
    missionPhase();
    gachaPhase();
    useItemPhase();
    miniGamePhase();
    tutorialPhase();
}

// A combo lasts as long as any piece in the pot or on a merge place is busy. One piece that is not
// Idle keeps the counts; they are cleared only when all are at rest. Running before inputPhase, it
// cannot wipe a count begun by this frame's input.
void MainScene::comboReset() {
    for (auto& p : sm_->tenpuraVec)
        if (p && p->getStateFlg() != PieceState::Idle) return;
    for (auto& p : sm_->tenpuraMergePlaceVec)
        if (p && p->getStateFlg() != PieceState::Idle) return;
    sm_->comboCountVec.clear();
}

// Catch, drag and release are tested in that order, so a press and a lift that fall within one
// frame still pass through all three steps.
void MainScene::inputPhase() {
    const int flg = onButtonFlg;
    if ((flg & BTN_TENPURA_DOWN) && !catchFlg) catchTenpura();
    if (flg & (BTN_DOWN | BTN_MOVE)) dragTenpura();
    if (flg & (BTN_UP | BTN_OUT)) releaseTenpura();
    // Only the lowest button bit is served per frame. If recipe (128) and menu (2048) arrive
    // together, the recipe opens and the menu tap is dropped. Bit 32 is passed over because the
    // catch above handled it.
    for (int bit = BTN_TENPURA_STOCK; bit <= BTN_MINI_GAME_TICKET; bit <<= 1) {
        if (bit == BTN_TENPURA_DOWN || !(flg & bit)) continue;
        buttonPhase(bit);
        break;
    }
    // Clears everything, including bits that were not served, so no tap is carried over to a later
    // frame.
    onButtonFlg = 0;
}

void MainScene::buttonPhase(int bit) {
    switch (bit) {
        case BTN_TENPURA_STOCK: {
            // Nothing is fired while the slot spins or an auto-merge runs; an empty stock or a
            // busy radish also ends the tap without a sound.
            const bool hassyaOK = !isGachaStart() && autoMergeEvent <= 0;
            if (!hassyaOK || sm_->tenpuraStock <= 0 || !isZadizozirIdle()) return;
            if (getTenpuraNum() < StatusManager::TENPURA_MAX) {
                tenpuraStockAddTenpura();
            } else {
                // A full pot answers with a sound and the capacity bubble; the stock is not
                // touched.
                GameServices::playSE("se_nabeFull");
                if (nabeCapacityFukidashi) nabeCapacityFukidashi->gotoAndPlay(2);
            }
            return;
        }
        case BTN_LEVEL_HYOUJI:
            GameServices::playSE("se_button");
            sm_->tenpuraLevelHyoujiFlg = sm_->tenpuraLevelHyoujiFlg > 0 ? 0 : 1;
            if (levelHyoujiButton)
                levelHyoujiButton->gotoAndStop(sm_->tenpuraLevelHyoujiFlg > 0 ? 2 : 1);
            return;
        case BTN_RESHIPI:
            GameServices::playSE("se_button");
            popups_.open<ReshipiPop>();
            return;
        case BTN_TENPURA_STOCK_KAIFUKU:
            GameServices::playSE("se_button");
            popups_.open<KonaKaifukuPop>();
            return;
        case BTN_TENPURA_MERGE_PLACE_DOWN:
            // Reached after this frame's drag and release tests, unlike a pot piece, which is
            // caught before them. catchFlg prevents taking a second piece while one is held.
            if (!catchFlg) catchMergePlace();
            return;
        case BTN_ZUKAN:
            GameServices::playSE("se_button");
            popups_.open<ZukanPop>();
            return;
        case BTN_KISEKAE:
            GameServices::playSE("se_button");
            popups_.open<KisekaePop>();
            return;
        case BTN_JISHA_WALL:
            GameServices::playSE("se_button");
            if (main_->adManager) main_->adManager->showJishaWall();
            return;
        case BTN_MENU:
            GameServices::playSE("se_button");
            popups_.open<MenuPop>();
            return;
        case BTN_MISSION_KANBAN:
            // No button sound here, unlike the neighbouring cases; the tap is left wholly to
            // onMissionKanban.
            onMissionKanban();
            return;
        case BTN_ITEM:
            GameServices::playSE("se_button");
            popups_.open<ItemPop>();
            return;
        case BTN_MINI_GAME_TICKET:
            GameServices::playSE("se_button");
            // Skips the item list and goes straight to the confirmation for the mini game ticket.
            popups_.open<ItemUseKakuninPop>(StatusManager::ITEM_TYPE_MINI_GAME_TICKET);
            return;
        default:
            // The popups these buttons open come with their own screens; until then their
            // bits are taken and ignored.
            return;
    }
}

// Adds to the end of the queue and never starts the strip itself; jissekiNoticePhase does that
// when the strip reaches the front. Several records reached at once are therefore shown one after
// another.
void MainScene::jissekiNoticeStart(int jissekiNo) {
    if (!main_) return;
    auto strip = rt::Library::get().createAs<JissekiNoticeMC>("JissekiNoticeMC");
    if (!strip) return;
    strip->jissekiNo = jissekiNo;
    jissekiNoticeMCVec.push_back(strip);
    insertBelow(strip, layerNoticeDummy);
    // Follows the header's upward shift: with saUe at 40 the strip stands at y 115 instead of 155.
    strip->setXY(-51, 155 - saUe);
    if (JissekiMC* badge = strip->jissekiMC(); badge && main_->bitmapDataMaster)
        badge->changeBitmapData(main_->bitmapDataMaster->getJissekiA(jissekiNo));
}

void MainScene::jissekiNoticePhase() {
    // Only the oldest strip plays; the others wait at frame 1, where they show nothing.
    if (jissekiNoticeMCVec.empty()) return;
    // This copy keeps the strip alive after it is erased from the queue below, where it is still
    // stopped, deleted and removed from its parent.
    std::shared_ptr<JissekiNoticeMC> strip = jissekiNoticeMCVec.front();
    if (strip->currentFrame() == 1) {
        GameServices::playSE("se_jissekiNotice");
        strip->gotoAndPlay(2);
        return;
    }
    // Still playing; the strip leaves the queue only on its last frame, and the next one starts on
    // the following step.
    if (strip->currentFrame() < strip->totalFrames()) return;
    jissekiNoticeMCVec.erase(jissekiNoticeMCVec.begin());
    Tutility::_stopAllMovieClips(strip.get());
    strip->setVisible(false);
    strip->_delete();
    if (strip->parent()) strip->parent()->removeChild(strip.get());
}

// The interval is waived while interSyokaiFlg is set, but the level and ticket conditions still
// hold. A refused call leaves the flag set: asked at top level 7 nothing happens, and the first
// call at level 8 passes whatever the interval.
void MainScene::showInterNow(const std::string& eventName) {
    if (!main_ || !sm_ || !main_->adManager || !main_->sceneController) return;
    const bool spaced = sm_->interSyokaiFlg ||
                        main_->adManager->getLastInterSec() >= StatusManager::DOUGA_INTER_INTERVAL;
    if (!spaced || sm_->tenpuraMaxLevel < 8 || sm_->vadAdeTicketTime > 0) return;
    main_->sceneController->showInterNow(eventName);
    // The waiver is used up only once an interstitial has been asked for. The count feeds the log
    // scene's number of interstitials and its estimate.
    sm_->interSyokaiFlg = false;
    ++sm_->logInterNum;
}
