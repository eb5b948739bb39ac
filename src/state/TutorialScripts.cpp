/*
 * Holds the fixed data of the tutorial scripts and looks it up by script id: the flag bit, the
 * rows shown at each step and, for the five episodes, the start level, gift and last step. The
 * same id indexes kBits and allRows, so both have to keep the order of the ids. counters joins
 * this data to the running state, which lives in StatusManager; nothing here changes while the
 * game runs. An id out of range gives 0, an empty list or null, except in counters, which falls
 * back to the opening.
 */
#include "state/TutorialScripts.h"

#include "state/StatusManager.h"

namespace {
using SM = StatusManager;
using Row = TutorialScripts::Row;
constexpr int HIDE = TutorialScripts::PICTURE_HIDE;

// Indexed by script id. The values are masks, tested with & against tutorialFlg, not bit
// positions. A list that is too short would still compile and leave 0 at its end, so a new script
// needs its mask at the place of its id.
constexpr std::array<int, TutorialScripts::COUNT> kBits = {SM::TUTORIAL_OPENING,
                                                           SM::TUTORIAL_MINI_GAME_TICKET,
                                                           SM::TUTORIAL_RESHIPI,
                                                           SM::TUTORIAL_MISSION,
                                                           SM::TUTORIAL_EP1,
                                                           SM::TUTORIAL_EP2,
                                                           SM::TUTORIAL_EP3,
                                                           SM::TUTORIAL_EP4,
                                                           SM::TUTORIAL_EP5,
                                                           SM::TUTORIAL_ENDING,
                                                           SM::TUTORIAL_RESHIPI_COMPLETE};

struct Episode {
    // The five levels rise from 10 to 150, so 0 is free to mean "no episode" in episodeLevel.
    int level;
    int item;
    // In all five episodes this lies two past the step of the last row: episode 1 shows its last
    // row at step 22 and ends at 24. When rows are added to or taken from the end of an episode,
    // this number has to move with them.
    int lastStep;
};
// Episodes 1 to 5: the record level that starts each, its gift, its last step.
constexpr Episode kEpisodes[] = {
    {10, 25, 24}, {30, 26, 28}, {50, 27, 30}, {100, 28, 32}, {150, 29, 32}};

// Null for a script that is not an episode, which the three getters below turn into 0.
const Episode* episode(int id) {
    if (id < TutorialScripts::EP1 || id > TutorialScripts::EP5) return nullptr;
    // Needs the ids EP1 to EP5 to be consecutive: EP3 lies two after EP1 and so takes the third
    // entry, level 50 with item 27 and last step 30.
    return &kEpisodes[id - TutorialScripts::EP1];
}

// The rows each script shows, by step, with their pictures and sounds. A step may also act
// (open the window first, move a finger, start a flash or the music): that is the scene's.
const std::array<std::vector<Row>, TutorialScripts::COUNT>& allRows() {
    // Each row gives its step, the row shown, then the picture and the sound where there are any.
    // The values go by position, so a row with a sound but no new picture has to spell out
    // PICTURE_KEEP, as step 43 of the opening does. Steps rise within each script but leave gaps,
    // mostly every other number; the opening jumps from 40 to 43. The lists stand in the order of
    // the ids, the same as kBits.
    static const std::array<std::vector<Row>, TutorialScripts::COUNT> rows = {{
        // opening
        {{6, 6},
         {8, 7},
         {10, 8},
         {12, 9},
         {14, 10},
         {16, 13},
         {18, 14},
         {20, 15},
         {22, 16, 1},
         {24, 17},
         {26, 20, HIDE},
         {28, 21, 2},
         {30, 22, 3},
         {32, 23, HIDE},
         {34, 24},
         {36, 26, 4},
         {38, 27},
         {40, 28, HIDE, "", false},
         {43, 34, TutorialScripts::PICTURE_KEEP, "se_rappa"},
         {45, 35},
         {47, 37},
         {49, 38},
         {51, 39},
         {53, 44},
         {56, 48},
         {58, 50},
         {60, 51},
         {62, 52},
         {64, 53},
         {67, 58},
         {69, 59},
         {71, 60},
         {73, 62}},
        // mini-game ticket
        {{2, 67}, {4, 68}, {6, 69}, {8, 70}, {10, 71}},
        // recipe book
        {{1, 76}},
        // mission
        {{2, 81}, {4, 82}, {6, 83}, {8, 84}, {10, 85}, {12, 86}, {14, 89}, {16, 90}},
        // episode 1
        {{2, 126},
         {4, 127},
         {6, 128, 5, "se_rappa"},
         {8, 129},
         {10, 130},
         {12, 131},
         {14, 132},
         {16, 133},
         {18, 135},
         {20, 136},
         {22, 137}},
        // episode 2
        {{2, 142},
         {4, 143, 6, "se_rappa"},
         {6, 144},
         {8, 145},
         {10, 146},
         {12, 147},
         {14, 148},
         {16, 149},
         {18, 150},
         {20, 153},
         {22, 154},
         {24, 156},
         {26, 157}},
        // episode 3
        {{2, 161},
         {4, 162},
         {6, 163},
         {8, 164},
         {10, 165, 7, "se_rappa"},
         {12, 166},
         {14, 167},
         {16, 168},
         {18, 169},
         {20, 170},
         {22, 171},
         {24, 172},
         {26, 174},
         {28, 175}},
        // episode 4
        {{2, 179},
         {4, 180},
         {6, 181},
         {8, 182, 8},
         {10, 183},
         {12, 184, HIDE},
         {14, 185},
         {16, 187},
         {18, 188, 9, "se_rappa"},
         {20, 189},
         {22, 190},
         {24, 192},
         {26, 193},
         {28, 195},
         {30, 196}},
        // episode 5
        {{2, 202},
         {4, 203},
         {6, 204, 10, "se_rappa"},
         {8, 205},
         {10, 206},
         {12, 208, HIDE},
         {14, 209, 11},
         {16, 210},
         {18, 211},
         {20, 212},
         {22, 213},
         {24, 215, HIDE},
         {26, 216},
         {28, 218},
         {30, 219}},
        // ending
        {{2, 223},
         {4, 224},
         {6, 225, 12, "se_rappa"},
         {8, 226, 13},
         {10, 227, HIDE},
         {12, 228, TutorialScripts::PICTURE_KEEP, "se_whiteOut"},
         {14, 230},
         {16, 231, 14, "se_ed3"},
         {18, 232},
         {20, 233},
         {22, 234},
         {24, 236},
         {26, 237},
         {28, 238},
         {30, 239},
         {32, 240},
         {34, 242, 15},
         {36, 243},
         {38, 244, 16, "se_ed5"},
         {40, 245},
         {42, 246},
         {44, 247, HIDE, "se_whiteOut"},
         {46, 249},
         {48, 250},
         {50, 251},
         {52, 252, 17, "se_ed6"},
         {54, 254},
         {56, 255},
         {58, 256},
         {60, 257},
         {62, 258, TutorialScripts::PICTURE_KEEP, "se_gaan"},
         {64, 259},
         {66, 260},
         {68, 262},
         {70, 264},
         {72, 267, HIDE},
         {74, 268},
         {76, 271},
         {78, 272},
         {80, 274},
         {82, 275}},
        // recipe book complete
        {{2, 292}, {4, 295}, {6, 298}, {8, 300}, {10, 301}},
    }};
    return rows;
}
}  // namespace

// Picks the four values that belong to one script, so the caller can handle every script alike.
// They are matched to the fields of Counters by position: the mask, the event, its frame count and
// the flag. A new script needs a case here, or it would run on the values of the opening.
TutorialScripts::Counters TutorialScripts::counters(StatusManager& sm, int id) {
    switch (id) {
        case MINI_GAME_TICKET:
            return {kBits[id], sm.tutorialMiniGameTicketEvent,
                    sm.tutorialMiniGameTicketEventKeikaFrame, sm.tutorialMiniGameTicketEpFlg};
        case RESHIPI:
            return {kBits[id], sm.tutorialReshipiEvent, sm.tutorialReshipiEventKeikaFrame,
                    sm.tutorialReshipiEpFlg};
        case MISSION:
            return {kBits[id], sm.tutorialMissionEvent, sm.tutorialMissionEventKeikaFrame,
                    sm.tutorialMissionEpFlg};
        case EP1:
            return {kBits[id], sm.tutorialEp1Event, sm.tutorialEp1EventKeikaFrame,
                    sm.tutorialEp1EpFlg};
        case EP2:
            return {kBits[id], sm.tutorialEp2Event, sm.tutorialEp2EventKeikaFrame,
                    sm.tutorialEp2EpFlg};
        case EP3:
            return {kBits[id], sm.tutorialEp3Event, sm.tutorialEp3EventKeikaFrame,
                    sm.tutorialEp3EpFlg};
        case EP4:
            return {kBits[id], sm.tutorialEp4Event, sm.tutorialEp4EventKeikaFrame,
                    sm.tutorialEp4EpFlg};
        case EP5:
            return {kBits[id], sm.tutorialEp5Event, sm.tutorialEp5EventKeikaFrame,
                    sm.tutorialEp5EpFlg};
        case ENDING:
            return {kBits[id], sm.tutorialEndingEvent, sm.tutorialEndingEventKeikaFrame,
                    sm.tutorialEndingEpFlg};
        case RESHIPI_COMPLETE:
            return {kBits[id], sm.tutorialReshipiCompleteEvent,
                    sm.tutorialReshipiCompleteEventKeikaFrame, sm.tutorialReshipiCompleteEpFlg};
        // Takes OPENING itself and any unknown id. The mask is read with OPENING rather than id,
        // because an unknown id could lie outside kBits.
        default:
            return {kBits[OPENING], sm.tutorialOpeningEvent, sm.tutorialOpeningEventKeikaFrame,
                    sm.tutorialOpeningEpFlg};
    }
}

// An unknown id gives 0, a mask that matches no flag, so testing it with & is false.
int TutorialScripts::bit(int id) {
    return id >= 0 && id < COUNT ? kBits[id] : 0;
}

int TutorialScripts::episodeLevel(int id) {
    const Episode* e = episode(id);
    return e ? e->level : 0;
}

// The gifts are items 25 to 29, so 0 can stand for "no gift".
int TutorialScripts::episodeItem(int id) {
    const Episode* e = episode(id);
    return e ? e->item : 0;
}

int TutorialScripts::episodeLastStep(int id) {
    const Episode* e = episode(id);
    return e ? e->lastStep : 0;
}

// The lists are static and constant, so the reference stays good for the whole run, also the empty
// one for an unknown id.
const std::vector<Row>& TutorialScripts::rows(int id) {
    static const std::vector<Row> none;
    return id >= 0 && id < COUNT ? allRows()[id] : none;
}

const Row* TutorialScripts::row(int id, int step) {
    // A plain search is enough for lists this short, and no step occurs twice within a script. In
    // episode 1, step 6 finds row 128 with picture 5 and "se_rappa".
    for (const Row& r : rows(id))
        if (r.step == step) return &r;
    // The usual answer for a step between two rows, such as step 5 of episode 1, and also the
    // answer for an unknown id. The caller has to test for null before using the row.
    return nullptr;
}
