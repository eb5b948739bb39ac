#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"

class StatusManager;
class Tenpura;

// The radish mascot beside the pot: he takes unwanted pieces and holds the last one in his
// hand, gives that one back, pours the special oil, squashes or gets angry when tapped and wears
// three layers of dress-up items. The scene steps him every frame and reads his bits; the same
// clip, built again, is the dress-up screen's preview.
class Zadizozir : public rt::Clip {
  public:
    // Bits of onButtonFlg.
    static constexpr int BTN_TAP = 1;
    static constexpr int BTN_CANCEL = 2;
    static constexpr int BTN_FUKIDASHI = 4;

    // The body's timeline: the idle loop, then one part per animation, each ending on a stop.
    static constexpr int IDLE_FROM = 2;
    static constexpr int IDLE_LAST = 153;
    static constexpr int CANCEL_FROM = 154;
    static constexpr int CANCEL_CALLBACK_FRAME = 163;
    static constexpr int CANCEL_LAST = 183;
    static constexpr int GOMI_FROM = 184;
    static constexpr int GOMI_LAST = 219;
    static constexpr int OIL_FROM = 220;
    static constexpr int OIL_CAP_FRAME = 238;
    static constexpr int OIL_POUR_FRAME = 247;
    static constexpr int OIL_LAST = 248;
    static constexpr int OKORU1_FROM = 249;
    static constexpr int OKORU1_LAST = 305;
    static constexpr int OKORU2_FROM = 306;
    static constexpr int OKORU2_LAST = 375;
    static constexpr int OKORU3_FROM = 376;
    static constexpr int OKORU3_LAST = 452;
    // Gifts that bring the present bubble.
    static constexpr int PRESENT_GOMI_NUM = 20;
    // The squash of a tap: the body's height per frame, down to its floor and back.
    static constexpr double TAP_SCALE_STEP = 0.02;
    static constexpr double TAP_SCALE_MIN = 0.94;
    // The held piece's scale in his hand.
    static constexpr double HELD_SCALE = 0.54;

    // What a tap draw (1 to 100) brings on an idle, still mascot.
    enum class TapReaction { Okoru1, Okoru2, Okoru3, Squash };
    static TapReaction tapReactionFor(int r);

    // Where each dress-up item's picture lies in its layer (the layer's art puts it there).
    static rt::Point kisekaeItem1Offset(int no);
    static rt::Point kisekaeItem2Offset(int no);
    static rt::Point kisekaeItem3Offset(int no);
    // Head items with hands of their own; the others wear the hands of item 1.
    static bool hasOwnHands(int no) { return no >= 62 && no <= 65; }

    static void bindSymbol();

    Zadizozir();

    // One frame: the squash, the oil bottle, and the cues of the body's current frame.
    void play_loop();
    // Back to the idle loop with the held piece in his hand.
    void idle();
    // Takes a piece of `level`: it falls into his hand while the one held before goes away.
    void gomi(int level);
    // Gives the last piece back; the callback gets the piece as it leaves his hand.
    void cancel(std::function<void(Tenpura&)> callback);
    void oilIn();
    // A tap: a squash or, now and then, one of the angry animations; nothing while he is busy.
    void tap();
    void okoru1();
    void okoru2();
    void okoru3();
    // The present bubble shows from 20 gifts on.
    void fukidashiUpdate();
    // The oil meter while the special oil works.
    void meterUpdate();
    void changeKisekaeItem1(int no);
    void changeKisekaeItem2(int no);
    void changeKisekaeItem3(int no);
    void changeKisekaeItem1BitmapData(rt::BitmapDataPtr head, rt::BitmapDataPtr right,
                                      rt::BitmapDataPtr left);
    void changeKisekaeItem2BitmapData(rt::BitmapDataPtr accessory);
    void changeKisekaeItem3BitmapData(rt::BitmapDataPtr base);

    // The body's frame; he is idle in his loop, at frame 153 or lower.
    int bodyFrame() const;
    bool isIdle() const { return bodyFrame() <= IDLE_LAST; }
    // A give-back whose piece has not left his hand yet.
    bool isCancelBeforeCallback() const {
        return bodyFrame() >= CANCEL_FROM && bodyFrame() < CANCEL_CALLBACK_FRAME;
    }

    rt::Clip* mc = nullptr;
    rt::Container* kisekaeItem1 = nullptr;
    rt::Container* kisekaeItem2 = nullptr;
    rt::Container* kisekaeItem3 = nullptr;
    rt::Container* rightHand = nullptr;
    rt::Container* leftHand = nullptr;
    rt::DisplayObject* oil = nullptr;
    rt::DisplayObject* oilNakami = nullptr;
    rt::Container* tenpuraA = nullptr;
    Tenpura* heldTenpura = nullptr;
    rt::DisplayObject* tenpuraAMask = nullptr;
    Tenpura* tenpuraB = nullptr;
    rt::Clip* cancelButton = nullptr;
    rt::Clip* fukidashiButton = nullptr;
    rt::Clip* watasenaiMC = nullptr;
    rt::Clip* meterWaku = nullptr;
    rt::DisplayObject* dummy = nullptr;

    int onButtonFlg = 0;
    // 0 still, 1 squashing down, 2 springing back.
    int tapFlg = 0;

  private:
    StatusManager* sm() const;
    void maskOn(bool on);
    // Draws the held piece for a level (0: an empty hand) and places it.
    void drawHeld(int level);
    void setTenpuraPosition();
    void squashStep();
    void registerTouches();

    std::shared_ptr<rt::Bitmap> headBitmap_;
    std::shared_ptr<rt::Bitmap> rightHandBitmap_;
    std::shared_ptr<rt::Bitmap> leftHandBitmap_;
    std::shared_ptr<rt::Bitmap> accessoryBitmap_;
    std::shared_ptr<rt::Bitmap> baseBitmap_;
    std::shared_ptr<rt::DisplayObject> mask_;
    std::function<void(Tenpura&)> cancelCallback_;
};
