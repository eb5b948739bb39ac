/*
 * Shows a button for each episode whose done bit is set in tutorialFlg, and flags the matching
 * script when one is pressed. episodes() is the table _start() works from: one pass shows or hides
 * the buttons, a second places the left button of each row. serve() does not use that table but
 * maps the pressed bit to a script through its own.
 */
#include "screens/EpPop.h"

#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/TutorialScripts.h"
#include "ui/GameServices.h"

// The order matters: _start() takes entries 0 and 1, 2 and 3 and so on as the left and right
// button of a row, so an entry inserted in the middle would shift every later pair.
const std::vector<EpPop::Episode>& EpPop::episodes() {
    using SM = StatusManager;
    static const std::vector<Episode> list = {
        {"openingButton", SM::TUTORIAL_OPENING},
        {"ep1Button", SM::TUTORIAL_EP1},
        {"ep2Button", SM::TUTORIAL_EP2},
        {"ep3Button", SM::TUTORIAL_EP3},
        {"ep4Button", SM::TUTORIAL_EP4},
        {"ep5Button", SM::TUTORIAL_EP5},
        {"endingButton", SM::TUTORIAL_ENDING},
        {"reshipiCompleteButton", SM::TUTORIAL_RESHIPI_COMPLETE}};
    return list;
}

EpPop::EpPop()
    : Popup("EpPop", {"openingButton", "ep1Button", "ep2Button", "ep3Button", "ep4Button",
                      "ep5Button", "endingButton", "reshipiCompleteButton", "closeButton"}) {}

void EpPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    // Without a status manager the mask is 0, which hides every episode button.
    const int seen = sm ? sm->tutorialFlg : 0;
    const auto& list = episodes();
    for (const Episode& e : list)
        if (auto* button = control(e.button)) button->setVisible((seen & e.tutorialBit) != 0);
    // The buttons stand in rows of two: a left one without its right partner moves to the
    // middle of its row.
    for (std::size_t left = 0; left + 1 < list.size(); left += 2) {
        auto* button = control(list[left].button);
        if (!button) continue;
        // Only the right entry's bit decides. With the opening seen but not ep1, openingButton
        // goes to 0; with both seen it goes to -120.
        const bool partner = (seen & list[left + 1].tutorialBit) != 0;
        button->setX(partner ? LEFT_X : LONE_X);
    }
    enableControls();
}

void EpPop::serve(int bit) {
    StatusManager* sm = state();
    if (!sm) return;
    GameServices::playSE("se_button");
    if (bit == BTN_CLOSE) {
        close();
        return;
    }
    // The list stays open; the scripts play the episodes asked for one after another, in
    // their own order.
    static constexpr std::pair<int, int> kReplays[] = {
        {BTN_OPENING, TutorialScripts::OPENING},
        {BTN_EP1, TutorialScripts::EP1},
        {BTN_EP2, TutorialScripts::EP2},
        {BTN_EP3, TutorialScripts::EP3},
        {BTN_EP4, TutorialScripts::EP4},
        {BTN_EP5, TutorialScripts::EP5},
        {BTN_ENDING, TutorialScripts::ENDING},
        {BTN_RESHIPI_COMPLETE, TutorialScripts::RESHIPI_COMPLETE}};
    // The button bits are distinct, so at most one entry matches; an unknown bit sounds but flags
    // nothing.
    for (const auto& [button, script] : kReplays)
        if (bit == button) TutorialScripts::counters(*sm, script).epFlg = true;
}
