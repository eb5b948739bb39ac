#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

class GameServices;
namespace rt {
class Clip;
class Container;
class Sprite;
}  // namespace rt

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
    // Calls fn for every clip of the tree, parents before children; without withRoot, only for
    // those below the root.
    static void eachClip(rt::DisplayObject* root, const std::function<void(rt::Clip&)>& fn,
                         bool withRoot = true);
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

    // Every direct child loses its touch input: a kept clip only its children's, any other
    // container both flags, any other object (a text field) its own.
    static void mcExceptAllMouseEnaChildFalse(rt::Container* clip,
                                              const std::vector<rt::DisplayObject*>& keep = {});
    // A copy scaled by scale (each size cut to whole pixels, at least 1), smoothed, on a
    // transparent background.
    static rt::BitmapDataPtr bitmapDataResize(const rt::BitmapData& picture, double scale);
    // A whole number from min to max, both included.
    static int getRandom(int min, int max);
    // Walks the tree and describes each playing clip; the description goes nowhere.
    static void checkPlaying(rt::DisplayObject* container);
    // Plays every timeline in the tree from its current frame, parents before children.
    static void _playAllMovieClips(rt::DisplayObject* container);
    // Shows the next frame and stops there; after the last frame, frame 1.
    static void mcNextFrame(rt::Clip* clip);
    // The picture as a PNG object in the storage folder's file appPrefix + "_" + no + ".png",
    // the number at index no of the save key "stageBitmapDataNo", then a flush. False for a
    // negative number or a picture that cannot be encoded or written.
    static bool bitmapDataSave(GameServices* root, const rt::BitmapData& picture, int no);
    // Deletes that file when it exists, removes index no from "album_maisu" and flushes.
    static void bitmapDataDelete(GameServices* root, int no);
    // The whole number with "," between groups of three digits.
    static std::string getCommaString(long long n);
    static void garbageCollectChecker() {}
    // A filled circular sector in the clip's drawing, around (x, y), from startDeg over
    // sweepDeg degrees, in straight pieces of at most 2 degrees; a line of lineThickness 0
    // draws no outline.
    // The clip's area from (posX, posY) of width x height, scaled, on a background of that
    // colour (ARGB; opaque makes an opaque picture), smoothed or not.
    static rt::BitmapDataPtr capture(rt::DisplayObject* clip, double posX, double posY,
                                     double width, double height, double scale,
                                     std::uint32_t background, bool smoothing);
    // The picture scaled on a background of that colour, smoothed or not (shared by the
    // resizes of the helpers).
    static rt::BitmapDataPtr scaledCopy(const rt::BitmapData& picture, double scale, bool smoothing,
                                        std::uint32_t background);
    static void ougiCircle(rt::Sprite* clip, double x, double y, double radius, double startDeg,
                           double sweepDeg, std::uint32_t lineColor, double lineThickness,
                           std::uint32_t fillColor, double fillAlpha);
};
