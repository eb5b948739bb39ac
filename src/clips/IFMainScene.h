#pragma once

#include "runtime/display/Geometry.h"

namespace rt {
class Clip;
}
class MissionBoard;
class StagedClip;
class Zadizozir;

// What the main scene's staged clips, boards and popups may ask of it: the few HUD parts they
// drive, the mascot, the board, the hand-overs from one sequence to the next and the rules they
// set off. The scene implements it; the clips know no more of the scene than this.
class IFMainScene {
  public:
    // The HUD parts a clip plays or switches while it runs.
    enum class HudClip { ReshipiButton, TenpuraStockMeter, ZukanButton, ItemButton };
    // The result and celebration sequences one clip hands over to another, or a popup pauses.
    enum class Sequence { NewTenpura, VadAdeTicketScore, GohoubiKakunin, MiniGameResult };

    virtual ~IFMainScene() = default;

    virtual rt::Clip* hudClip(HudClip which) const = 0;
    // The radish mascot of the scene, if it has one.
    virtual Zadizozir* zadizozirClip() const = 0;
    // The board that exists, whichever kind; none before the first build.
    virtual MissionBoard* missionBoard() const = 0;
    // A stage point in the scene's own coordinates.
    virtual rt::Point globalToScene(rt::Point global) const = 0;
    virtual int getTenpuraNum() const = 0;

    // Opens a sequence above the others (with its boost type where it takes one); one of a kind
    // at a time.
    virtual void openSequence(Sequence which, int arg = 0) = 0;
    // The running or finished sequence of that kind the scene still holds, or none.
    virtual StagedClip* sequence(Sequence which) const = 0;

    virtual void missionStart() = 0;
    virtual void missionChange() = 0;
    virtual void missionCompleteHantei() = 0;
    virtual void tenpuraStockUpdate() = 0;
    virtual void ageZanmaiFill() = 0;

    // The sorting mini game's notices: the how-to on the first game, else the start notice;
    // whether one of them is still held.
    virtual void openMiniGameNotice(bool firstGame) = 0;
    virtual bool miniGameNoticeOpen() const = 0;
    virtual void openMiniGameHousyuuPop(int housyuuKind) = 0;

  protected:
    IFMainScene() = default;
    IFMainScene(const IFMainScene&) = default;
    IFMainScene& operator=(const IFMainScene&) = default;
};
