#pragma once

#include <array>
#include <memory>
#include <vector>

#include "clips/StagedClip.h"
#include "runtime/display/Geometry.h"

class MiniGameBomb;
class MiniGameZadizozir;
class StatusManager;
class Tenpura;

// The sorting mini game: pieces ride a belt from right to left, four open boxes each want one
// level, and pieces that reach an end fall onto a pile of 15; the game ends when a piece falls
// onto a full pile. Bombs ride along: pressed, one throws every piece off the belt. The scene
// carries the pieces (with its held copy) and drops them into the boxes.
class MiniGameMC : public StagedClip {
  public:
    static constexpr int BTN_CON_TENPURA = 1;
    static constexpr int RUN_FRAME = 11;
    static constexpr int CLOSE_FROM = 12;
    static constexpr int TENPURA_TAMARU_MAX = 15;
    static constexpr int BOX_NUM = 4;
    static constexpr int BOX_TENPURA_MAX = 8;
    // A box's timeline: its opening from 2, the lid, open (it takes pieces), its closing,
    // and the refill point.
    static constexpr int BOX_OPEN_FROM = 2;
    static constexpr int BOX_LID_FRAME = 37;
    static constexpr int BOX_OPEN_FRAME = 49;
    static constexpr int BOX_CLOSE_FROM = 50;
    static constexpr int BOX_REFILL_FRAME = 96;
    // The start sign's cues.
    static constexpr int START_SOUND_FRAME = 25;
    static constexpr int START_RUN_FRAME = 96;
    static constexpr int START_WHISTLE_END_FRAME = 106;
    // Belt coordinates: items enter at the right and leave at the left; the middle splits an
    // explosion between the two ends; the surface repeats every 180.
    static constexpr double CON_START_X = 330;
    static constexpr double CON_END_X = -485;
    static constexpr double CON_MIDDLE_X = -77.5;
    static constexpr double BOMB_Y = -20;
    static constexpr double CON_PATTERN = 180;
    // The belt's speed in tenths of a pixel a frame, from 5 up to 30 in steps of 0.1.
    static constexpr int CON_SPEED_START_TENTHS = 50;
    static constexpr int CON_SPEED_MAX_TENTHS = 300;
    // Draws of 1 to 100 up to this spawn a piece, the rest a bomb.
    static constexpr int TENPURA_RATE = 90;
    // Each frame an explosion flight keeps this share of its remaining way.
    static constexpr double FLIGHT_KEEP = 0.9;

    // Frames between spawns at a speed in tenths: 180 / speed, cut.
    static int spawnInterval(int speedTenths) { return 1800 / speedTenths; }
    // The level range of the boxes for a record level: 1 to 4 up to a record of 4.
    static int boxLevelMax(int tenpuraMaxLevel) {
        return tenpuraMaxLevel <= 4 ? 4 : tenpuraMaxLevel;
    }

    MiniGameMC();
    // Shown from frame 3 with its music; the how-to (first game ever) or the start notice
    // opens over it; the game's score starts at 0.
    void _start(IFMainScene* scene);
    void play_loop() override;
    void _delete() override;

    // A carried piece dropped into a box; the belt item at an index released.
    void boxIn(int box);
    void deleteConTenpura(int index);
    void bakuhatsu();
    // A spawn at the belt's start: a piece of one of the boxes' levels, or a bomb.
    void addConTenpura();
    void addBomb();

    rt::Clip* box(int i) const;
    Tenpura* boxTarget(int i) const;
    // The belt item at an index: a piece, a bomb, or none (boxed, or no such index).
    rt::Clip* conItem(int index) const;
    Tenpura* conTenpura(int index) const;
    MiniGameBomb* conBomb(int index) const;
    // The item flies after an explosion.
    bool inFlight(int index) const;
    // The radish's anger at a drop that no box took.
    void okoru();
    int pileCount() const;

    int onButtonNo = 0;
    double conSpeed = 0;
    int conTenpuraAddMokuhyouFrame = 0;
    int conTenpuraAddKeikaFrame = 0;
    bool miniGameInitFlg = false;
    bool miniGameStartFlg = false;
    std::array<int, BOX_NUM> targetTenpuraLevelVec{};
    std::array<std::array<Tenpura*, BOX_TENPURA_MAX>, BOX_NUM> boxTenpuraVec{};
    std::vector<std::shared_ptr<rt::Clip>> conTenpuraVec;
    std::array<int, TENPURA_TAMARU_MAX> tenpuraTamaruLevelVec{};
    std::vector<bool> gotoTargetPosFlg;
    std::vector<rt::Point> startPoint;
    std::vector<rt::Point> chukeiPoint;
    std::vector<rt::Point> endPoint;
    std::vector<double> dis;
    std::vector<double> disMax;
    std::shared_ptr<rt::Clip> miniGameStart;
    std::shared_ptr<rt::Clip> miniGameEnd;
    std::shared_ptr<rt::Clip> miniGameBakuhatsu;

    rt::Clip* con = nullptr;
    MiniGameZadizozir* miniGameZadizozir = nullptr;

  private:
    StatusManager* sm() const;
    void _init();
    void initBox();
    void resetBox(int box);
    // Appends an item to the belt with its touch target and an empty flight.
    void addConItem(const std::shared_ptr<rt::Clip>& item, rt::DisplayObject* area, double y);
    void conStep();
    void conTenpuraEnd(int index);
    void tenpuraTamaruUpdate();
    void setPos(int index);
    void gotoTargetPos(int index);
    bool allBoxesOpen() const;
    // A sign played from frame 3 on top of the game.
    std::shared_ptr<rt::Clip> addSign(const std::string& symbol);
    void releaseSign(std::shared_ptr<rt::Clip>& sign);

    int conSpeedTenths_ = CON_SPEED_START_TENTHS;
};
