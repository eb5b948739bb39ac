#pragma once

#include <memory>
#include <string>
#include <vector>

#include "clips/StagedClip.h"

class TextWrite;

// The certificate at the end of the ending episode: the text is typed out two frames a
// character, the date comes in, and the close button starts the game again. It has no closing
// part of its own: the new scene replaces it.
class CompleteEnsyutsu : public StagedClip {
  public:
    static constexpr int BTN_SHARE = 1;
    static constexpr int BTN_CLOSE = 2;
    // Typing starts at 130; 131 waits for it to end; 228, the last frame, waits for a button.
    static constexpr int TYPE_FRAME = 130;
    static constexpr int TYPED_WAIT_FRAME = 131;
    static constexpr int OPEN_STOP = 228;
    static constexpr int SHARE_FRAME = 209;
    static constexpr int FRAMES_PER_CHARACTER = 2;
    // Frames after the typing at which the date shows and the clip plays on.
    static constexpr int DATE_WAIT = 24;
    static constexpr int PLAY_ON_WAIT = 48;

    static const std::vector<std::string>& certificateLines();
    // "2026年3月7日": the local date without leading zeros.
    static std::string dateText(double wallMs);

    CompleteEnsyutsu();
    ~CompleteEnsyutsu() override;
    void _start(IFMainScene* scene);
    void play_loop() override;
    void _delete() override;

  protected:
    bool frameCue(int frame) override;

  private:
    std::unique_ptr<TextWrite> textWrite;
};
