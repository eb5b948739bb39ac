#pragma once

#include <functional>
#include <string>

#include "runtime/display/DisplayObject.h"

// A scene class as the controller's registry holds it: its name and how to build one.
// Classes compare by identity; sceneClass<T>() gives the one instance for T.
struct SceneClass {
    std::string name;
    std::function<rt::DisplayObjectPtr()> create;
};

// T names itself with a static SCENE_NAME and is built with rt::make<T>().
template <class T>
const SceneClass* sceneClass() {
    static const SceneClass c{T::SCENE_NAME, [] { return rt::make<T>(); }};
    return &c;
}
