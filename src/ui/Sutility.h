#pragma once

#include <string>

// Static helpers of the game library: countdown and table texts.
class Sutility {
  public:
    // Seconds as "mm:ss" with the hours dropped; "00:00" for zero, less, or no number.
    static std::string secHenkan(double seconds);
    // The line-break markers of table texts, "@" and the full-width "＠", become CR.
    static std::string kaigyo_henkan(const std::string& str);
};
