#pragma once

#include <string>
#include <vector>

#include "runtime/display/Clip.h"

class GameServices;
class IFMainScene;

// A clip its owner opens, steps once a frame, asks about its buttons, closes and releases:
// every popup and sequence of the main scene. It has no listener or timer of its own and
// reports back only through stat and onButtonFlg.
//
// Its timeline: frame 1 goes to frame 2 and stops there; _start plays from frame 3; the
// opening rests at the open stop while the player decides; close() plays the closing part;
// at the last frame play_loop hides the clip and sets stat to 0, and the owner releases it in
// its next step.
class StagedClip : public rt::Clip {
  public:
    struct Frames {
        int openStop = 0;   // 0: the clip runs from frame 3 straight to its last frame
        int closeFrom = 0;  // 0: no closing part that close() plays
        int adFrame = 0;    // 0: no rectangle ad
        std::vector<int> extraStops;
    };

    // 0 until _start, 1 while it runs, 0 again once it has played its last frame.
    int stat = 0;
    // The button bits pressed since the owner last looked.
    int onButtonFlg = 0;

    // The owner's per-frame call while stat is above 0: the cue of the current frame, else the
    // end test.
    virtual void play_loop();
    // Plays the closing part with input off, so a second press reaches nobody.
    virtual void close();
    // Releases the clip: animations stopped, touch targets dropped, children removed, links
    // dropped. A second call does nothing.
    virtual void _delete();
    // The owner's end of a finished clip: animations stopped, hidden, deleted and taken off
    // its parent.
    void release();

    // The rectangle ad inside the ad area (clips with an ad frame only).
    void rectanStart();
    void rectanStop();

    // The lowest of the clip's own bits that is set (0 if none), the word cleared: two presses
    // in one frame give one action, the lower bit's.
    int takeButton();
    // The lowest bit of flg that also lies in mask; 0 if none.
    static int lowestBit(int flg, int mask);

    bool isDeleted() const { return deleted_; }
    IFMainScene* owner() const { return mainScene_; }
    const Frames& frames() const { return frames_; }

  protected:
    StagedClip(const std::string& symbol, Frames frames);

    // The common opening: remembers the owner, stands at (0, 0), visible, plays from frame 3,
    // stat 1. A clip with an ad area hides the footer banner, and its ad area in review mode.
    void startStaged(IFMainScene* owner);
    // A click on the control's hit area `dummy` (or the control itself when it has none) sets
    // the bit; pressing it never darkens it.
    void addButton(rt::DisplayObject* control, int bit);
    // A cue of the clip's timeline: at its frame a sound plays and/or a control becomes
    // touchable.
    struct Cue {
        int frame;
        std::string sound;   // "" for none
        std::string enable;  // the control's path, "" for none
    };
    void setCues(std::vector<Cue> cues) { cues_ = std::move(cues); }
    // The member's cues for the frame it stands at; true when one matched, which ends the
    // frame's chain (so a cue on the last frame keeps the clip there). By default the cues
    // given to setCues.
    virtual bool frameCue(int frame);
    // The step in which the last frame is reached, after the clip hid itself: hand-overs.
    virtual void onFinished() {}
    // close() switches off input of this part: the inner clip when every control lies in it.
    void setInputRoot(rt::DisplayObject* root) { inputRoot_ = root; }
    // The placeholder `rectan600` that frames the rectangle ad; its child `ad` gives the place.
    // It never takes a touch meant for the controls around it.
    void setAdArea(rt::DisplayObject* rectan600);

    // A descendant by child names ("mc.closeButton"), or none.
    rt::DisplayObject* part(const std::string& path) const;
    template <class T>
    T* partAs(const std::string& path) const {
        return dynamic_cast<T*>(part(path));
    }
    // Sub-clips chained in a sequence rest at frame 2, play from 3 and stop at their last.
    static bool atRest(const rt::Clip* c) { return c && c->currentFrame() == 2; }
    static bool atEnd(const rt::Clip* c) { return c && c->currentFrame() >= c->totalFrames(); }
    static void playFrom3(rt::Clip* c);

    GameServices* main_ = nullptr;
    IFMainScene* mainScene_ = nullptr;
    int keikaFrame = 0;

  private:
    const Frames frames_;
    std::vector<Cue> cues_;
    int buttonMask_ = 0;
    bool deleted_ = false;
    rt::DisplayObject* inputRoot_ = this;
    rt::DisplayObject* rectan600_ = nullptr;
};
