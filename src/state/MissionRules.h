#pragma once

#include <string>
#include <vector>

class StatusManager;

// The mission rules that need no scene: set sizes and sets left, the reward and present draws,
// the dress-up unlocks by completed missions, and the count texts of the sign and the popup.
class MissionRules {
  public:
    // Slots of a board kind's set: 6 sushi, 4 bowl, set meal and net; 0 for the other kinds.
    static int slotCount(int missionType);
    // The target list of a board kind; none for the other kinds.
    static std::vector<int>* targets(StatusManager& sm, int missionType);
    // Whole sets still to place: the list's length over the set size.
    static int setsLeft(const StatusManager& sm, int missionType);
    // The reward of a completed mission for a draw r of 1 to 100: flour 1-50, tenkasu 51-70,
    // ticket 71-100.
    static int boostTypeFor(int r);
    // The radish's present for a draw r of 1 to 100: item 1 (1-15), 2 (16-35), 3 (36-60),
    // 4 (61-100); the auto-merge light is never a present.
    static int presentItemFor(int r);
    // How many of the dress-up unlocks (5, 10, 20, 30 and 40 completed missions) are due.
    static int kisekaeUnlockCount(int missionCompleteNum);
    // The dress-up items of unlock k (0 to 4): head and accessory item 67 + k, base item 43 + k.
    static int kisekaeUnlockItem(int kind, int k);
    // A count in the mission colour, as HTML; a size of 0 keeps the field's own size.
    static std::string countHtml(int n, int size = 0);
};
