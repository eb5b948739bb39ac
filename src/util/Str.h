#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Text helpers of the base library. Texts are UTF-8; the ideographic space (U+3000) counts
// as one character wherever white space is looked at.
class Str {
  public:
    static inline const std::string VERSION = "1.1.0";

    // Line mode: drops the runs of trim characters (space, tab, LF, FF, CR, "|", U+3000) at
    // the start and end of every line; a run that starts a line may run over line feeds, so
    // empty lines between two lines vanish. With all, drops every trim character anywhere.
    static std::string trim(const std::string& str, bool all = false);

    // Puts "0" in front of the whole number's decimal text until it has digit characters.
    static std::string zeroPadding(long long val, int digit);
    // Puts pad in front until the text has at least digit characters (bytes); pad is never
    // empty, and one of several characters may overshoot.
    static std::string padding(const std::string& str, int digit, const std::string& pad = " ");
    // Groups every run of digits of the number's text with "," in threes from the right,
    // the run after a decimal point included: 1234.5678 gives 1,234.5,678.
    static std::string numberFormat(double val);

    // CR LF, then LF CR, then CR, then LF become replace, each pass over the result of the last.
    static std::string normalizeCRLF(const std::string& str, const std::string& replace = "\n");
    // Drops the leading and trailing runs of space, U+3000, LF and CR (tabs and "|" stay).
    static std::string trimLineBreaks(const std::string& str);
    // The trim characters of trim, dropped at the two ends of the whole text only: inner
    // lines, empty ones included, stay as they are.
    static std::string trimEnds(const std::string& str);

    // Every occurrence of a non-empty search, left to right, without overlap.
    static std::string replaceAll(const std::string& str, const std::string& search,
                                  const std::string& replace);

    // None for the empty text, else the text; and back.
    static std::optional<std::string> emptyToNull(const std::string& str);
    static std::string nullToEmpty(const std::optional<std::string>& str);
    // The text that many times over; the empty text for 0 or less.
    static std::string repeat(const std::string& str, int repeat);
    // The pieces between delimiters, each through trim with all.
    static std::vector<std::string> splitAndTrim(const std::string& str,
                                                 const std::string& delimiter = ",",
                                                 bool all = false);
    // ASCII from "!" to "~" in its full-width form; the apostrophe, double quote, tilde,
    // backslash and space in their typographic forms; the full stop stays.
    static std::string halfToFull(const std::string& src);
    // The moment (ms since the epoch, local time) in the pattern: yyyy, yy, MM, M, dd, d, HH,
    // H, hh, h, mm, m, ss, s, SSS, E (the weekday in Japanese), a (午前 or 午後); text in
    // single quotes stands as written.
    static std::string dateFormat(double dateMs, const std::string& format = "yyyy-MM-dd HH:mm:ss");
    // Whole seconds as hours, minutes and seconds with two digits each, joined by delimiter;
    // without hours the minutes still stop at 59.
    static std::string secToTimeString(long long sec, const std::string& delimiter = ":",
                                       bool useHour = true, bool useSec = true);
    // The value in thousands with a unit letter: 1234 gives 1.23B; "A" to "Z", at most 25
    // divisions, two decimals cut; above 999 it reads 999.99.
    static std::string numToAlphabetFormat(double value);
    // "#rrggbb" (or any number text) as the colour's value; 0 for a text that is no number.
    static std::uint32_t colorToUint(const std::string& code);
    // "#" and the value in lower-case hexadecimal, at least six digits.
    static std::string uintToColor(std::uint32_t val);
    // Every "{0}" replaced by the first parameter, "{1}" by the second, and so on; the empty
    // text without a text.
    static std::string format(const std::optional<std::string>& str,
                              const std::vector<std::string>& params);
};
