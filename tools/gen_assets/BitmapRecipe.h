#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/BitmapFamily.h"

// One bitmap family of the library: a name pattern, the numbers it covers, a size and the
// drawing commands (see main.cpp for the format).
class BitmapRecipe {
  public:
    // Reads a recipe; false with a message naming the place when it is malformed.
    bool parse(const nlohmann::json& j, std::string* error);

    const std::string& pattern() const { return family_.pattern(); }
    // The picture names of the family, one per number (one name when there are no numbers).
    std::vector<std::string> names() const { return family_.names(); }
    // The numbers, parallel to names() (a single 0 when there are none).
    std::vector<int> numbers() const {
        return family_.numbers().empty() ? std::vector<int>{0} : family_.numbers();
    }
    // A family of sizes ("sized": true): each number is a picture's width and height in
    // pixels, the drawing (made for width x height) scaled to it.
    bool sized() const { return sized_; }
    // Draws the picture of number `n` (0 for a family without numbers) into a PNG file.
    bool draw(int n, const std::string& path, std::string* error) const;

  private:
    rt::BitmapFamily family_;
    int width_ = 0, height_ = 0;
    bool sized_ = false;
    nlohmann::json commands_;
};
