#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

// The picture names of one bitmap recipe of the library: "name" is a pattern in which {n}
// stands for each of "numbers" (whole numbers and [from, to] ranges); without numbers the
// family is the one picture of that name. The generator draws them into bitmaps/NAME.png; the
// game checks at start that each is there.
class BitmapFamily {
  public:
    // More pictures than any family needs: a range beyond it is a mistake, not art.
    static constexpr std::size_t MAX_NUMBERS = 100000;

    // Reads the name and numbers of a recipe; false with the reason when they are malformed.
    bool parse(const nlohmann::json& recipe, std::string* why);

    const std::string& pattern() const { return pattern_; }
    // The numbers in recipe order; empty for a family without numbers.
    const std::vector<int>& numbers() const { return numbers_; }
    // The picture names, one per number (one name when there are no numbers).
    std::vector<std::string> names() const;

    // The text with every {n} replaced by the number.
    static std::string withNumber(const std::string& text, int n);

  private:
    std::string pattern_;
    std::vector<int> numbers_;
};

}  // namespace rt
