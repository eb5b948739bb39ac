#pragma once

#include <array>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

// Static display helpers: money texts and their HTML forms, touch input and timelines of a
// whole clip, flat colouring and capture into a picture.
class Tutility {
  public:
    // Integer part, two decimals, unit text.
    using MoneyTexts = std::array<std::string, 3>;

    static inline const std::string UNIT_COLOR = "#EF5C38";

    // Divides by 1000 once per unit ("A" below 1000, "B" to "Z", then "AA" to "AZ"), cuts the
    // rest to hundredths and shows 999.01 to 999.99 as 999.99. Past "AZ" the division stops,
    // so anything from 1e156 up reads 999.99 AZ. spaceFlg pads the integer part with blanks
    // to three characters.
    static MoneyTexts convertMoneyStyle(double value, bool spaceFlg = false);

    // int.dec, then the unit in the unit colour.
    static std::string moneyPlainForm(const MoneyTexts& m);
    // The plain form followed by "/秒".
    static std::string moneyPerSecondForm(const MoneyTexts& m);
    // int., the decimals in a font element of that size, then the unit in the unit colour.
    static std::string moneySmallDecimalsForm(const MoneyTexts& m, const std::string& size = "24");

    // The shortest decimal text that reads back as the same double, always in plain
    // notation: "12", "0.5", "999.99"; "NaN", "Infinity", "-Infinity"; -0 reads "0".
    static std::string numberToText(double v);

    // The unit text after `divisions` divisions by 1000 (0 to 51).
    static const std::string& unitOf(int divisions);
    static constexpr int UNIT_COUNT = 52;

    // Switches the touch input of the clip and of everything inside it (a child whose own
    // flag is off stays untouchable when switched on).
    static void toEnabled(rt::DisplayObject* clip, bool enabled);
    // Stops every timeline in the tree on its current frame, parents before children.
    static void _stopAllMovieClips(rt::DisplayObject* container);
    // Blends the clip towards the colour ("0x" and six hex digits) by lightness (1: a flat
    // silhouette, 0: unchanged), and makes it fully opaque.
    static void changeColor(rt::DisplayObject* clip, const std::string& colorCode,
                            double lightness);
    // The clip's area from (posX, posY) of width x height, scaled, in a new transparent
    // picture; each size is cut to whole pixels and at least 1.
    static rt::BitmapDataPtr mcToBitmapData(rt::DisplayObject* clip, double posX, double posY,
                                            double width, double height, double scale);
};
