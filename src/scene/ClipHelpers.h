#pragma once

#include <initializer_list>

#include "runtime/display/Container.h"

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
    // The descendant reached through the child names, or none.
    static rt::DisplayObject* path(rt::DisplayObject* o, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            auto* c = dynamic_cast<rt::Container*>(o);
            o = c ? c->getChildByName(n) : nullptr;
            if (!o) return nullptr;
        }
        return o;
    }
};
