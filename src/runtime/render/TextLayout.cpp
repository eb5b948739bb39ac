/*
 * Turns a field's runs into Pango markup, lays them out and answers for size, alignment and
 * character boxes. build() has to come first: it sets the width, wrap state and alignment factor
 * that offsetX() reads, and drops the cached picture, which would still show the previous text.
 * Pango counts in 1/1024 of a unit, so lengths are multiplied by PANGO_SCALE on the way in and
 * divided by it on the way out.
 */
#include "runtime/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runtime/display/TextHtml.h"

namespace rt {

namespace {

// Owns one reference to a context set up without hinting and without rounded glyph positions, so
// advances stay in proportion instead of snapping to whole pixels.
struct ContextHolder {
    PangoContext* context = nullptr;
    ContextHolder() {
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(context, 72);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, fo);
        cairo_font_options_destroy(fo);
        pango_context_set_round_glyph_positions(context, FALSE);
    }
    ~ContextHolder() { g_object_unref(context); }
};

}  // namespace

PangoContext* TextLayout::context() {
    thread_local ContextHolder holder;
    return holder.context;
}

TextLayout::TextLayout() : layout_(pango_layout_new(context())) {
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
}

TextLayout::~TextLayout() {
    dropPicture();
    g_object_unref(layout_);
}

// Const because picture_ is mutable. The reset clears the surface pointer as well, so a later
// call, such as the destructor's after build(), does not destroy the same surface twice.
void TextLayout::dropPicture() const {
    if (picture_.surface) cairo_surface_destroy(picture_.surface);
    picture_ = {};
}

std::string TextLayout::markup(const std::vector<TextRun>& runs) {
    const TextFormat full = TextFormat::standard();
    std::string out;
    char buf[160];
    for (auto& run : runs) {
        // Laid over the standard format, which has to set every field used here, as the optionals
        // are read unchecked. A size of 12 becomes 12 * 1024 + 0.5, cut to 12288.
        TextFormat f = full.overlaid(run.format);
        std::snprintf(buf, sizeof buf,
                      "<span size=\"%d\" foreground=\"#%06X\" letter_spacing=\"%d\"",
                      static_cast<int>(*f.size * PANGO_SCALE + 0.5),
                      static_cast<unsigned>(*f.color & 0xFFFFFF),
                      static_cast<int>(*f.letterSpacing * PANGO_SCALE));
        out += buf;
        if (*f.bold) out += " weight=\"bold\"";
        if (*f.italic) out += " style=\"italic\"";
        if (*f.underline) out += " underline=\"single\"";
        out += '>';
        // Escaped so that an ampersand or angle bracket in the text is not parsed as part of the
        // markup.
        out += TextHtml::escape(run.text);
        out += "</span>";
    }
    return out;
}

void TextLayout::build(const std::vector<TextRun>& runs, const TextFormat& base, double wrapWidth) {
    dropPicture();
    TextFormat first = TextFormat::standard().overlaid(runs.empty() ? base : runs.front().format);

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family_static(desc, FAMILY);
    pango_font_description_set_size(desc, static_cast<int>(*first.size * PANGO_SCALE + 0.5));
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);

    const std::string& align = *first.align;
    PangoAlignment pa = PANGO_ALIGN_LEFT;
    alignFactor_ = 0;
    if (align == "center") {
        pa = PANGO_ALIGN_CENTER;
        alignFactor_ = 0.5;
    } else if (align == "right") {
        pa = PANGO_ALIGN_RIGHT;
        alignFactor_ = 1;
    }
    pango_layout_set_alignment(layout_, pa);
    pango_layout_set_justify(layout_, align == "justify");
    pango_layout_set_spacing(layout_, static_cast<int>(*first.leading * PANGO_SCALE));

    wrapped_ = wrapWidth > 0;
    empty_ = runs.empty();
    pango_layout_set_width(layout_, wrapped_ ? static_cast<int>(wrapWidth * PANGO_SCALE) : -1);
    pango_layout_set_markup(layout_, markup(runs).c_str(), -1);

    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // Pango gives an empty layout the height of one line in the font set above, so only the width
    // is forced to 0.
    width_ = runs.empty() ? 0 : double(logical.width) / PANGO_SCALE;
    height_ = double(logical.height) / PANGO_SCALE;
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(layout_);
}

// Centred text 80 wide in an area of 200 starts at (200 - 80) * 0.5 = 60, right-aligned text at
// 120.
double TextLayout::offsetX(double areaWidth) const {
    if (wrapped_) return 0;
    return (areaWidth - width_) * alignFactor_;
}

std::optional<Rect> TextLayout::charBox(int charIndex) const {
    const char* text = pango_layout_get_text(layout_);
    const glong length = g_utf8_strlen(text, -1);
    if (charIndex < 0 || charIndex >= length) return std::nullopt;
    // Pango indexes the text by UTF-8 byte: after one three-byte character, character 1 sits at
    // byte 3.
    const int byte = static_cast<int>(g_utf8_offset_to_pointer(text, charIndex) - text);
    PangoRectangle r;
    pango_layout_index_to_pos(layout_, byte, &r);
    // A right-to-left character reports a negative width.
    const double x = double(std::min(r.x, r.x + r.width)) / PANGO_SCALE;
    return Rect{x, double(r.y) / PANGO_SCALE, double(std::abs(r.width)) / PANGO_SCALE,
                double(r.height) / PANGO_SCALE};
}

}  // namespace rt
