#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"
#include "util/ArrayUtil.h"
#include "util/Random.h"

class GameServices;
namespace rt {
class Bitmap;
class DisplayObject;
class TextField;
}  // namespace rt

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

    // A timing loop over a million roundings, with no output, and the two roundings it times.
    static void time_keisoku();
    static double _test(double x);
    static double _test2(double x);
    // The absolute value of x taken as a 32-bit whole number.
    static int single_abs(double x);
    // changeColor of Tutility with the colour by its Japanese name (黒, 赤, 青, 黄, 緑, 紫, 茶);
    // false and nothing changed for another name.
    static bool changeColor(rt::DisplayObject* clip, const std::string& colorName,
                            double lightness);
    // An opaque copy: white where the source pixel's blue is 0, black elsewhere.
    static rt::BitmapDataPtr threshold_filter(const rt::BitmapData& picture);
    // The login-day counter under the save key "last_login" (count, year, month, day): the
    // first call stores count 1 and today; a later one on a later date counts on and stores
    // today. True when counted, false on a day already counted.
    static bool getLoginBounus(GameServices* root);
    // Today (local time): year (with heisei, the year mod 1000 plus 12), month, day, weekday
    // from 日 to 土, hour, minute, second and millisecond.
    struct DayData {
        int year = 0, month = 0, day = 0;
        std::string weekday;
        int hour = 0, minute = 0, second = 0, millisecond = 0;
    };
    static DayData getDayData(int heisei = 0);
    // The same as texts with their units: 西暦 or 平成 and 年, 月, 日, 曜日, 時, 分, 秒, ミリ秒.
    static std::vector<std::string> getDayDataTXT(int heisei = 0);
    // Lower case when flg is 1, else upper case (ASCII letters).
    static std::string changeMoziSize(const std::string& text, int flg);
    // Rounded half away from zero to that many decimals.
    static double ketaMarume(double number, int digits);
    static double ketaMarume_str(const std::string& number, int digits);
    // A distance: from 1000 m in "km", else in "m".
    static std::string kyoriHenkan(double metres);
    // The older money texts: three decimals (cut, or rounded for Marume) and a unit from "A" to
    // "Z", then "AA", "BB" to "ZZ", in a font element of colour #E27C4E (the Text form without
    // markup); from 9.99999e77 on, 999.999 Z.
    static std::string getMoneyString(double amount);
    static std::string getMoneyStringMarume(double amount);
    static std::string getMoneyStringText(double amount);
    static inline const std::string OLD_UNIT_COLOR = "#E27C4E";
    // The number of digits of the whole part: log10 of |n| cut toward zero, plus 1 (1 for 0).
    static int getKeta(double n);
    // fps x seconds points along the quadratic Bezier curve, ending at end.
    static std::vector<rt::Point> QuadraticBezPoint(rt::Point start, rt::Point control,
                                                    rt::Point end, double seconds);
    // Points along the curve whose distance to the end shrinks by 0.85 a point, until it is
    // under a pixel; the end closes the list.
    static std::vector<rt::Point> QuadraticBezPoint_Accel(rt::Point start, rt::Point control,
                                                          rt::Point end);
    static rt::Point point_center(rt::Point p1, rt::Point p2, double f = 0.5);
    // Walks the children; no effect.
    static void getNokoriObj(rt::DisplayObject* clip);
    // Makes the field one line of that font size and shortens its text, ending in "...", until
    // it fits the field's width.
    static void trimmingText(rt::TextField* field, double fontSize = 12);
    // A text longer than max characters, cut to max and "…" appended.
    static std::string trimingText_mozisu(const std::string& text, int max = 13);
    // Comparers for sorting: negative, 0 or positive.
    static int VectorSortNumber(double a, double b);
    // By character codes.
    static int VectorSortString(const std::string& a, const std::string& b);
    // By the trailing number when the texts before it are equal, else by the texts.
    static int VectorSortSerialNumberString(const std::string& a, const std::string& b);
    // The distinct values, in first-seen order.
    static std::vector<std::string> getUniqueArray(const std::vector<std::string>& list);
    // A Fisher-Yates shuffled copy; the element at a random index from 1 to length - 1 of such
    // a copy (none for a list of one element or less).
    template <class T>
    static std::vector<T> shuffle_return_array(const std::vector<T>& list) {
        std::vector<T> copy = list;
        return ArrayUtil::shuffle(copy);
    }
    template <class T>
    static std::optional<T> shuffle_return_int(const std::vector<T>& list) {
        if (list.size() < 2) return std::nullopt;
        const std::vector<T> copy = shuffle_return_array(list);
        return copy[static_cast<std::size_t>(Random::range(1, static_cast<int>(copy.size()) - 1))];
    }
    // The w x h area centred on (x, y) of the clip on black, as a PNG object in the storage
    // folder's file of that name; whether the file exists afterwards.
    static bool toru_camera(rt::DisplayObject* parent, double x, double y, double w, double h,
                            const std::string& fileName);
    // The picture cut into nx x ny smoothed tiles standing at their places, row by row.
    static std::vector<std::shared_ptr<rt::Bitmap>> getSliceBmpList(const rt::BitmapData& picture,
                                                                    int nx, int ny);
    // A w x h picture of the clip handed to the share service with the message, a blank, a CR,
    // "#" and the app name.
    static void tw_photo(rt::DisplayObject* clip, const std::string& message, double w, double h);
    // Every clip below it plays from frame 2, or stops.
    static void childStart(rt::DisplayObject* clip);
    static void childStop(rt::DisplayObject* clip);
};
