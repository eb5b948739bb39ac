#pragma once

#include "ads/BaseInterAdMC.h"
#include "ui/IFPiecePicture.h"

// The game's static interstitial: the library's "InterAdMC". Frame 1 is its layout for every
// reason but idle, frame 2 the idle one. Its panel `houchiAd` holds the rectangle's placeholder
// `ad_dummy`, the close button `close_btn` and an animation `mc` with a fried tempura picture of
// a level up to the record, a message and a balloon: a tap on the balloon plays the animation
// once (from frame 3), and entering its frame 28 plays the tap sound. While it is up the game's
// music and effects pause.
class InterAdMC : public BaseInterAdMC {
  public:
    static inline const std::string SYMBOL = "InterAdMC";
    static constexpr int REST_FRAME = 2;
    static constexpr int BALLOON_FROM = 3;
    static constexpr int TAP_SOUND_FRAME = 28;

    explicit InterAdMC(AdManager* adManager);
    // Made, its per-frame step attached and put at the bottom of the root.
    static std::shared_ptr<InterAdMC> create(AdManager* adManager);

    void show(const std::string& interAdType) override;
    void close() override;
    void changeDispType(const std::string& interAdType) override;
    // Every frame, shown or not.
    void play_loop();
    // The balloon's tap (through the touch registry): one per showing.
    void onFukidashi();

    rt::Clip* houchiAd = nullptr;
    rt::Clip* mc = nullptr;
    IFPiecePicture* tenpura = nullptr;
    rt::Clip* messageWaku = nullptr;
    rt::Clip* fukidashi = nullptr;

  private:
    rt::Clip* fukidashiMC() const;
    rt::DisplayObject* fukidashiDummy() const;

    int lastMcFrame_ = 0;
};
