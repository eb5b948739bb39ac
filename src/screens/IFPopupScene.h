#pragma once

#include "clips/IFMainScene.h"

class Popup;
struct RewardRequest;

// What the main scene's popups may ask of it beyond what its clips may: the reward videos and
// their grants, and the video-failed notice.
class IFPopupScene : public IFMainScene {
  public:
    // Asks the ad facade for a reward video for the popup's offer; the popup's video control
    // stays disabled until the one result arrives.
    virtual void requestRewardVideo(Popup& asker, const RewardRequest& request) = 0;
    // A finished video's grant, with the values taken at the request. `asker` is the popup
    // that asked, or null when it is gone; a grant redraws or closes only that popup, and
    // only while it is still open.
    virtual void grantReward(const RewardRequest& request, Popup* asker) = 0;
    // The one video-failed notice: made when there is none, else started again; either way
    // it comes to the top of the popups.
    virtual void openDougaMissPop() = 0;
};
