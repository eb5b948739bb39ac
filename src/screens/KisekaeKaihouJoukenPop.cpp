/*
 * Shows what unlocks an item, with a progress count appended for certain item numbers. The cell is
 * drawn by the list's own routine instead of showItem.
 */
#include "screens/KisekaeKaihouJoukenPop.h"

#include "clips/KisekaeItem.h"
#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Sutility.h"

KisekaeKaihouJoukenPop::KisekaeKaihouJoukenPop()
    : KisekaeItemPop("KisekaeKaihouJoukenPop", {"closeButton"}) {}

std::string KisekaeKaihouJoukenPop::progressText(int kind, int no, int recordLevel,
                                                 int missionsDone) {
    // Tested before the kind, so numbers 3 to 6 get the record text under every kind.
    if (no >= 3 && no <= 6) return "（現在" + std::to_string(recordLevel) + "番目まで発見済み）";
    // The mission items stand at 43 to 47 in kind 3 but at 67 to 71 in kinds 1 and 2. Number 45
    // with 12 missions done gives "（現在12回達成済み）" in kind 3 and an empty string in kind 1.
    const bool missionItem = kind == 3 ? (no >= 43 && no <= 47) : (no >= 67 && no <= 71);
    if (missionItem && kind >= 1 && kind <= 3)
        return "（現在" + std::to_string(missionsDone) + "回達成済み）";
    return "";
}

void KisekaeKaihouJoukenPop::_start(IFPopupScene* scene, int kind, int no) {
    startOn(scene, kind, no);
    // Drawn as in the list, so a secret item keeps its silhouette and a small item its scale.
    if (KisekaeItem* c = cell()) {
        c->kisekaeItemUpdate(kind, no);
        c->asPicture();
    }
    showName(KisekaeItem::isSecret(kind, no) ? "？？？？" : KisekaeItem::itemData(kind, no, 1));
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (auto* t = text("kaihouJoukenText"))
        t->setText(
            Sutility::kaigyo_henkan(KisekaeItem::itemData(kind, no, 3)) +
            progressText(kind, no, sm ? sm->tenpuraMaxLevel : 0, sm ? sm->missionCompleteNum : 0));
    enableControl("closeButton", true);
}
