#pragma once

#include <array>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"

class Tenpura;

// The slot machine beside the pot: the lever, three reels that stop one after another on the
// symbols the scene drew, the prizes that come up over the reels and fly off, the cool-down
// meter and the tap hint. The scene draws the symbols, grants the prizes and steps the clip.
class Gacha : public rt::Clip {
  public:
    // Bit of onButtonFlg: the slot was tapped.
    static constexpr int BTN_GACHA = 1;
    static constexpr int SYMBOL_MAX = 7;
    // The slot symbol whose prize is a piece for the pot, and the one of the dress-up items.
    static constexpr int SYMBOL_TENPURA = 7;
    static constexpr int SYMBOL_KISEKAE = 6;
    // The lever's frame at which the reels start.
    static constexpr int SW_REEL_START_FRAME = 12;
    // Frames between one reel standing and the next one stopping, at the least.
    static constexpr int LANE_STOP_INTERVAL = 12;
    // The prize timelines: resting, the flight's start (and the piece's hand-over), the rest of
    // the item timeline after the flight.
    static constexpr int KEIHIN_REST_FRAME = 2;
    static constexpr int KEIHIN_FLIGHT_FRAME = 50;
    static constexpr int KEIHIN_AFTER_FLIGHT_FRAME = 51;
    // Each frame a prize covers this share of its remaining way.
    static constexpr double KEIHIN_FLIGHT_KEEP = 0.9;

    // The reel frame and the prize holder's frame that show each symbol (index 1 to 7).
    static constexpr std::array<int, SYMBOL_MAX + 1> LANE_ITEM_TAIOU_FRAME = {0, 2, 12, 10,
                                                                              8, 6, 14, 4};
    static constexpr std::array<int, SYMBOL_MAX + 1> KEIHIN_FRAME = {0, 2, 3, 4, 1, 5, 6, 7};
    // The holders' places over the reels, in the prize layer.
    static constexpr std::array<double, 3> KEIHIN_X = {-46, 0, 46};
    static constexpr double KEIHIN_Y = -49.6;
    // Where item and dress-up prizes fly, in the prize layer.
    static constexpr rt::Point KEIHIN_ITEM_END = {-12, -723};
    static constexpr rt::Point KEIHIN_KISEKAE_END = {521, -693};

    static void bindSymbol();

    Gacha();

    // One frame: the lever, the reels stopping left to right, the prizes' flights.
    void play_loop();
    // A spin on three drawn symbols.
    void gachaStart(const std::array<int, 3>& symbols);
    // A reel turns, or a prize still shows or flies.
    bool isGachaStart() const;
    // The cool-down meter and the tap hint, once a second.
    void meterUpdate();
    void _delete();

    // The prize holder of reel i (0 to 2) and its animation.
    rt::Clip* keihin(int i) const { return keihinVec[static_cast<std::size_t>(i)]; }
    rt::Clip* keihinMC(int i) const;
    // The piece on a piece prize's animation, if it shows one.
    Tenpura* keihinTenpura(int i) const;

    int onButtonFlg = 0;
    std::vector<int> getItemVec;
    int keikaFrame = 0;
    bool lane1StopFlg = true;
    bool lane2StopFlg = true;
    bool lane3StopFlg = true;

    rt::Clip* mc = nullptr;
    rt::Clip* sw = nullptr;
    rt::Clip* ball = nullptr;
    rt::Clip* gachaMain = nullptr;
    std::array<rt::Clip*, 3> laneVec{};
    rt::Clip* keihinLayer = nullptr;
    rt::Clip* gokou = nullptr;
    std::array<rt::Clip*, 3> keihinVec{};
    rt::DisplayObject* meterWaku = nullptr;
    rt::DisplayObject* junbi = nullptr;
    rt::DisplayObject* nabeFull = nullptr;
    rt::Clip* tapMC = nullptr;
    rt::DisplayObject* dummy = nullptr;

  private:
    void onGacha();
    bool* stopFlg(int i);
    // The reel stands on its symbol once it shows the symbol's frame.
    bool laneStop(int i);
    void keihinStart();
    void setPoint(rt::Point start, rt::Point end, int i);
    void gotoTargetPoint(int i);

    std::array<rt::Point, 3> keihinStartPoints{};
    std::array<rt::Point, 3> keihinEndPoints{};
    std::array<rt::Point, 3> keihinChukeiPoints{};
    std::array<double, 3> keihinDises{};
    std::array<double, 3> keihinDisMaxes{};
    std::array<bool, 3> moveFlgs{};
    bool deleted_ = false;
};
