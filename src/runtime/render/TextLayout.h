#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// The Pango layout of a text field's runs. Every face is drawn in one Japanese font, at 72
// dots per inch (a point is a pixel) and without metric hinting, so the sizes read here are
// the ones drawn at any scale.
class TextLayout {
  public:
    static inline const char* const FAMILY = "Noto Sans CJK JP";

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays the runs out; `wrapWidth` <= 0 lays them out without wrapping. Alignment, leading
    // and the size of an empty line come from the first run (or `base` when there is none).
    void build(const std::vector<TextRun>& runs, const TextFormat& base, double wrapWidth);

    // Size of the laid-out text.
    double width() const { return width_; }
    double height() const { return height_; }
    int lineCount() const;
    // True when there are no characters (not even a line break).
    bool empty() const { return empty_; }
    // Left of the layout inside a text area `areaWidth` wide (unwrapped text is aligned here;
    // wrapped text is aligned by Pango within the wrap width).
    double offsetX(double areaWidth) const;
    // The box of the character at charIndex (counted in characters, not bytes) in the
    // layout's own coordinates; none past the last character.
    std::optional<Rect> charBox(int charIndex) const;

    PangoLayout* pango() const { return layout_; }

    // The renderer's picture of the field, kept with the layout it was drawn from.
    struct Picture {
        cairo_surface_t* surface = nullptr;
        double scaleX = 0, scaleY = 0;
        double boxW = 0, boxH = 0;
        ColorTransform color;
        bool valid = false;
    };
    Picture& picture() const { return picture_; }

    // Pango markup of the runs (faces left to the layout's one family).
    static std::string markup(const std::vector<TextRun>& runs);
    // The context every layout is made in (one per thread).
    static PangoContext* context();

  private:
    void dropPicture() const;
    PangoLayout* layout_ = nullptr;
    double width_ = 0, height_ = 0;
    double alignFactor_ = 0;
    bool wrapped_ = false;
    bool empty_ = true;
    mutable Picture picture_;
};

}  // namespace rt
