#pragma once

#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Geometry.h"
#include "runtime/input/PointerInput.h"
#include "runtime/loop/Runtime.h"

// Finding controls the way a script does with a dump: by the path of names below an object.
namespace stagewalk {

// The descendant at "a/b/c" (or "a.b.c") below `root`, or none.
inline rt::DisplayObject* find(rt::DisplayObject* root, const std::string& path) {
    rt::DisplayObject* o = root;
    std::size_t start = 0;
    while (o && start <= path.size()) {
        const std::size_t end = path.find_first_of("/.", start);
        auto* c = dynamic_cast<rt::Container*>(o);
        o = c ? c->getChildByName(path.substr(start, end - start)) : nullptr;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return o;
}

// The centre of the object's bounds on the stage.
inline rt::Point centre(const rt::DisplayObject* o) {
    const rt::Rect r = o->getBounds(&rt::Runtime::get().stage());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A press and release at the object's centre, as a finger does.
inline void tap(const rt::DisplayObject* o) {
    const rt::Point p = centre(o);
    rt::PointerInput::get().press(p.x, p.y);
    rt::PointerInput::get().release(p.x, p.y);
}

}  // namespace stagewalk
