/*
 * Empties a container for disposal; the children go last, since stopping clips and dropping
 * listeners needs them still attached.
 */
#include "ui/PieceRelease.h"

#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/Tutility.h"

void PieceRelease::release(rt::Container* clip) {
    if (!clip) return;
    Tutility::_stopAllMovieClips(clip);
    if (GameServices* m = GameServices::running(); m && m->myClickManager)
        m->myClickManager->removeEventListenerAll(clip);
    clip->removeChildren();
}
