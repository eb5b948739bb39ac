/*
 * Gives each Apple device model one fixed lowercase text, so that models can be stored and
 * compared as plain strings. A raw machine identifier goes through the lookup first, and the model
 * text that comes back is what the two screen checks take. The constants are inline, so every
 * source that includes this header shares the same string objects.
 */
#pragma once

#include <string>

// Apple's machine identifiers and the models they stand for, with the two screen lists.
class IosHardware {
  public:
    // Each text is its constant's name in lower case, except that the 12.9, 10.5 and 9.7 inch
    // iPads have a dot in the text that the name cannot hold.
    static inline const std::string iPhone_15_Pro_Max = "iphone_15_pro_max";
    static inline const std::string iPhone_15_Pro = "iphone_15_pro";
    static inline const std::string iPhone_15_Plus = "iphone_15_plus";
    // This text is also the beginning of the Plus, Pro and Pro Max texts of the same year, so
    // models must be compared as whole strings; a prefix test for "iphone_15" would accept
    // "iphone_15_pro" too.
    static inline const std::string iPhone_15 = "iphone_15";
    static inline const std::string iPhone_14_Pro_Max = "iphone_14_pro_max";
    // The number in a machine identifier is not the model number: "iPhone15,2" is this 14 Pro. A
    // model therefore has to be looked up and cannot be worked out from the identifier's digits.
    static inline const std::string iPhone_14_Pro = "iphone_14_pro";
    static inline const std::string iPhone_14_Plus = "iphone_14_plus";
    static inline const std::string iPhone_14 = "iphone_14";
    static inline const std::string iPhone_SE_3rd = "iphone_se_3rd";
    static inline const std::string iPhone_13 = "iphone_13";
    static inline const std::string iPhone_13_mini = "iphone_13_mini";
    static inline const std::string iPhone_13_Pro_Max = "iphone_13_pro_max";
    static inline const std::string iPhone_13_Pro = "iphone_13_pro";
    static inline const std::string iPhone_12_Pro_Max = "iphone_12_pro_max";
    static inline const std::string iPhone_12_Pro = "iphone_12_pro";
    static inline const std::string iPhone_12 = "iphone_12";
    static inline const std::string iPhone_12_mini = "iphone_12_mini";
    static inline const std::string iPhone_SE_2nd = "iphone_se_2nd";
    static inline const std::string iPhone_11_Pro_Max = "iphone_11_pro_max";
    static inline const std::string iPhone_11_Pro = "iphone_11_pro";
    static inline const std::string iPhone_11 = "iphone_11";
    static inline const std::string iPhone_XR = "iphone_xr";
    static inline const std::string iPhone_XS_Max = "iphone_xs_max";
    static inline const std::string iPhone_XS = "iphone_xs";
    static inline const std::string iPhone_X = "iphone_x";
    static inline const std::string iPhone_8_Plus = "iphone_8_plus";
    static inline const std::string iPhone_8 = "iphone_8";
    static inline const std::string iPhone_7_Plus = "iphone_7_plus";
    static inline const std::string iPhone_7 = "iphone_7";
    // The first SE has no generation suffix, while the later two end in "_2nd" and "_3rd".
    static inline const std::string iPhone_SE = "iphone_se";
    static inline const std::string iPhone_6S_Plus = "iphone_6s_plus";
    static inline const std::string iPhone_6S = "iphone_6s";
    static inline const std::string iPhone_6 = "iphone_6";
    static inline const std::string iPhone_6_Plus = "iphone_6_plus";
    static inline const std::string iPhone_5S = "iphone_5s";
    static inline const std::string iPhone_5C = "iphone_5c";
    static inline const std::string iPhone_5 = "iphone_5";
    static inline const std::string iPhone_4S = "iphone_4s";
    static inline const std::string iPhone_4 = "iphone_4";
    static inline const std::string iPhone_3GS = "iphone_3gs";
    static inline const std::string iPhone_3G = "iphone_3g";
    // The name says 129 where the text says "12.9". Lowercasing the name by hand would give
    // "ipad_pro_129_6th", which equals none of these texts.
    static inline const std::string iPad_Pro_129_6th = "ipad_pro_12.9_6th";
    static inline const std::string iPad_Pro_11_4th = "ipad_pro_11_4th";
    static inline const std::string iPad_mini_6th = "ipad_mini_6th";
    static inline const std::string iPad_10th = "ipad_10th";
    static inline const std::string iPad_Air_5th = "ipad_air_5th";
    static inline const std::string iPad_Pro_129_5th = "ipad_pro_12.9_5th";
    static inline const std::string iPad_Pro_11_3rd = "ipad_pro_11_3rd";
    static inline const std::string iPad_Air_4th = "ipad_air_4th";
    static inline const std::string iPad_9th = "ipad_9th";
    static inline const std::string iPad_8th = "ipad_8th";
    static inline const std::string iPad_Air_3rd = "ipad_air_3rd";
    static inline const std::string iPad_mini_5th = "ipad_mini_5th";
    static inline const std::string iPad_Pro_129_4th = "ipad_pro_12.9_4th";
    static inline const std::string iPad_Pro_11_2nd = "ipad_pro_11_2nd";
    static inline const std::string iPad_Pro_129_3rd = "ipad_pro_12.9_3rd";
    static inline const std::string iPad_Pro_11_1st = "ipad_pro_11_1st";
    static inline const std::string iPad_7th = "ipad_7th";
    static inline const std::string iPad_6th = "ipad_6th";
    static inline const std::string iPad_Pro_105_1st = "ipad_pro_10.5_1st";
    static inline const std::string iPad_Pro_129_2nd = "ipad_pro_12.9_2nd";
    static inline const std::string iPad_5th = "ipad_5th";
    static inline const std::string iPad_Pro_129_1st = "ipad_pro_12.9_1st";
    static inline const std::string iPad_Pro_97_1st = "ipad_pro_9.7_1st";
    // The ordinal endings are not uniform: this one ends in a bare 2, yet its neighbours in the
    // Air line end in "1st", "3rd", "4th" and "5th". Use the constant instead of composing the
    // text.
    static inline const std::string iPad_Air_2 = "ipad_air_2";
    static inline const std::string iPad_mini_4 = "ipad_mini_4";
    static inline const std::string iPad_mini_3 = "ipad_mini_3";
    static inline const std::string iPad_mini_2nd = "ipad_mini_2nd";
    static inline const std::string iPad_Air_1st = "ipad_air_1st";
    static inline const std::string iPad_4th = "ipad_4th";
    static inline const std::string iPad_3rd = "ipad_3rd";
    static inline const std::string iPad_mini_1st = "ipad_mini_1st";
    static inline const std::string iPad_2 = "ipad_2";
    static inline const std::string iPad_1st = "ipad_1st";
    // An ordinary non-empty string, so an emptiness test does not detect a failed lookup; compare
    // with this constant.
    static inline const std::string Unknown = "unknown";

    // The model of a machine identifier ("iPhone15,2" gives "iphone_14_pro"); "unknown"
    // for any identifier not in the table.
    static const std::string& find(const std::string& identifier);
    // Expects a model text such as "iphone_14_pro", not a machine identifier. Both are plain
    // strings, so the compiler does not catch a mix-up.
    static bool hasNotch(const std::string& model);
    // Takes the same kind of argument as hasNotch, so one lookup result can serve both questions.
    static bool hasDynamicIsland(const std::string& model);
};
