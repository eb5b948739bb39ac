/*
 * Fills in the UFO's tag and milestone badge once, in the constructor, from the set count in the
 * running game's state. A later change of the count does not reach an existing clip.
 */
#include "clips/MissionSetCompleteUFO.h"

#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/PieceRelease.h"
#include "ui/Tutility.h"

void MissionSetCompleteUFO::bindSymbol() {
    rt::Library::get().bind<MissionSetCompleteUFO>("MissionSetCompleteUFO");
}

int MissionSetCompleteUFO::kiribanFrame(int sets) {
    // The frame is the index plus one: 777 at index 3 gives frame 4, while 778 matches nothing and
    // gives 0.
    static constexpr int kMilestones[] = {100, 200, 500, 777, 1000};
    for (int i = 0; i < 5; ++i)
        if (sets == kMilestones[i]) return i + 1;
    return 0;
}

MissionSetCompleteUFO::MissionSetCompleteUFO() : rt::Clip("MissionSetCompleteUFO") {
    GameServices* m = GameServices::running();
    StatusManager* sm = m && m->pro ? m->pro->statusManager.get() : nullptr;
    // Without running services or state the count is 0, so the tag reads zero and the badge stays
    // hidden.
    const int sets = sm ? sm->missionSetCompleteNum : 0;
    if (auto* t = dynamic_cast<rt::TextField*>(ClipHelpers::find(this, "tag.setCompleteNumText")))
        t->setText(std::to_string(sets) + "セット");
    if (auto* badge = child<rt::Clip>("kiribanMC")) {
        const int frame = kiribanFrame(sets);
        badge->setVisible(frame > 0);
        if (frame > 0) badge->gotoAndStop(frame);
    }
    Tutility::toEnabled(this, false);
}

void MissionSetCompleteUFO::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
