#pragma once

#include <string>

#include "runtime/platform/AppIdentity.h"

// The game's name and the help lines of its settings, told to the runtime before all else.
rt::AppIdentity pelmoraIdentity();

// Builds the game on the stage once the runtime is set up (library loaded, stage sized).
void pelmoraBoot();

// Whether the game's data tables in the asset folder are whole; else false with one line
// naming the file and line in error. Checked at start, before the game is built.
bool pelmoraTablesWhole(std::string* error);
