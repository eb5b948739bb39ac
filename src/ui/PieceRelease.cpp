#include "ui/PieceRelease.h"

#include "app/Main.h"
#include "ui/MyClickManager.h"
#include "ui/Tutility.h"

void PieceRelease::release(rt::Container* clip) {
    if (!clip) return;
    Tutility::_stopAllMovieClips(clip);
    if (Main* m = Main::getInstance(); m && m->myClickManager)
        m->myClickManager->removeEventListenerAll(clip);
    clip->removeChildren();
}
