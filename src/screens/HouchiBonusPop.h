#pragma once

#include "screens/Popup.h"

// The idle bonus: what the pot earned while the player was away, the same doubled by a
// video, and the next ingredient to buy. The scene keeps one and starts it again when a new
// bonus comes while it is open.
class HouchiBonusPop : public Popup {
  public:
    static constexpr int BTN_OK = 1;
    static constexpr int BTN_REWARD = 2;
    static constexpr double NEXT_TENPURA_SCALE = 0.8;

    HouchiBonusPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;
    // Fills the amounts, the next ingredient and the marks.
    void houchiBonusUpdate();
    // The idle clock runs again whatever the result.
    void finishVideo(const std::string& result) override;
    // Whether the doubled bonus, but not the plain one, makes a price affordable.
    static bool shiireOK(double money, double bonus, double price);

  protected:
    // While the video is pending the bonus cannot also be taken plainly.
    void videoRequested(const RewardRequest& request) override;
    void videoEnded() override;
};
