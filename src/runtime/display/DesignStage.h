#pragma once

namespace rt {

// The stage the game is drawn for, in stage units, and the frame rate ticks run at: what the
// library header gives, and what everything assumes before a library is loaded or where none is.
struct DesignStage {
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 1120;
    static constexpr int FRAME_RATE = 30;
};

}  // namespace rt
