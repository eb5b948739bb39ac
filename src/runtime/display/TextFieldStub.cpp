// Temporary stand-ins until the renderer's text and bitmap code lands; removed then.
#include <cairo.h>

#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"

namespace rt {

// An empty but complete type, which the unique_ptr member in TextField needs for its deletion and
// layout() needs for its static object.
class TextLayout {};

// These are the same member functions that TextField.cpp defines, so a program can link only one
// of the two files. Here the default format starts with every member unset.
TextField::TextField() = default;
TextField::~TextField() = default;
std::string TextField::text() const {
    std::string s;
    for (auto& r : runs_) s += r.text;
    return s;
}
// Stores the string as one run, line breaks untouched, and takes a new version even if the text is
// the same.
void TextField::setText(const std::string& s) {
    runs_ = {{s, defaultFormat_}};
    changed();
}
void TextField::appendText(const std::string& s) {
    runs_.push_back({s, defaultFormat_});
    changed();
}
std::string TextField::htmlText() const {
    return text();
}
// Markup is not interpreted: tags stay in the text as typed, and htmlText() hands them back.
void TextField::setHtmlText(const std::string& html) {
    setText(html);
}
double TextField::width() const {
    return boxW_;
}
double TextField::height() const {
    return boxH_;
}
void TextField::setWidth(double w) {
    boxW_ = w;
}
void TextField::setHeight(double h) {
    boxH_ = h;
}
double TextField::textWidth() const {
    return 0;
}
double TextField::textHeight() const {
    return 0;
}
int TextField::numLines() const {
    return 1;
}
// Replaces the whole format, so members unset in f become unset here too.
void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
}
void TextField::setTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
}
void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
}
void TextField::setMultiline(bool v) {
    multiline_ = v;
}
void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
}
Rect TextField::contentBounds() const {
    return {0, 0, boxW_, boxH_};
}
bool TextField::hitContent(Point p) const {
    return contentBounds().contains(p.x, p.y);
}
// One shared object serves every field, as it holds no data.
const TextLayout& TextField::layout() const {
    static TextLayout l;
    return l;
}
void TextField::changed() {
    ++version_;
}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}
// Takes over the caller's reference to the surface; the destructor releases it, so the caller must
// not destroy it as well.
BitmapData::BitmapData(cairo_surface_t* s, bool transparent)
    : surface_(s), transparent_(transparent) {
    width_ = cairo_image_surface_get_width(s);
    height_ = cairo_image_surface_get_height(s);
}
BitmapData::~BitmapData() {
    if (surface_) cairo_surface_destroy(surface_);
}
std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a missing or unreadable file through the status of the returned surface, not
    // through a null pointer. That error surface is released and the caller gets null.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::make_shared<BitmapData>(s);
}

}  // namespace rt
