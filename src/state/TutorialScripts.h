#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

class StatusManager;

// The eleven tutorial scripts in the order the main scene tries them each frame, where each
// keeps its step in the game state, and the rows of the tutorial table that their plain
// steps show.
class TutorialScripts {
  public:
    enum Id {
        OPENING,
        MINI_GAME_TICKET,
        RESHIPI,
        MISSION,
        EP1,
        EP2,
        EP3,
        EP4,
        EP5,
        ENDING,
        RESHIPI_COMPLETE,
        COUNT
    };

    // A script's fields in the game state: its done bit in tutorialFlg, its saved step (0 not
    // running), the frames spent in the step and its replay flag.
    struct Counters {
        int bit;
        int& event;
        int& keikaFrame;
        bool& epFlg;
    };
    static Counters counters(StatusManager& sm, int id);
    static int bit(int id);
    // The record level from which an episode starts (0 for the other scripts).
    static int episodeLevel(int id);
    // The layer-1 dress-up item an episode gives (0 for the other scripts).
    static int episodeItem(int id);
    // The last step of an episode (0 for the other scripts).
    static int episodeLastStep(int id);

    // A step that only shows a row: its text, then the picture and the sound beside it.
    static constexpr int PICTURE_KEEP = 0;
    static constexpr int PICTURE_HIDE = -1;
    struct Row {
        Row(int step_, int row_, int picture_ = PICTURE_KEEP, std::string sound_ = "",
            bool nextMark_ = true)
            : step(step_),
              row(row_),
              picture(picture_),
              sound(std::move(sound_)),
              nextMark(nextMark_) {}
        int step;
        int row;
        int picture;        // PICTURE_KEEP, PICTURE_HIDE or 1 to 17
        std::string sound;  // "" for none
        bool nextMark;      // false: taps never move this row on
    };
    // The row step of a script at that step, or none.
    static const Row* row(int id, int step);
    // Every row step of a script, in step order.
    static const std::vector<Row>& rows(int id);
};
