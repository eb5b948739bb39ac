#pragma once

#include <string>
#include <vector>

#include "runtime/display/TextField.h"

namespace rt {

// The text fields' HTML subset, both ways.
class TextHtml {
  public:
    // Parses <font color size face>, <p align>, <br>, <b>, <i>, <u> (nested, any case) and
    // entities into runs over `base`. Line feeds, carriage returns and CR LF are breaks too.
    // Unknown tags are dropped, their content kept.
    static std::vector<TextRun> parse(const std::string& html, const TextFormat& base);

    // The field's own markup: one <P ALIGN> per paragraph, each run in a <FONT> carrying face,
    // upper-case SIZE, colour, letter spacing and kerning. An empty text still gives one
    // paragraph in `base`.
    static std::string write(const std::vector<TextRun>& runs, const TextFormat& base);

    // Escapes &, < and > for markup.
    static std::string escape(const std::string& text);
};

}  // namespace rt
