#pragma once

#include <string>

namespace rt {

// A short message in a small window of the desktop (SDL's simple message box), for what a copy
// started from the menu, with no terminal to show its standard error, must still tell.
class MessageDialog {
  public:
    // Shows `text` under `title` until it is closed, after a log line "TITLE: TEXT"; false (with
    // a warning) when no dialog could be shown.
    static bool show(const std::string& title, const std::string& text);
};

}  // namespace rt
