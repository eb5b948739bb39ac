#pragma once

// Builds the game on the stage once the runtime is set up (library loaded, stage sized).
void pelmoraBoot();
