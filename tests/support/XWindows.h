#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

// The top-level windows titled `title` (under the test script's virtual display there is no
// window manager: a program's windows are children of the root), mapped ones only.
inline std::vector<Window> windowsTitled(Display* d, const std::string& title) {
    std::vector<Window> found;
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return found;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a{};
        XTextProperty name{};
        // The title's bytes as they are (SDL's dialogs name themselves in UTF-8, which
        // XFetchName does not answer).
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            XGetWMName(d, children[i], &name) && name.value) {
            if (name.format == 8 &&
                std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title)
                found.push_back(children[i]);
            XFree(name.value);
        }
    }
    if (children) XFree(children);
    return found;
}
