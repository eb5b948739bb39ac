#pragma once

#include <initializer_list>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Geometry.h"

// Small display helpers the pot's classes share.
class ClipHelpers {
  public:
    // Both axes at once.
    static void setScale(rt::DisplayObject* o, double s) {
        if (!o) return;
        o->setScaleX(s);
        o->setScaleY(s);
    }
    // Neither the object nor anything inside it takes touches.
    static void untouchable(rt::DisplayObject* o) {
        if (!o) return;
        o->setMouseEnabled(false);
        if (auto* c = dynamic_cast<rt::Container*>(o)) c->setMouseChildren(false);
    }
    // Where a flight from start over the control point to end stands with `dis` of its
    // `disMax` still to go: the quadratic Bezier curve at f = dis / disMax, weighted f² on the
    // start, 2f(1 - f) on the control point and (1 - f)² on the end. With the midpoint as the
    // control point it runs straight; a flight of no length stands at its end.
    static rt::Point flightPoint(rt::Point start, rt::Point control, rt::Point end, double dis,
                                 double disMax) {
        const double f = disMax > 0 ? dis / disMax : 0;
        const double a = f * f, b = 2 * f * (1 - f), c = (1 - f) * (1 - f);
        return {a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y};
    }
    // The descendant reached through the child names, or none.
    static rt::DisplayObject* path(rt::DisplayObject* o, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            auto* c = dynamic_cast<rt::Container*>(o);
            o = c ? c->getChildByName(n) : nullptr;
            if (!o) return nullptr;
        }
        return o;
    }
    // The descendant reached through dotted child names ("mc.closeButton"), or none.
    static rt::DisplayObject* find(rt::DisplayObject* o, const std::string& dotted) {
        std::size_t start = 0;
        while (o) {
            auto* c = dynamic_cast<rt::Container*>(o);
            const std::size_t dot = dotted.find('.', start);
            o = c ? c->getChildByName(dotted.substr(start, dot - start)) : nullptr;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return o;
    }
};
