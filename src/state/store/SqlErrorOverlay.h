#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the save store's full-screen error overlay shows: a message and at most one button with
// its action. The overlay has no way to close; a later showing replaces message and button.
// This class holds the state and runs the button; a display class draws it through the
// presenter, which is called on every showing.
class SqlErrorOverlay {
  public:
    using Presenter = std::function<void(const SqlErrorOverlay&)>;

    // Layout of the drawn overlay, in stage units.
    static constexpr int MESSAGE_X = 50;
    static constexpr int MESSAGE_Y = 50;
    static constexpr int MESSAGE_WIDTH = 540;
    static constexpr int FONT_SIZE = 24;
    static constexpr int PADDING = 20;  // added to a text's width and height
    static constexpr int BUTTON_X = 100;
    static constexpr std::uint32_t BACKGROUND_RGB = 0xFAFAD2;  // opaque pale yellow
    static constexpr std::uint32_t BUTTON_RGB = 0x66CCFF;      // opaque light blue
    static inline const std::string MESSAGE_FONT = "_ゴシック";

    // Shows the message (HTML text, line breaks as "<br>"); with a button text, a button that
    // runs action. The earlier button's action is dropped first.
    void show(std::string message, std::string buttonText = "", std::function<void()> action = {});
    // The button's click. Does nothing without a button.
    void pressButton();

    bool isShown() const { return shown_; }
    const std::string& message() const { return message_; }
    const std::string& buttonText() const { return buttonText_; }
    bool hasButton() const { return !buttonText_.empty(); }
    int showCount() const { return showCount_; }

    // The display side. A presenter set after a showing is called at once with it.
    void setPresenter(Presenter presenter);

  private:
    bool shown_ = false;
    int showCount_ = 0;
    std::string message_;
    std::string buttonText_;
    std::function<void()> errLastFunc_;
    Presenter presenter_;
};
