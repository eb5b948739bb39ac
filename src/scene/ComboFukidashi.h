#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"

// The combo bubble: the count and the bonus paid, in three sizes by count.
class ComboFukidashi : public rt::Clip {
  public:
    static void bindSymbol();

    ComboFukidashi();
    // Shows the bubble above `point` for `count` and pays the combo bonus into the money.
    void comboFukidashiPlay(rt::Point point, int count);

    rt::Clip* mc1 = nullptr;
    rt::Clip* mc2 = nullptr;
    rt::Clip* comboBonus = nullptr;
};
