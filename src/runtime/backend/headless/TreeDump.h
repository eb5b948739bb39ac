#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Stage.h"

namespace rt {

// The display tree as JSON, so a script can find a control by name: every object below the
// stage, depth first in child order, with its path of names ("#i" for an unnamed child at
// index i), class or symbol, current frame (clips), visibility and bounds in stage units; and
// how many sounds are playing.
class TreeDump {
  public:
    static nlohmann::json toJson(Stage& stage);
    static bool write(Stage& stage, const std::string& path, std::string* error);
};

}  // namespace rt
