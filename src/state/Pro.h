#pragma once

class Main;

// The shared game context. This build carries only the scene-change interstitial flag.
class Pro {
  public:
    explicit Pro(Main* root) {}
    int getDougaInterFlg() const { return dougaInterFlg; }
    int dougaInterFlg = 0;
};
