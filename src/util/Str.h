#pragma once

#include <string>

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
};
