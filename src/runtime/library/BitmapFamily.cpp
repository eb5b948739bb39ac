/*
 * Reads a picture name, or a name pattern with a list of numbers, from JSON and expands it into
 * the full list of names. parse() fills the pattern and numbers that names() later combines, so it
 * has to succeed first.
 */
#include "runtime/library/BitmapFamily.h"

namespace rt {

bool BitmapFamily::parse(const nlohmann::json& j, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    // Old contents go before any check, so a failed parse does not leave the previous family in
    // place.
    pattern_.clear();
    numbers_.clear();
    if (!j.is_object()) return fail("an object is expected");
    if (!j.contains("name") || !j["name"].is_string()) return fail("\"name\" text is missing");
    pattern_ = j["name"].get<std::string>();
    if (!j.contains("numbers")) return true;
    if (!j["numbers"].is_array()) return fail("\"numbers\" must be a list");
    for (const nlohmann::json& v : j["numbers"]) {
        if (v.is_number_integer()) {
            numbers_.push_back(v.get<int>());
        } else if (v.is_array() && v.size() == 2 && v[0].is_number_integer() &&
                   v[1].is_number_integer()) {
            // The wider type keeps the difference, and the loop counter when "to" is the largest
            // int, from overflowing.
            const long long from = v[0].get<int>(), to = v[1].get<int>();
            // Checked before anything is added, so a huge range costs no memory. With room for 10,
            // [1, 10] passes (9 < 10) and [1, 11] fails. A range that runs backwards adds nothing.
            if (to - from >= static_cast<long long>(MAX_NUMBERS - numbers_.size()))
                return fail("\"numbers\" names more than " + std::to_string(MAX_NUMBERS) +
                            " pictures");
            for (long long n = from; n <= to; ++n) numbers_.push_back(static_cast<int>(n));
        } else {
            return fail("\"numbers\" holds whole numbers and [from, to] ranges");
        }
        if (numbers_.size() > MAX_NUMBERS)
            return fail("\"numbers\" names more than " + std::to_string(MAX_NUMBERS) + " pictures");
    }
    if (pattern_.find("{n}") == std::string::npos)
        return fail("a family with numbers needs {n} in its name");
    return true;
}

std::vector<std::string> BitmapFamily::names() const {
    if (numbers_.empty()) return {pattern_};
    std::vector<std::string> out;
    out.reserve(numbers_.size());
    for (int n : numbers_) out.push_back(withNumber(pattern_, n));
    return out;
}

// Replaces every "{n}", without padding: "tile{n}" with 7 gives "tile7". The search resumes after
// the inserted digits.
std::string BitmapFamily::withNumber(const std::string& text, int n) {
    std::string out = text;
    const std::string number = std::to_string(n);
    for (std::size_t at = 0; (at = out.find("{n}", at)) != std::string::npos; at += number.size())
        out.replace(at, 3, number);
    return out;
}

}  // namespace rt
