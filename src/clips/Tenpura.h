#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clips/PieceState.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"
#include "ui/IFPiecePicture.h"

class StatusManager;

// A piece: one tempura of a level, its raw and fried pictures and its effect clips. The same
// clip serves the live pot piece and every still picture of a level (ring, boards, popups).
class Tenpura : public rt::Clip, public IFPiecePicture {
  public:
    // The hit box of a piece in pixels; overlap tests scale it by a factor of their own.
    static constexpr int TENPURA_HIT_AREA_X = 120;
    static constexpr int TENPURA_HIT_AREA_Y = 90;
    // The idle bounce of a merge-place piece: fried picture y and y-scale per step.
    static constexpr std::array<double, 43> TENPURA_AMI_POINT_Y = {
        0,   1,     2,     3,    4,      5,     6,      7,    8,      7.1,   6.2,
        5.3, 4.4,   3.55,  2.65, 1.75,   0.85,  0,      1.95, 3.95,   5.95,  8,
        4.2, 0.45,  -3.25, -7,   -10.75, -14.5, -18.25, -22,  -18.25, -14.5, -10.75,
        -7,  -3.25, 0.45,  4.2,  8,      6.35,  4.75,   3.15, 1.55,   0};
    static constexpr std::array<double, 43> TENPURA_AMI_SCALE_Y = {
        1,     0.969, 0.937, 0.906, 0.875, 0.844, 0.812, 0.781, 0.75,  0.778, 0.806,
        0.833, 0.861, 0.889, 0.917, 0.944, 0.972, 1,     0.937, 0.875, 0.812, 0.75,
        0.812, 0.875, 0.937, 1,     1,     1,     1,     1,     1,     1,     1,
        1,     0.937, 0.875, 0.812, 0.75,  0.8,   0.85,  0.9,   0.95,  1};
    // The swirl path of the fried picture during a merge, relative to the piece.
    static constexpr std::array<double, 13> TENPURA_MERGE_POINT_X = {-1, -35, -71, -70, -34, 16, 55,
                                                                     51, 12,  -34, -34, 5,   0};
    static constexpr std::array<double, 13> TENPURA_MERGE_POINT_Y = {-15, -47, -19, 30, 63, 67, 40,
                                                                     -9,  -36, -21, 24, 17, 0};
    // The hop of the flour dip: vertical moves and the raw picture's alpha per step.
    static constexpr std::array<double, 5> TENPURA_KONA_POINT_Y = {-30, -15, 0, 15, 30};
    static constexpr std::array<double, 5> TENPURA_KONA_ALPHA = {1, 1, 1, 0.5, 0};

    // Makes the library build this class wherever a layout places the symbol.
    static void bindSymbol();

    Tenpura();

    // One step of the state machine; the pulse request is cleared at its end in every state.
    void play_loop();
    // Starts a flight from the current position to `point`. Mode 0: a chain flight from the
    // chain check, else the flour dip of a launch; 1: to the auto-merge place; 2: a scatter.
    void setPoint(rt::Point point, int mode = 0);
    // Merges the piece one level up and starts the swirl.
    void mergeStart();
    // Flies to the chain target, then removes it through the scene and merges again.
    void rensaStart(std::shared_ptr<Tenpura> target, std::function<void(int)> deleteFn,
                    int targetIndex, std::function<void()> capacityFn);
    // A stock-ring piece comes up.
    void tenpuraStockNextStart();
    // Ring position and target; the ring's points come from the shared circle.
    void setCirclePoint(int index);
    // Ring target one fifth of the circle on; the piece walks there a point a frame.
    void setNextCirclePoint();

    // Shows a on the raw picture and b (or a when b is none) on the fried one, each centred on
    // the piece; stops the animation under both holders and keeps them untouchable.
    void changeBitmapData(rt::BitmapDataPtr a, rt::BitmapDataPtr b = nullptr);
    // A still picture: the one look shown (the raw holder, or the fried one), the other hidden.
    void showPicture(rt::BitmapDataPtr picture, bool fried = false) override;
    // The level-up glow.
    void levelUpAnimationStart();
    // Sent to the auto-merge place whatever it was doing: the fried picture of its level shown
    // at full size and opacity, touchable, no chain link kept; a piece still dipping lets the
    // ring turn, since its dip will never end.
    void autoMergeGather(rt::Point place);
    // Requests the pre-merge pulse for the current frame.
    void mergeMaeStart() { mergeMaeFlg = 1; }
    // A dump names the piece's level.
    std::string dumpNote() const override {
        return level > 0 ? "level " + std::to_string(level) : "";
    }
    // Releases the piece: animation stopped, touch targets dropped, children emptied; a chain
    // target it still holds goes back to idle. A second call does nothing.
    void _delete();

    void setMergePlaceFlg(bool v) { mergePlaceFlg = v; }
    void setStateFlg(PieceState v) { stateFlg = v; }
    PieceState getStateFlg() const { return stateFlg; }
    int getStateIndex() const { return stateIndex; }
    bool getRensaFlg() const { return rensaFlg; }
    int getMergeMaeFlg() const { return mergeMaeFlg; }

    rt::Container* tenpuraA = nullptr;
    rt::Container* tenpuraB = nullptr;
    rt::Clip* awa1 = nullptr;
    rt::Clip* awa2 = nullptr;
    rt::Clip* awa3 = nullptr;
    rt::Clip* kona = nullptr;
    rt::Clip* gokou = nullptr;
    rt::Clip* mergeMaeGokou = nullptr;
    rt::Clip* newTenpuraGokou = nullptr;
    rt::Clip* star = nullptr;
    rt::Clip* abura = nullptr;
    rt::Clip* bukubuku1 = nullptr;
    rt::Clip* bukubuku2 = nullptr;
    rt::Clip* bukubuku3 = nullptr;
    rt::DisplayObject* dummy = nullptr;
    std::shared_ptr<rt::Bitmap> tenpuraBitmapA;
    std::shared_ptr<rt::Bitmap> tenpuraBitmapB;

    int level = 0;     // 1 to 200; 0 for none
    int comboNo = -1;  // index of its combo counter; -1 for none
    PieceState stateFlg = PieceState::Idle;
    int stateIndex = 0;
    bool rensaFlg = false;
    bool mergePlaceFlg = false;
    int mergeMaeFlg = 0;
    bool mergeMaeBigSmallFlg = false;
    rt::Point startPoint;
    rt::Point endPoint;
    rt::Point chukeiPoint;
    double dis = 0;
    double disMax = 0;
    std::vector<rt::Point> circlePoint;
    int circlePointMoveFlg = 0;
    int circlePointMoveIndex = 0;
    int targetCirclePointMoveIndex = 0;
    std::shared_ptr<Tenpura> rensaTargetTenpura;
    std::function<void(int)> deleteTenpura;
    std::function<void()> nabeCapacityFukidashiUpdate;
    int tenpuraVecIndex = 0;
    int keikaFrame = 0;

    static constexpr int CIRCLE_POINT_NUM = 30;

  private:
    // The record branch of a merge: the new level is the highest ever made.
    void newRecord(StatusManager& sm);
    void setState(PieceState state);
    // Moves along the current flight; true when it has arrived.
    bool flightStep(double factor, double stepPixels);
    void idleStep();
    void mergePlaceBounce();
    void circlePointMove();
    void stockAppearStep();
    void konaStep();
    void fryStep();
    void swirlStep();
    void growStep();
    void shrinkStep();
    void chainMergeStep();
    void setTouchable(bool on);

    bool deleted_ = false;
};
