#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"

// A named container of class T at (x, y) showing a filled w x h rectangle at its origin.
template <class T = rt::Sprite>
std::shared_ptr<T> box(const std::string& name, double x, double y, double w, double h,
                       std::uint32_t color = 0x808080, double fillAlpha = 1) {
    auto s = rt::make<T>();
    s->setName(name);
    s->graphics.beginFill(color, fillAlpha);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    s->setXY(x, y);
    return s;
}
