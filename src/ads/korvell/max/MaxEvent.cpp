/*
 * Builds an event from the two texts of a status answer: the level is cut into items at its
 * commas, and each item is matched against nine labels to fill the values. Everything is kept as
 * text; only the revenue is read as a number, and only on request.
 */
#include "ads/korvell/max/MaxEvent.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <vector>

// Holds addresses rather than copies, so the table does not depend on the strings having been
// constructed before it.
const std::string* const MaxEvent::TYPES[11] = {
    &DID_INITIALIZE_SDK, &DID_LOAD,         &DID_FAIL_TO_LOAD,    &DID_DISPLAY,
    &DID_CLICK,          &DID_HIDE,         &DID_FAIL_TO_DISPLAY, &DID_REWARD_USER,
    &DID_AD_EXPANDED,    &DID_AD_COLLAPSED, &DID_PAY_REVENUE};

// All ten parameters are strings, so the compiler will not notice two that are swapped; fromLevel
// passes them in the order of its labels.
MaxEvent::MaxEvent(std::string type, std::string adUnitID, std::string adNetworkName,
                   std::string placement, std::string creativeId, std::string dspName,
                   std::string adFormat, std::string revenue, std::string errorCode,
                   std::string errorMessage)
    : rt::Event(std::move(type), false, false),
      adUnitID_(std::move(adUnitID)),
      adNetworkName_(std::move(adNetworkName)),
      placement_(std::move(placement)),
      creativeId_(std::move(creativeId)),
      dspName_(std::move(dspName)),
      adFormat_(std::move(adFormat)),
      revenue_(std::move(revenue)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)) {}

namespace {

// Example: "AdUnitID:x , ,Revenue:0.5," becomes "AdUnitID:x,,Revenue:0.5" and then the two items
// "AdUnitID:x" and "Revenue:0.5". An empty text gives no items.
std::vector<std::string> items(const std::string& level) {
    static const std::regex blanksAroundComma("[ \\t\\r\\n]*,[ \\t\\r\\n]*");
    std::string text = std::regex_replace(level, blanksAroundComma, ",");
    if (!text.empty() && text.front() == ',') text.erase(0, 1);
    if (!text.empty() && text.back() == ',') text.pop_back();
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

MaxEvent MaxEvent::fromLevel(const std::string& code, const std::string& level) {
    // The index ties three things together: label, slot in values and constructor argument. A new
    // label must be added at the same place in all of them.
    static const char* const kLabels[9] = {
        "AdUnitID:", "AdNetworkName:", "Placement:", "CreativeId:",  "DspName:",
        "AdFormat:", "Revenue:",       "ErrorCode:", "ErrorMessage:"};
    std::string values[9];
    for (const std::string& item : items(level)) {
        for (int i = 0; i < 9; ++i) {
            const std::string label = kLabels[i];
            size_t at = item.find(label);
            if (at == std::string::npos) continue;
            values[i] = item.substr(0, at) + item.substr(at + label.size());
        }
    }
    return MaxEvent(code, values[0], values[1], values[2], values[3], values[4], values[5],
                    values[6], values[7], values[8]);
}

// The whole text has to match before strtod sees it, since strtod alone would read "12abc" as 12.
// So " 1.5e-3 " gives 0.0015 and "12abc" gives NaN, which equals nothing and needs std::isnan to
// detect.
double MaxEvent::revenueValue() const {
    static const std::regex number(
        "[ \\t\\r\\n]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?"
        "[ \\t\\r\\n]*");
    static const std::regex blank("[ \\t\\r\\n]*");
    if (std::regex_match(revenue_, blank)) return 0;
    if (!std::regex_match(revenue_, number)) return std::nan("");
    return std::strtod(revenue_.c_str(), nullptr);
}
