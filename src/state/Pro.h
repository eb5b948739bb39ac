#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

class IFStateRoot;
class TextManager;
class StatusManager;
class Tables;

// The game's shared context: the game state, the data tables and their text manager, the
// screen offsets, the flags carried from one scene or object to another, and the circle the
// stock ring's pieces travel on. One for the run, held by the root as `pro`.
class Pro {
  public:
    // Points of the stock ring's circle (the list holds one more: the first again).
    static constexpr int CIRCLE_POINT_NUM = 30;

    // Registers the data files, then builds the game state, the tables and the circle.
    explicit Pro(IFStateRoot* root);
    ~Pro();
    Pro(const Pro&) = delete;
    Pro& operator=(const Pro&) = delete;

    std::unique_ptr<TextManager> textManager;
    std::unique_ptr<StatusManager> statusManager;
    std::unique_ptr<Tables> tables;

    // Offsets of the 640 x 1120 design area on the display, worked out on every call.
    int getStdX();
    int getStdY();
    // The same list on every call; entry 30 is entry 0 again, for a walk that wraps.
    const std::vector<rt::Point>& getCirclePoint() const { return circle_; }

    // Flags carried between scenes and objects; never saved.
    int dougaInterFlg = 0;  // scene-change interstitials switched on
    int titleSceneToMainScene = 0;
    int chudanOK_money = 0;         // the next suspend may restart the idle-money clock
    int chudanOK_other = 0;         // the next suspend may restart the timers' clock
    bool tenpuraReloadFlg = false;  // the stock ring is to turn

    void setTitleSceneToMainScene(int v) { titleSceneToMainScene = v; }
    int getTitleSceneToMainScene() const { return titleSceneToMainScene; }
    void setChudanOK_money(int v) { chudanOK_money = v; }
    int getChudanOK_money() const { return chudanOK_money; }
    void setChudanOK_other(int v) { chudanOK_other = v; }
    int getChudanOK_other() const { return chudanOK_other; }
    void setTenpuraReloadFlg(bool v) { tenpuraReloadFlg = v; }
    bool getTenpuraReloadFlg() const { return tenpuraReloadFlg; }
    void setDougaInterFlg(int v) { dougaInterFlg = v; }
    int getDougaInterFlg() const { return dougaInterFlg; }

  private:
    IFStateRoot* root_;
    int stdX_ = 0;
    int stdY_ = 0;
    std::vector<rt::Point> circle_;
};
