#pragma once

#include <optional>
#include <string>

namespace rt {

// The system clipboard's text. In the window it is the desktop's clipboard (through SDL);
// headless and in tests an in-memory one that lives as long as the program.
class Clipboard {
  public:
    static void setText(const std::string& text);
    // The clipboard's text; none when it holds no text.
    static std::optional<std::string> text();
    static void clear();
};

}  // namespace rt
