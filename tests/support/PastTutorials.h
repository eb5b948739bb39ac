#pragma once

#include <string>

#include "state/StatusManager.h"
#include "support/ProgramRun.h"
#include "support/SavedValue.h"

// Makes a storage folder whose saved game has seen the tutorial scripts of `tutorialFlg` (by
// default all eleven), so that a play from it enters the pot ready to play instead of meeting
// the opening: a short first run writes the store, then its tutorialFlg is set. False when
// the run or the store failed.
inline bool seedPastTutorials(const std::string& storage,
                              int tutorialFlg = StatusManager::TUTORIAL_ALL_END) {
    const std::string script = ProgramRun::writeScript(storage + ".past.script", {"5 quit"});
    ProgramRun run = ProgramRun::run({"--headless", "--storage", storage, "--script", script,
                                      "--clock", "1700000000000", "--seed", "7"});
    return run.exitCode == 0 &&
           setSavedValue(storage + "/pelmoraDB.db", "tutorialFlg", std::to_string(tutorialFlg));
}
