#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneClip.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"

class Main;
class StatusManager;
class Tenpura;
class LevelHyouji;
class ExpMC;
class ComboFukidashi;
class StagedClip;
class JissekiNoticeMC;

// The game: the frying pot, the stock ring on the dish, the merge places and the HUD. One frame
// step runs everything in a fixed order; touch handlers only set bits that the step reads.
class MainScene : public SceneClip {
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
    void jissekiNoticeStart(int jissekiNo);
    // Asks for an interstitial after a sequence, when the spacing and the progress allow it.
    void showInterNow(const std::string& eventName);

    // Firing and the stock ring.
    void tenpuraStockAddTenpura();
    // Puts a new piece of `level` into the first free pot slot: launched from the ring (no
    // point), placed at `point`, or placed and scattered. The slot, or NO_SLOT.
    int addTenpura(int level, const rt::Point* point = nullptr, bool randomEndPointFlg = false);
    int addTenpuraStockNext(int level = 0);
    int getAddTenpuraStockNextLevel(int level);
    int getAddTenpuraStockNextIndex();
    void tenpuraStockNextReload();
    void tenpuraStockUpdate();
    int getTenpuraNum() const;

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
    void footerUpdate();
    void buttonUpdate();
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
    rt::Clip* zadizozir = nullptr;
    rt::Clip* gacha = nullptr;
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
    std::vector<std::shared_ptr<ExpMC>> expMCVec;
    std::vector<int> expMCStateFlgVec;
    std::vector<double> expMCMoveSpeedVec;
    std::vector<rt::Point> expMCStartPointVec;
    std::vector<rt::Point> expMCEndPointVec;
    std::vector<rt::Point> expMCChukeiPointVec;
    std::vector<double> expMCDisVec;
    std::vector<double> expMCDisMaxVec;
    std::vector<std::shared_ptr<JissekiNoticeMC>> jissekiNoticeMCVec;

    // Staged clips. Only the two sequences of this scene's own rules are opened here; the
    // others are filled by the popups, sequences and clips that own them, and read by the
    // rules that test their presence.
    std::shared_ptr<StagedClip> rankUpKanryouEnsyutsu;
    std::shared_ptr<StagedClip> newTenpuraEnsyutsu;
    std::shared_ptr<StagedClip> missionClearEnsyutsu;
    std::shared_ptr<StagedClip> gohoubiKakuninEnsyutsu;
    std::shared_ptr<StagedClip> vadAdeTicketScoreEnsyutsu;
    std::shared_ptr<StagedClip> completeEnsyutsu;
    std::shared_ptr<StagedClip> miniGameResultEnsyutsu;
    std::shared_ptr<StagedClip> gohoubiUsePop;
    std::shared_ptr<StagedClip> reviewPop1;
    std::shared_ptr<StagedClip> reviewPop2;
    std::shared_ptr<StagedClip> reviewPop3;
    std::shared_ptr<StagedClip> kisekaePop;
    std::shared_ptr<StagedClip> kisekaeBuyPop;
    std::shared_ptr<StagedClip> gachaPop;
    std::shared_ptr<StagedClip> konaKaifukuPop;
    std::shared_ptr<StagedClip> boostKonaAnimation;
    std::shared_ptr<StagedClip> boostTenkasuAnimation;
    std::shared_ptr<StagedClip> boostTicketAnimation;
    std::shared_ptr<StagedClip> useVadAde;
    std::shared_ptr<StagedClip> useAgeZanmai;
    std::shared_ptr<StagedClip> useOil;
    std::shared_ptr<StagedClip> tenpuraAutoMergeMC;
    std::shared_ptr<StagedClip> miniGameMC;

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
    void sequencePhase();
    void potPhase();
    void recordPhase();
    void stockRingPhase();
    void potMovePhase();
    void mergePlacePhase();
    void expMCPhase();
    void jissekiNoticePhase();
    void tutorialPhase();
    void timeUpdate();

    // Drag, merge and chain.
    void catchTenpura();
    void catchMergePlace();
    void dragTenpura();
    void releaseTenpura();
    // The held copy takes the level and is shown over the touch.
    void holdCopy(const Tenpura& piece);
    Tenpura* mergeTargetUnderCopy(int heldSlot) const;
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

    // Puts a clip just below a layer marker.
    void insertBelow(const std::shared_ptr<rt::DisplayObject>& o, rt::DisplayObject* marker);
    void registerPieceTouch(Tenpura& piece, int key);
    void setMoneyText(rt::TextField* field, double value, const std::string& tail,
                      bool smallDecimals) const;

    Main* main_ = nullptr;
    StatusManager* sm_ = nullptr;
    bool tutorialRunning_[11] = {};
};
