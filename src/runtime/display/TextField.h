#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/ContentVersion.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class TextLayout;

// Character and paragraph format. Unset members inherit.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;  // "left", "center", "right", "justify"
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    // This format with every member that `o` sets taken from `o`.
    TextFormat overlaid(const TextFormat& o) const;
    // A new field's format: every member set.
    static TextFormat standard();
    bool operator==(const TextFormat&) const = default;
};

// A stretch of text in one format; '\n' inside it is a line break.
struct TextRun {
    std::string text;
    TextFormat format;
    bool operator==(const TextRun&) const = default;
};

enum class AutoSize { None, Left, Center, Right };

// A text box with plain or HTML text. Every face name maps to one Japanese font, so the
// metrics read back here are the ones the renderer draws with.
class TextField : public DisplayObject {
  public:
    TextField();
    ~TextField() override;

    // Plain text; every line break reads back as CR.
    std::string text() const;
    void setText(const std::string& s);
    void appendText(const std::string& s);
    // HTML subset: <font color size face>, <p>, <br>, <b>, <i>, <u>, nesting. The getter
    // returns the field's wrapper markup (paragraph and font tags carrying its font, size and
    // colour) with an upper-case SIZE="n" in the opening font tag.
    std::string htmlText() const;
    void setHtmlText(const std::string& html);

    // The box (not a scale).
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;
    // Size of the laid-out text, without the 2-pixel gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The box of the character at charIndex of text() (counted in characters) in the field's
    // own coordinates, where it is drawn; none past the last character.
    std::optional<Rect> getCharBoundaries(int charIndex) const;

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies a format to the whole text (and to the default format for later text).
    void setTextFormat(const TextFormat& f);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    // "dynamic" or "input".
    const std::string& type() const { return type_; }
    void setType(const std::string& t) { type_ = t; }

    // Settings carried for completeness; copied between fields, not all drawn.
    bool selectable = true;
    bool border = false;
    std::uint32_t borderColor = 0;
    bool background = false;
    std::uint32_t backgroundColor = 0xFFFFFF;
    bool embedFonts = false;
    std::string antiAliasType = "normal";
    std::string gridFitType = "pixel";
    double sharpness = 0;
    double thickness = 0;
    std::string styleSheet;

    Rect contentBounds() const override;
    bool hitContent(Point p) const override;

    // For the renderer: the layout, rebuilt when text or format changed.
    const TextLayout& layout() const;
    std::uint64_t version() const { return version_; }

  private:
    using Run = TextRun;
    void changed();
    void setRuns(std::vector<TextRun> runs);
    void applyAutoSize();
    std::vector<Run> runs_;
    TextFormat defaultFormat_;
    bool wordWrap_ = false;
    bool multiline_ = false;
    AutoSize autoSize_ = AutoSize::None;
    std::string type_ = "dynamic";
    double boxW_ = 100, boxH_ = 100;
    // Left edge of the box in local space; auto-size moves it to keep the centre or right edge.
    double boxX_ = 0;
    std::uint64_t version_ = newContentVersion();
    mutable std::unique_ptr<TextLayout> layout_;
    mutable std::uint64_t layoutVersion_ = ~0ull;
};

}  // namespace rt
