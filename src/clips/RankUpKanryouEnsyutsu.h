#pragma once

#include "clips/StagedClip.h"

// The rank-up card.
class RankUpKanryouEnsyutsu : public StagedClip {};
