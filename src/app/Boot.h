#pragma once

#include "runtime/platform/AppIdentity.h"

// The game's name and the help lines of its settings, told to the runtime before all else.
rt::AppIdentity pelmoraIdentity();

// Builds the game on the stage once the runtime is set up (library loaded, stage sized).
void pelmoraBoot();
