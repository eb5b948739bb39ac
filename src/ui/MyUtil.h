#pragma once

#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {
class TextField;
}  // namespace rt

// Static helpers of the common library: zero-padded numbers, stage positions, random draws
// and elapsed time.
class MyUtil {
  public:
    // The integer part padded with "0" to keta digits (at most 25 zeros), the sign in front and
    // any fraction kept: (5, 3) "005", (-5, 3) "-005", (1.5, 3) "001.5". A longer integer part
    // keeps only its last keta digits: (1234, 3) "234".
    static std::string formatZero(double n, unsigned keta);

    // The stage position of the object's origin.
    static rt::Point getGlobalPoint(const rt::DisplayObject* obj);
    // A whole number from nMin to nMax, both included.
    static int xGetRandom(int nMin, int nMax);
    // Milliseconds of wall-clock time since prevTime (ms since the epoch); 0 for a negative
    // prevTime or a clock set back.
    static double getElapsedTime(double prevTime);

    // A copy scaled by scale, without smoothing.
    static rt::BitmapDataPtr createReSizeBitmapData(const rt::BitmapData& picture, double scale);
    // As mcToBitmapData of Tutility, on opaque black and without smoothing.
    static rt::BitmapDataPtr movieClipToBitmapData(rt::DisplayObject* clip, double x, double y,
                                                   double w, double h, double scale);
    // The field's trimmed text split at the delimiter, from index pos on (the places before it
    // empty), up to the first empty cell; pos 0 gives the plain split.
    static std::vector<std::string> textFieldToArray(const rt::TextField* field,
                                                     const std::string& delimiter, int pos = 1);
    // Whether the system language is Japanese.
    static bool checkJP();
    // Without blanks, LF and CR at both ends.
    static std::string trim(const std::string& text);
    static void webOpen(const std::string& link);
    // Every run of digits grouped with ",".
    static std::string numberFormat(double number);
    // The whole digits with 万, 億, 兆, 京 and 垓 every four digits from the right; from 1e16 on,
    // sixteen 9s.
    static std::string numberFormatJP(double number);
    // The pressed tint of the touch targets, the opacity kept.
    static void meidoChange(rt::DisplayObject* clip, double lightness);
    // ASCII digits in their full-width form.
    static std::string Han2Zen(const std::string& text);
    // Hours (not wrapped), minutes and seconds, two digits at least; "00" three times for 0 or
    // less.
    static std::vector<std::string> secToArray(long long seconds);
    static void _review();
    static void _line_friend();
    // The messaging service's share page with the app name, the message and the app's link;
    // the social network's share page with the message.
    static void _line(const std::string& message);
    static void _fb(const std::string& message);
    // The messaging, short-message, messenger and photo apps, through their web addresses.
    static void _line_kidou();
    static void _tw_kidou();
    static void _fb_kidou();
    static void _insta_kidou();
    // The share text in the field: the app name, the text when there is one, and "アプリ→" with
    // the app's link, a line each. copyShare puts the field's text on the clipboard.
    static void setShare(rt::TextField* field, const std::string& text = "");
    static void copyShare(const rt::TextField* field);
};
