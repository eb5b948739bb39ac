/*
 * Opens a popup for one item number, with the item's picture, its name from the tables and a close
 * button.
 */
#include "screens/ZadizozirPresentPop.h"

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/Tables.h"
#include "ui/GameServices.h"

ZadizozirPresentPop::ZadizozirPresentPop() : Popup("ZadizozirPresentPop", {"closeButton"}) {
    setCues({{SOUND_FRAME, "se_rankUpKanryouEnsyutsu", ""}});
}

void ZadizozirPresentPop::_start(IFPopupScene* scene, int no) {
    presentNo = no;
    Popup::_start(scene);
    // The item number is also the picture's frame: item 3 stops on frame 3, and numbers below 1
    // move nothing.
    if (auto* picture = control("zadizozirPresent"); picture && no >= 1) picture->gotoAndStop(no);
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    const std::string name = tables ? tables->getItemData(no, 1) : "";
    if (auto* t = text("zadizozirPresentText"))
        t->setHtmlText("<font color=\"#FF7130\">" + name + "</font>をもらっタ！！");
    enableControl("closeButton", true);
}
