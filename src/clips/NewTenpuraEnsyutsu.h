#pragma once

#include <string>

#include "clips/StagedClip.h"

// The record card of a newly reached level: its fried picture makes an entrance, then its
// number, name and income come in one after another; share and close follow.
class NewTenpuraEnsyutsu : public StagedClip {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_SHARE = 2;
    static constexpr int OPEN_STOP = 12;
    static constexpr int CLOSE_FROM = 13;
    static constexpr int AD_FRAME = 11;
    static constexpr int DRUMROLL_FRAME = 9;
    // Frames after the panel has come in at which the number, the name and the income show.
    static constexpr int NO_WAIT = 16;
    static constexpr int NAME_WAIT = 32;
    static constexpr int SPEC_WAIT = 48;

    NewTenpuraEnsyutsu();
    void _start(IFMainScene* scene, int level);
    int getCurrentTenpuraLevel() const { return currentTenpuraLevel; }

    // "007" for 7, "042" for 42, "150" for 150.
    static std::string levelText(int level);

  protected:
    bool frameCue(int frame) override;

  private:
    void chain();
    int currentTenpuraLevel = 0;
};
