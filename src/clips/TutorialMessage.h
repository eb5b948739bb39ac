#pragma once

#include <memory>

#include "clips/StagedClip.h"

class TextWrite;

// The tutorial's message window: types one row of the tutorial table after another, shows a
// picture above it and, once a row is written, a next mark. The whole window is one touch
// target (bit 1), so while it shows nothing under it can be touched; a tap may move the script
// on only once the next mark has shown for NEXT_OK_FRAMES frames.
class TutorialMessage : public StagedClip {
  public:
    static constexpr int BTN_TAP = 1;
    // Opens over 3 to 7, rests at 7; close() jumps to 12, the last frame.
    static constexpr int OPEN_STOP = 7;
    static constexpr int CLOSE_FROM = 12;
    static constexpr int WRITE_SPEED = 2;
    static constexpr int NEXT_OK_FRAMES = 12;
    static constexpr int PICTURE_MAX = 17;

    // The inner clip: messageText, picture (whose own mc has one picture a frame), nextOKImage;
    // from its frame 2 it plays the next mark's beat.
    rt::Clip* mc = nullptr;

    TutorialMessage();
    ~TutorialMessage() override;

    void _start(IFMainScene* scene);
    // Row `textNo` of the tutorial table in place of the current text, typed anew; with
    // `nextOKActive` false the row never shows the next mark. The picture stays as it is.
    void textVisible(int textNo, bool nextOKActive = true);
    void play_loop() override;
    // True once the next mark has shown for NEXT_OK_FRAMES frames (the first counts).
    bool getNextOK() const { return nextOK; }
    void pictureVisible(int pictureNo);
    void pictureInvisible();
    void _delete() override;

    // The writer of the current row (the scene finishes a row at once on a tap).
    TextWrite* textWrite() const { return textWrite_.get(); }
    // The holder of the pictures; the white flash goes just below it.
    rt::Clip* picture() const;

  private:
    std::unique_ptr<TextWrite> textWrite_;
    bool nextOKActive = false;
    bool nextOK = false;
    int nextOKKeikaFrame = 0;
};
