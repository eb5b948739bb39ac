/*
 * Fills the mission popup once, in _start, from the mission fields of StatusManager. The mission
 * type picks the picture frame, the description and one of three forms of remaining count: sets,
 * pieces or a combo. Later changes to the state do not reach the open popup. The change button
 * only opens the confirmation above it, and that popup closes this one on yes.
 */
#include "screens/MissionPop.h"

#include <algorithm>

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "screens/MissionChangeKakuninPop.h"
#include "screens/PopupHost.h"
#include "state/BitmapDataMaster.h"
#include "state/MissionRules.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

MissionPop::MissionPop() : Popup("MissionPop", {"closeButton", "missionChangeButton"}) {}

void MissionPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (!sm) return;
    // Keeps the index within the kinds handled here: a stored 9 is treated as 6, a negative value
    // as 0. Kind 0 leaves the picture on the frame it has.
    const int kind = std::clamp(sm->missionType, 0, 6);
    if (auto* picture = control("tenpura"); picture && kind > 0) picture->gotoAndStop(kind);
    std::string setsumei = StatusManager::MISSION_SETSUMEI_VEC[kind];
    // The descriptions carry '@' marks that must not reach the screen.
    setsumei.erase(std::remove(setsumei.begin(), setsumei.end(), '@'), setsumei.end());
    if (auto* t = text("missionText")) t->setText(setsumei);
    if (auto* icon = control("zadizozir"))
        icon->setVisible(kind == StatusManager::MISSION_TYPE_ZADIZOZIR);
    std::string html;
    // The targets are dereferenced only for kinds with at least one slot. The sushi kind shows its
    // count of sets but no pictures.
    if (MissionRules::slotCount(kind) > 0) {
        html =
            "あと<br>" + MissionRules::countHtml(MissionRules::setsLeft(*sm, kind), 32) + "セット";
        if (kind != StatusManager::MISSION_TYPE_SUSHI)
            showPictures(*MissionRules::targets(*sm, kind), StatusManager::MISSION_AMI_TENPURA_MAX);
    } else if (kind == StatusManager::MISSION_TYPE_ZADIZOZIR) {
        html = "あと<br>" + MissionRules::countHtml(sm->missionZadizozirTargetCount, 32) + "コ";
        showPictures(sm->missionZadizozirTargetTenpuraLevels,
                     StatusManager::MISSION_ZADIZOZIR_TENPURA_MAX);
    } else if (kind == StatusManager::MISSION_TYPE_COMBO) {
        html = MissionRules::countHtml(sm->missionComboTargetCount, 32) + "<br>コンボしよう";
        if (auto* t = text("tenpura.mc.comboText"))
            t->setText(std::to_string(sm->missionComboTargetCount));
    }
    // For a kind that matched none of the branches the string is empty, which clears the field.
    if (auto* t = text("missionSetText")) t->setHtmlText(html);
    enableControl("closeButton", true);
    enableControl("missionChangeButton", true);
}

void MissionPop::showPictures(const std::vector<int>& levels, std::size_t count) {
    BitmapDataMaster* bm = main_ ? main_->bitmapDataMaster : nullptr;
    // Stops at the shorter of the two: with a count of 4 and two levels, only tenpura0 and
    // tenpura1 are set, and the other pieces keep their look.
    for (std::size_t i = 0; i < count && i < levels.size(); ++i) {
        auto* piece = dynamic_cast<Tenpura*>(control("tenpura.mc.tenpura" + std::to_string(i)));
        if (!piece || !bm) continue;
        piece->level = levels[i];
        piece->changeBitmapData(bm->getTenpuraB(levels[i]));
    }
}

void MissionPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    switch (bit) {
        case BTN_CLOSE:
            GameServices::playSE("se_button");
            close();
            return;
        case BTN_MISSION_CHANGE:
            GameServices::playSE("se_button");
            scene->popups().open<MissionChangeKakuninPop>();
            return;
        default:
            return;
    }
}
