#pragma once

#include <string>

#include "runtime/display/BitmapData.h"

// Static helpers of the game library: countdown and table texts, grey pictures.
class Sutility {
  public:
    // Seconds as "mm:ss" with the hours dropped; "00:00" for zero, less, or no number.
    static std::string secHenkan(double seconds);
    // The line-break markers of table texts, "@" and the full-width "＠", become CR.
    static std::string kaigyo_henkan(const std::string& str);
    // A grey copy: each visible pixel takes the mean of its red, green and blue (cut); alpha
    // and fully transparent pixels stay. The source is unchanged.
    static rt::BitmapDataPtr grayscale_filter(const rt::BitmapData& picture);
};
