#pragma once

#include <string>
#include <vector>

#include "app/Main.h"
#include "runtime/sound/SoundChannel.h"
#include "ui/MySound.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"

// The effects of `ids` that started in the current frame: each restarts at position 0, and a
// frame's time has not yet moved it on.
inline std::vector<std::string> startedSounds(Main& root, const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    if (!root.soundMaster) return out;
    for (const std::string& id : ids) {
        const MySound* s = root.soundMaster->sm->se(id);
        if (s && s->isPlay() && s->soundChannel() && s->soundChannel()->position() == 0)
            out.push_back(id);
    }
    return out;
}
