#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clips/MissionBoard.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"
#include "scene/SceneClip.h"
#include "screens/IFPopupScene.h"
#include "screens/PopupHost.h"
#include "state/IFJissekiNotice.h"
#include "state/TutorialScripts.h"

class GameServices;
class StatusManager;
class Tenpura;
class LevelHyouji;
class ExpMC;
class ComboFukidashi;
class StagedClip;
class JissekiNoticeMC;
class Popup;
class Gacha;
class MiniGameMC;
class UseAgeZanmai;
class UseOil;
class UseVadAde;
class Zadizozir;
class RankUpKanryouEnsyutsu;
class MissionClearEnsyutsu;
class NewTenpuraEnsyutsu;
class CompleteEnsyutsu;
class VadAdeTicketScoreEnsyutsu;
class GohoubiKakuninEnsyutsu;
class MiniGameResultEnsyutsu;
class MissionSetCompleteMC;
class MissionSushiSetCompleteMC;
class MissionTendonSetCompleteMC;
class MissionTeisyokuSetCompleteMC;
class MissionAmiSetCompleteMC;
class MissionHata;
class BoostKonaAnimation;
class BoostTenkasuAnimation;
class BoostTicketAnimation;
class TenpuraAutoMergeMC;
class TutorialMessage;
class TutorialSelectButtonMC;
class TutorialYubi1;
class TutorialYubi2;
class TutorialYubi3;
class WhiteOut;
struct RewardRequest;

// The game: the frying pot, the stock ring on the dish, the merge places and the HUD. One frame
// step runs everything in a fixed order; touch handlers only set bits that the step reads.
class MainScene : public SceneClip, public IFJissekiNotice, public IFPopupScene {
  public:
    static inline const std::string SCENE_NAME = "MainScene";

    static constexpr double RADIAN_TO_DEGREE = 180 / M_PI;
    static constexpr int TENPURA_PLACE_CIRCLE_CENTER_X = 320;
    static constexpr int TENPURA_PLACE_CIRCLE_CENTER_Y = 554;
    static constexpr int TENPURA_PLACE_CIRCLE_IN_R = 140;
    static constexpr int TENPURA_PLACE_CIRCLE_OUT_R = 250;
    // The result of addTenpura when every pot slot is taken; never a slot number.
    static constexpr int NO_SLOT = -1;

    // Touch bits of onButtonFlg.
    static constexpr int BTN_DOWN = 1;
    static constexpr int BTN_UP = 2;
    static constexpr int BTN_MOVE = 4;
    static constexpr int BTN_OUT = 8;
    static constexpr int BTN_TENPURA_STOCK = 16;
    static constexpr int BTN_TENPURA_DOWN = 32;
    static constexpr int BTN_LEVEL_HYOUJI = 64;
    static constexpr int BTN_RESHIPI = 128;
    static constexpr int BTN_TENPURA_STOCK_KAIFUKU = 256;
    static constexpr int BTN_TENPURA_MERGE_PLACE_DOWN = 512;
    static constexpr int BTN_JISHA_WALL = 1024;
    static constexpr int BTN_MENU = 2048;
    static constexpr int BTN_MISSION_KANBAN = 4096;
    static constexpr int BTN_ZUKAN = 8192;
    static constexpr int BTN_KISEKAE = 16384;
    static constexpr int BTN_ITEM = 32768;
    static constexpr int BTN_MINI_GAME_TICKET = 65536;

    // Binds the scene's clip classes to their library symbols, so layouts build them.
    static void bindSymbols();

    MainScene();
    ~MainScene() override;

    void _start() override;
    void play_loop(rt::Event& e) override;
    void _remove() override;
    void _delete() override;
    void _chudan() override;
    void _active() override;

    // Queues the notice strip of a reached achievement record (1 to 80).
    void jissekiNoticeStart(int jissekiNo) override;
    // Asks for an interstitial after a sequence, when the spacing and the progress allow it.
    void showInterNow(const std::string& eventName) override;

    // Firing and the stock ring.
    void tenpuraStockAddTenpura();
    // Puts a new piece of `level` into the first free pot slot: launched from the ring (no
    // point), placed at `point`, or placed and scattered. The slot, or NO_SLOT.
    int addTenpura(int level, const rt::Point* point = nullptr, bool randomEndPointFlg = false);
    int addTenpuraStockNext(int level = 0);
    int getAddTenpuraStockNextLevel(int level);
    int getAddTenpuraStockNextIndex();
    void tenpuraStockNextReload();
    void tenpuraStockUpdate() override;
    int getTenpuraNum() const override;

    // Pot geometry.
    rt::Point getTenpuraPutPoint() const;
    static int isTenpuraPutPointState(rt::Point p);
    // Whether two stage points lie within factor x the piece hit box of each other, on whole
    // pixel differences and strict bounds.
    static bool hitBox(rt::Point a, rt::Point b, double factor);
    bool tenpuraCollision(const rt::DisplayObject* a, const rt::DisplayObject* b) const;
    bool tenpuraRensaCollision(const rt::DisplayObject* a, const rt::DisplayObject* b) const;
    bool zadizozirCollision(const rt::DisplayObject* piece) const;
    bool boostTenkasuCollision(const rt::DisplayObject* piece) const;
    void tenpuraLayerChange();

    // The level a stock piece gets for a draw r (1 to 100) from the recipe range top T.
    static int stockLevelFor(int r, int topLevel, int minLevel, bool ticketBoost);
    // Seconds of income a combo of `count` pays.
    static int comboBonusSeconds(int count);

    // HUD.
    void rankUpdate();
    void headerUpdate();
    // The VadAde clock: seconds left, the last three in red with their sounds.
    void vadAdeClockUpdate();
    void footerUpdate();
    void buttonUpdate() override;
    void nabeCapacityFukidashiUpdate();
    void setLevelHyouji(const Tenpura& piece, LevelHyouji& label) const;
    void setLevelHyoujiLevel(int level, LevelHyouji& label) const;

    // Layout children.
    rt::Clip* header = nullptr;
    rt::Clip* footer = nullptr;
    rt::Clip* nabe = nullptr;
    rt::Clip* dish = nullptr;
    rt::Clip* nabeCapacityFukidashi = nullptr;
    rt::Clip* tenpuraStockMeter = nullptr;
    rt::Clip* gomiKanban = nullptr;
    rt::Clip* levelHyoujiButton = nullptr;
    rt::Clip* reshipiButton = nullptr;
    rt::Clip* tenpuraStockKaifukuButton = nullptr;
    rt::Clip* missionKanban = nullptr;
    rt::Clip* zukanButton = nullptr;
    rt::Clip* kisekaeButton = nullptr;
    rt::Clip* itemButton = nullptr;
    Tenpura* tenpuraTemp = nullptr;
    Tenpura* autoMergePlace = nullptr;
    ComboFukidashi* comboFukidashi = nullptr;
    Zadizozir* zadizozir = nullptr;
    Gacha* gacha = nullptr;
    rt::DisplayObject* layerEnsyutsuDummy = nullptr;
    rt::DisplayObject* layerPopDummy = nullptr;
    rt::DisplayObject* layerNoticeDummy = nullptr;
    rt::DisplayObject* layerMiniGameDummy = nullptr;
    rt::DisplayObject* layerBoostEnsyutsuDummy = nullptr;
    rt::DisplayObject* layerExpMCsDummy = nullptr;
    rt::DisplayObject* layerTenpuraLevelHyoujiDummy = nullptr;
    rt::DisplayObject* layerMissionUeDummy = nullptr;
    rt::DisplayObject* layerTenpuraDummy = nullptr;
    rt::DisplayObject* layerMissionShitaDummy = nullptr;

    // Scene state.
    int keikaFrame = 0;
    int onButtonFlg = 0;
    int onButtonNo = 0;
    rt::Point onButtonPoint;
    bool catchFlg = false;
    double saUe = 0;
    double saShita = 0;
    int autoMergeEvent = 0;
    int autoMergeEventKeikaFrame = 0;
    int addTenpuraStockNextIndex = 0;
    int useTenpuraStockNextIndex = 0;
    int reshipiTenpuraMinLevel = 1;
    int reshipiTenpuraMaxLevel = 1;
    bool missionCompleteFlg = false;
    int newTenpuraKeikaFrame = 0;
    std::vector<int> newTenpuraEnsyutsuOpenFlg;
    // A flying experience orb and its flight. A finished orb stays in the list, hidden, until
    // the scene is left.
    struct ExpOrb {
        std::shared_ptr<ExpMC> mc;
        int stateFlg = 1;        // 1 flying, 2 fading out, 0 done
        double moveSpeed = 0.1;  // pixels per frame, growing as it flies
        rt::Point startPoint;
        rt::Point endPoint;
        rt::Point chukeiPoint;  // the midpoint
        double dis = 0;         // still to fly
        double disMax = 0;      // the whole flight
    };
    std::vector<ExpOrb> expMCVec;
    std::vector<std::shared_ptr<JissekiNoticeMC>> jissekiNoticeMCVec;

    // The popups, one of each kind, in the order the frame step serves them.
    PopupHost& popups() override { return popups_; }
    const PopupHost& popups() const { return popups_; }

    // Result and celebration sequences, in the order the frame step serves them.
    std::shared_ptr<RankUpKanryouEnsyutsu> rankUpKanryouEnsyutsu;
    std::shared_ptr<MissionClearEnsyutsu> missionClearEnsyutsu;
    std::shared_ptr<NewTenpuraEnsyutsu> newTenpuraEnsyutsu;
    std::shared_ptr<CompleteEnsyutsu> completeEnsyutsu;
    std::shared_ptr<VadAdeTicketScoreEnsyutsu> vadAdeTicketScoreEnsyutsu;
    std::shared_ptr<GohoubiKakuninEnsyutsu> gohoubiKakuninEnsyutsu;
    std::shared_ptr<MiniGameResultEnsyutsu> miniGameResultEnsyutsu;

    // Clips that come with their own parts of the game; the rules that test their presence
    // read these fields.
    std::shared_ptr<UseVadAde> useVadAde;
    std::shared_ptr<UseAgeZanmai> useAgeZanmai;
    std::shared_ptr<UseOil> useOil;
    std::shared_ptr<MiniGameMC> miniGameMC;

    // The reward boosts and the auto-merge light.
    std::shared_ptr<BoostKonaAnimation> boostKonaAnimation;
    std::shared_ptr<BoostTenkasuAnimation> boostTenkasuAnimation;
    std::shared_ptr<BoostTicketAnimation> boostTicketAnimation;
    std::shared_ptr<TenpuraAutoMergeMC> tenpuraAutoMergeMC;

    // The board of the running mission when it is of kind T, else none.
    template <class T>
    T* missionBoardOf() const {
        return dynamic_cast<T*>(missionBoard_.get());
    }
    // The set-complete clips and the flag.
    std::shared_ptr<MissionSushiSetCompleteMC> missionSushiSetCompleteMC;
    std::shared_ptr<MissionTendonSetCompleteMC> missionTendonSetCompleteMC;
    std::shared_ptr<MissionTeisyokuSetCompleteMC> missionTeisyokuSetCompleteMC;
    std::shared_ptr<MissionAmiSetCompleteMC> missionAmiSetCompleteMC;
    std::shared_ptr<MissionHata> missionHata;

    // The tutorial overlays (in the sequence band): the message window, the opening's two
    // answers and the three fingers; the ending's white flash lies inside the message window.
    std::shared_ptr<TutorialMessage> tutorialMessage;
    std::shared_ptr<TutorialSelectButtonMC> tutorialSelectButtonMC;
    std::shared_ptr<TutorialYubi1> tutorialYubi1;
    std::shared_ptr<TutorialYubi2> tutorialYubi2;
    std::shared_ptr<TutorialYubi3> tutorialYubi3;
    std::shared_ptr<WhiteOut> whiteOut;

    // Opens a staged clip into its field, just below the marker (above what lies there
    // already), and starts it with the scene and `args`. An occupied field opens nothing, so
    // no clip is ever orphaned: the clip or null.
    template <class T, class... A>
    T* openStaged(std::shared_ptr<T>& field, rt::DisplayObject* marker, A&&... args);

    // The one video-failed notice: made when there is none, else started again; either way
    // it comes to the top of the popups.
    void openDougaMissPop() override;
    // Asks the ad facade for a reward video for the popup's offer; the popup's video control
    // stays disabled until the one result arrives.
    void requestRewardVideo(Popup& asker, const RewardRequest& request) override;
    // A finished video's grant, with the values taken at the request. `asker` is the popup
    // that asked, or null when it is gone; a grant redraws or closes only that popup, and
    // only while it is still open.
    void grantReward(const RewardRequest& request, Popup* asker = nullptr) override;
    void setRewardHouchiBonus();
    void setRewardJissekiHint(int jissekiNo, Popup* asker = nullptr);
    void setRewardKisekae(int kisekaeType, int kisekaeNo, Popup* asker = nullptr);
    void setRewardGacha();
    void setRewardKonaKaifuku();
    void setRewardMiniGameTicket();

    // The share popup with a picture type and number; opened from a sequence it goes below
    // the sequence marker, over the sequence.
    void openSharePop(int pictureType, int pictureNo, bool fromSequence);
    // The first question of the store-review prompt.
    void openReviewPop1();
    // The use of a mission's reward boost of that type, offered after its sequence.
    void openGohoubiUsePop(int boostType);
    // The mini game's prize, opened by its result one frame before its end.
    void openMiniGameHousyuuPop(int housyuuKind) override;
    // The result's close button ends the sorting mini game.
    void closeMiniGame();

    // The radish mascot: a drop of the held pot piece in `slot` on him (true when he took or
    // refused it), and his give-back, which puts the piece he held back into the pot.
    bool zadizozirDrop(int slot);
    void zadizozirCancelCallbackFunction(Tenpura& piece);

    // Items. The use of an item, as the confirmation's use button asks for it; false when it
    // is refused and the item kept (none left, no room, or its clip still runs).
    bool useItem(int itemNo) override;
    // The AgeZanmai ticket's end: the pot filled up to 25, each piece launched from the ring.
    void ageZanmaiFill() override;
    // Starts the sorting mini game into its field; false while one runs.
    bool startMiniGame();
    // The mini game's notice at its start: the how-to page before the first game ever, else
    // the start notice; and whether either is still up (the game waits for it).
    void openMiniGameNotice(bool firstGame) override;
    bool miniGameNoticeOpen() const override;

    // What the scene's clips and popups ask of it besides.
    rt::Clip* hudClip(HudClip which) const override;
    Zadizozir* zadizozirClip() const override { return zadizozir; }
    rt::Point globalToScene(rt::Point global) const override { return globalToLocal(global); }
    void openSequence(Sequence which, int arg = 0) override;
    void toLogScene() override;
    StagedClip* sequence(Sequence which) const override;

    // The slot's draw for one reel: r (1 to 100) by the pending spin's table (1 normal, 2
    // lucky), and a 6 drawn again when every slot-only dress-up item is owned.
    static int gachaSymbolFor(int r, int gachaFlg);
    static int gachaRerollSymbolFor(int r);
    // The nine slot-only dress-up items: layer and item number of draw number 1 to 9.
    struct GachaKisekae {
        int layer;
        int no;
    };
    static GachaKisekae gachaKisekaeFor(int drawNo);
    // Draws the three symbols of a spin and grants the items and dress-up items at once; the
    // whole numbers come from `random` (from, to), the game's own random by default.
    using RandomRange = std::function<int(int, int)>;
    std::array<int, 3> gachaDraw(int gachaFlg, const RandomRange& random = nullptr);
    // The pot-full lock's text for a pot count.
    static std::string nabeFullText(int tenpuraNum);

    // The slot is spinning: a reel turns, or a prize still shows or flies (a prize holder's
    // animation past its resting frame 2). Read from the slot's clips.
    bool isGachaStart() const;
    // The radish stands in his idle loop (his body at frame 153 or lower), not taking,
    // giving back, pouring oil or angry.
    bool isZadizozirIdle() const;

    // Missions.
    // A new mission of another kind: the flag, the draw, the new board and its entrance.
    void missionStart() override;
    void missionBoardEntrance() override;
    // Draws a kind other than the current one and its targets.
    void missionChange() override;
    // Rebuilds the board of the current kind; a finished board mission is replaced first.
    void missionReset();
    void missionKanbanUpdate();
    // Judges a set carried away, a radish gift or a counted merge.
    void missionCompleteHantei() override;
    void missionSushiSetComplete();
    void missionTendonSetComplete();
    void missionTeisyokuSetComplete();
    void missionAmiSetComplete();
    void missionZadizozirSetComplete();
    void missionComboSetComplete();
    // Completes the mission once and draws its reward boost.
    void missionComplete();
    // The radish mascot took a gift of `level` (called by its take): a gift of either target
    // level counts for a running radish mission.
    void missionZadizozirGift(int level);
    // The radish gave his last gift back (called by his give-back): a gift that counted is
    // wanted again.
    void missionZadizozirGiveBack();
    // The radish's present (called when his present bubble is tapped): an item drawn and added,
    // the gift count back to 0, and the present notice. The item number.
    int zadizozirPresent();
    // The board that exists, whichever kind; none before the first build.
    MissionBoard* missionBoard() const override;
    // The set-complete clip of the board that exists, if one runs.
    MissionSetCompleteMC* missionSetCompleteClip() const;

    // Reward boosts: the boost clip of a type starts (an old one of that type goes first).
    void startBoost(int boostType) override;
    // Auto-merge: a run is asked for; false while one runs, so the caller keeps its item.
    bool autoMerge();
    // The pairs of one auto-merge pass in slot order, two entries a pair, -1 where empty.
    std::vector<int> setAutoMergeTenpuraNo() const;

  private:
    // Construction steps.
    void linkLayout();
    void registerTouches();
    void registerSceneTouches();
    void adoptPot();
    void adoptStockRing();
    void adoptMergePlaces();

    // Frame phases.
    void comboReset();
    void inputPhase();
    void buttonPhase(int bit);
    void popupPhase();
    void sequencePhase();
    void potPhase();
    void recordPhase();
    void stockRingPhase();
    void potMovePhase();
    void mergePlacePhase();
    void expMCPhase();
    void jissekiNoticePhase();
    void missionPhase();
    void boostPhase();
    void autoMergePhase();
    void zadizozirPhase();
    void gachaPhase();
    void useItemPhase();
    void miniGamePhase();
    void tutorialPhase();

    // Tutorial scripts: which one runs this frame, the overlays' own step, and each script's
    // steps. A script's step either waits, acts and moves on, or only shows its row (or, with
    // none, waits for a tap).
    enum class TutorialStep { Wait, Next, Plain, Ended };
    int tutorialSelected() const;
    bool tutorialCondition(int id) const;
    void tutorialMessagePhase(int selected);
    void tutorialSelectButtonPhase();
    void whiteOutPhase();
    void tutorialRun(int id);
    TutorialStep tutorialOpening(int step, bool replay, int& next);
    TutorialStep tutorialMiniGameTicket(int step);
    TutorialStep tutorialReshipi(int step);
    TutorialStep tutorialMission(int step);
    TutorialStep tutorialEpisode(int id, int step, bool replay, int& next);
    TutorialStep tutorialEnding(int step, bool replay, int& next);
    TutorialStep tutorialReshipiComplete(int step, bool replay, int& next);
    void tutorialShowRow(const TutorialScripts::Row& row);
    // The script's end: its done bit, its replay flag cleared, its counters 0.
    void tutorialFinish(int id);
    void openTutorialMessage();
    void closeTutorialMessage();
    void openTutorialAsobikata(int page);
    // The pointing finger played from its frame 3 at a point of the scene, mirrored or not.
    void tutorialPoint(rt::Point at, bool mirrored, rt::DisplayObject* below = nullptr);
    // Moves a control out of its parent to just below `below` in the scene at the same stage
    // place, so that it shows over the message window; putting it back returns it to its
    // parent at the index and place it had.
    void tutorialLift(rt::DisplayObject* control, rt::DisplayObject* below);
    void tutorialPutBack();
    // A point of the scene where the object's origin stands.
    rt::Point scenePointOf(const rt::DisplayObject* o) const;
    // A record card shows, waits in the queue or is still to be queued behind its halo.
    bool recordCardComing() const;
    void timeUpdate();

    // Drag, merge and chain.
    void catchTenpura();
    void catchMergePlace();
    // The mini game's belt: a press takes a piece or sets off a bomb; a drop boxes the piece
    // or puts it back on the belt.
    void miniGameCatch();
    void miniGameRelease();
    bool miniGameBoxCollision(const rt::DisplayObject* piece, const rt::DisplayObject* box) const;
    // A piece still held when the mini game starts or ends goes back where it came from.
    void releaseHeldPiece();
    void dragTenpura();
    void releaseTenpura();
    // The held copy takes the level and is shown over the touch.
    void holdCopy(const Tenpura& piece);
    Tenpura* mergeTargetUnderCopy(int exclude) const;
    void rensaMergeMaeStart(Tenpura* p);
    void deleteTenpura(int slot);
    void mergeEnd(Tenpura& piece);
    void rensaSearch(Tenpura& piece);
    void updateLabel(int slot);
    void expMCSetPoint(rt::Point start, rt::Point end);
    void expMCGotoTargetPoint(std::size_t i);
    void stirTenpura(Tenpura& piece);
    void pullAndSeparate(int slot);
    // The merge place of a held key (100 to 103), or none.
    Tenpura* heldMergePlace() const;
    // The pot slot that holds the caught piece now, or NO_SLOT once it has left the pot.
    int heldSlot() const;

    // Missions: the board's drop test for a released piece (true when a slot took it), the
    // sign's tap, the opening of a new board, the set check, a set sent away, the flag.
    bool missionSlotDrop(int slot);
    void onMissionKanban();
    void removeMissionBoard();
    void missionSetCheck();
    void missionSetAway(MissionBoard& board);
    void openMissionHata(int setsLeft);
    void missionSushiLabels();
    // Boosts: the tenkasu drop test for a released piece.
    bool boostTenkasuDrop(int slot);
    // Auto-merge: the gathering, the merge passes, the scatter and the records.
    void autoMergeGather();
    void autoMergeRun();

    // The owner's step of one staged-clip field: a running clip is stepped and its lowest
    // pressed bit served; a finished one is released and the field emptied.
    template <class T>
    void stepStaged(std::shared_ptr<T>& field, void (MainScene::*serve)(T&, int) = nullptr);
    // Stops, hides, deletes and removes a finished clip.
    void releaseStaged(StagedClip& clip);
    // The same for the clip a field holds (a board rebuilt, a clip replaced by a new one of its
    // kind), emptying the field.
    template <class T>
    static void dropClip(std::shared_ptr<T>& field);
    static void stopAndHide(rt::DisplayObject& o);
    // The idle-bonus popup opens (or starts again) when the game state asks for it.
    void houchiBonusOpenRule();

    // What each sequence's bits do.
    void serveRankUpKanryouEnsyutsu(RankUpKanryouEnsyutsu& clip, int bit);
    void serveNewTenpuraEnsyutsu(NewTenpuraEnsyutsu& clip, int bit);
    void serveCompleteEnsyutsu(CompleteEnsyutsu& clip, int bit);
    void serveVadAdeTicketScoreEnsyutsu(VadAdeTicketScoreEnsyutsu& clip, int bit);
    void serveGohoubiKakuninEnsyutsu(GohoubiKakuninEnsyutsu& clip, int bit);
    void serveMiniGameResultEnsyutsu(MiniGameResultEnsyutsu& clip, int bit);
    // A reward result whose asking popup is gone: the grant still pays (it acts on the values
    // of the request); nothing is shown on a popup that is no longer there.
    void rewardResultWithoutAsker(const RewardRequest& request, const std::string& result);
    // Closes a popup that is still running.
    static void closeIfRunning(StagedClip* clip);

    // Puts a clip just below a layer marker.
    void insertBelow(const std::shared_ptr<rt::DisplayObject>& o, rt::DisplayObject* marker);
    void registerPieceTouch(Tenpura& piece, int key);
    void setMoneyText(rt::TextField* field, double value, const std::string& tail,
                      bool smallDecimals) const;

    GameServices* main_ = nullptr;
    StatusManager* sm_ = nullptr;
    bool tutorialRunning_[TutorialScripts::COUNT] = {};
    // Whether the card or popup that the ending's and the recipe-complete script's first step
    // waits for was showing or on its way when the script started.
    bool endingCardAwaited_ = false;
    bool reshipiCompleteAwaited_ = false;
    // The lifted control (owned by the scene while lifted) and where it goes back to.
    rt::DisplayObject* lifted_ = nullptr;
    rt::Container* liftedHome_ = nullptr;
    rt::Point liftedPoint_;
    // Where the held copy came from: a pot slot, a merge place or the mini game's belt.
    enum class HeldFrom { None, Pot, MergePlace, Belt };
    HeldFrom heldFrom_ = HeldFrom::None;
    // The mission count before a give-back, put back when the pot has no room for the piece.
    int cancelMissionCount_ = 0;
    // The belt item the held copy stands for while it comes from the mini game.
    int miniGameHeldNo_ = -1;
    PopupHost popups_;
    // The one mission board, of the running mission's kind; none before the first build.
    std::shared_ptr<MissionBoard> missionBoard_;
    // The popup whose reward video is pending, if any.
    std::weak_ptr<Popup> rewardAsker_;
    // The pot piece under the finger, held by identity: its slot may be emptied or given to
    // another piece while it is held.
    std::weak_ptr<Tenpura> heldPiece_;
};

template <class T, class... A>
T* MainScene::openStaged(std::shared_ptr<T>& field, rt::DisplayObject* marker, A&&... args) {
    if (field || !main_) return nullptr;
    auto clip = rt::make<T>();
    field = clip;
    insertBelow(clip, marker);
    clip->_start(this, std::forward<A>(args)...);
    return clip.get();
}

template <class T>
void MainScene::dropClip(std::shared_ptr<T>& field) {
    if (!field) return;
    std::shared_ptr<T> clip = std::move(field);
    stopAndHide(*clip);
    clip->_delete();
    if (clip->parent()) clip->parent()->removeChild(clip.get());
}

template <class T>
void MainScene::stepStaged(std::shared_ptr<T>& field, void (MainScene::*serve)(T&, int)) {
    if (!field) return;
    if (field->stat > 0) {
        // The serve may open other clips; this one stays alive through its own action.
        std::shared_ptr<T> clip = field;
        clip->play_loop();
        const int bit = clip->takeButton();
        if (bit && serve) (this->*serve)(*clip, bit);
        return;
    }
    std::shared_ptr<T> done = std::move(field);
    releaseStaged(*done);
}
