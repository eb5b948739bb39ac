/*
 * Finds the level text and starts hidden, taking no touches.
 */
#include "scene/LevelHyouji.h"

LevelHyouji::LevelHyouji() : rt::Clip("LevelHyouji") {
    levelText = child<rt::TextField>("levelText");
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}
