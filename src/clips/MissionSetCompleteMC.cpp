/*
 * Opens a clip that carries its own copy of the scene's board, puts the player's pieces on that
 * copy, and hands over to the scene for judging at the last frame. _start records the scene as
 * owner and then fills the copy; from there StagedClip::play_loop drives the clip through frameCue
 * and onFinished. The constructors at the end differ in their symbol, the copy's name and the
 * function that picks the scene's board. An empty function selects the path that copies sushi
 * plates.
 */
#include "clips/MissionSetCompleteMC.h"

#include "clips/IFMainScene.h"
#include "clips/MissionAmiMC.h"
#include "clips/MissionAmiSetCompleteMC.h"
#include "clips/MissionBoard.h"
#include "clips/MissionSushiMC.h"
#include "clips/MissionSushiSetCompleteMC.h"
#include "clips/MissionTeisyokuMC.h"
#include "clips/MissionTeisyokuSetCompleteMC.h"
#include "clips/MissionTendonMC.h"
#include "clips/MissionTendonSetCompleteMC.h"
#include "clips/Tenpura.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

MissionSetCompleteMC::MissionSetCompleteMC(const std::string& symbol, const std::string& copyName,
                                           std::function<MissionBoard*(MissionBoard*)> sceneBoard)
    : StagedClip(symbol, {}), sceneBoard_(std::move(sceneBoard)) {
    copy_ = getChildByName(copyName);
    Tutility::toEnabled(this, false);
}

void MissionSetCompleteMC::_start(IFMainScene* scene) {
    // This has to come before copyBoard, which reaches the scene through owner(), and owner() is
    // set here.
    startStaged(scene);
    GameServices::playSE("se_ufoMove");
    copyBoard();
}

bool MissionSetCompleteMC::frameCue(int frame) {
    // Returning true ends the step in play_loop before its end test, so the clip cannot finish on
    // this frame.
    if (frame != UFO_SOUND_FRAME) return false;
    GameServices::playSE("se_ufoMove");
    return true;
}

void MissionSetCompleteMC::onFinished() {
    if (IFMainScene* scene = owner()) scene->missionCompleteHantei();
}

void MissionSetCompleteMC::copyBoard() {
    IFMainScene* scene = owner();
    if (!scene) return;
    // A std::function made from nullptr tests false, which is how the sushi clip gets here.
    if (!sceneBoard_) {
        copySushiDishes();
        return;
    }
    auto* copy = dynamic_cast<MissionBoard*>(copy_);
    // Gives null when the scene's board is of another kind; the copy is then left untouched and
    // the clip still plays.
    MissionBoard* board = sceneBoard_(scene->missionBoard());
    if (!copy || !board) return;
    copy->setVisible(true);
    copy->gotoAndStop(copy->totalFrames());
    // Empties the copy's places, so it runs before the loop below, which shows the filled ones
    // again.
    copy->boardUpdate();
    const std::vector<Tenpura*> from = board->slotPieces();
    const std::vector<Tenpura*> to = copy->slotPieces();
    // Places are paired by index up to the shorter list, and a null on either side skips that
    // place.
    for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) {
        if (!to[i] || !from[i]) continue;
        MissionBoard::showLevel(*to[i], from[i]->level);
        to[i]->setVisible(true);
    }
}

void MissionSetCompleteMC::copySushiDishes() {
    auto* group = dynamic_cast<rt::Clip*>(copy_);
    // owner() needs no test here because copyBoard, the one caller, has already returned when it
    // is null.
    auto* board = dynamic_cast<MissionSushiMC*>(owner()->missionBoard());
    if (!group || !board) return;
    const std::vector<Tenpura*> from = board->slotPieces();
    for (int i = 0; i < MissionSushiMC::DISH_MAX; ++i) {
        auto* plate = group->child<rt::Clip>("dish" + std::to_string(i));
        if (!plate) continue;
        // from[i] stays in range because the board's slotPieces gives DISH_MAX entries, with null
        // for a part it cannot find.
        if (auto* piece = dynamic_cast<Tenpura*>(ClipHelpers::find(plate, "mc.tenpura"));
            piece && from[i]) {
            MissionBoard::showLevel(*piece, from[i]->level);
            piece->setVisible(true);
        }
        plate->gotoAndStop(plate->totalFrames());
    }
    // Starts the group at the frame where the scene's plates stand, so the copy takes over from
    // the same position.
    if (board->dish) group->gotoAndPlay(board->dish->currentFrame());
}

// Clears the copy in the way its kind needs, then lets the base release the clip. The base sets
// the flag behind isDeleted(), which makes a second call return at once.
void MissionSetCompleteMC::_delete() {
    if (isDeleted()) return;
    if (auto* copy = dynamic_cast<MissionBoard*>(copy_))
        copy->_delete();
    else if (auto* group = dynamic_cast<rt::Container*>(copy_))
        group->removeChildren();
    copy_ = nullptr;
    sceneBoard_ = nullptr;
    StagedClip::_delete();
}

MissionSushiSetCompleteMC::MissionSushiSetCompleteMC()
    : MissionSetCompleteMC("MissionSushiSetCompleteMC", "missionSushiDish", nullptr) {}

MissionTendonSetCompleteMC::MissionTendonSetCompleteMC()
    : MissionSetCompleteMC(
          "MissionTendonSetCompleteMC", "missionTendonMC",
          [](MissionBoard* b) -> MissionBoard* { return dynamic_cast<MissionTendonMC*>(b); }) {}

MissionTeisyokuSetCompleteMC::MissionTeisyokuSetCompleteMC()
    : MissionSetCompleteMC(
          "MissionTeisyokuSetCompleteMC", "missionTeisyokuMC",
          [](MissionBoard* b) -> MissionBoard* { return dynamic_cast<MissionTeisyokuMC*>(b); }) {}

MissionAmiSetCompleteMC::MissionAmiSetCompleteMC()
    : MissionSetCompleteMC(
          "MissionAmiSetCompleteMC", "missionAmiMC",
          [](MissionBoard* b) -> MissionBoard* { return dynamic_cast<MissionAmiMC*>(b); }) {}
