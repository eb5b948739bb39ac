#pragma once

#include <string>

#include "clips/IFMainScene.h"

class Popup;
class PopupHost;
struct RewardRequest;

// What the main scene's popups may ask of it beyond what its clips may: the other popups, the
// reward videos and their grants, the items and boosts they start, the HUD refresh and the
// interstitial after a purchase.
class IFPopupScene : public IFMainScene {
  public:
    // The scene's popups, which a popup opens, finds or closes.
    virtual PopupHost& popups() = 0;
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

    // The use of an item, as the confirmation's use button asks for it; false when it is
    // refused and the item kept.
    virtual bool useItem(int itemNo) = 0;
    // A reward boost of that type starts (an old one of that type goes first).
    virtual void startBoost(int boostType) = 0;
    // The opening of the board a changed mission brings.
    virtual void missionBoardEntrance() = 0;
    // The HUD's buttons show what the state now allows.
    virtual void buttonUpdate() = 0;
    // Asks for an interstitial after a sequence, when the spacing and the progress allow it.
    virtual void showInterNow(const std::string& eventName) = 0;
    // Leaves for the log scene (the test build's review control).
    virtual void toLogScene() = 0;
};
