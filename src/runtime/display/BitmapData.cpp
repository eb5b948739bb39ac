/*
 * Holds a picture in a Cairo image surface and offers pixel access, fills, drawing, copying and
 * PNG input and output. Callers pass and receive straight ARGB, while transparent surfaces store
 * premultiplied colour; the two helpers convert at that border. Code that touches the memory
 * directly flushes Cairo first and marks the changed area dirty after writing. After dispose() the
 * object stays usable as an empty picture: its methods check for a missing surface.
 */
#include "runtime/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/render/PngWriter.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

// Scales each channel by alpha, rounding to nearest. 0x80FF0000 has alpha 128, so red becomes (255
// * 128 + 127) / 255 = 128 and the stored word is 0x80800000.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) |
           ch(argb & 0xFF);
}

// Reverses premultiply(), but not exactly at low alpha: a channel of 100 at alpha 1 is stored as 0
// and comes back as 0. Alpha 0 returns early, which also avoids dividing by zero. The cap at 255
// keeps a channel larger than its alpha from spilling into the next one.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillARGB)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
    surface_ = cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                          width_, height_);
    fillRect(rect(), fillARGB);
}

// Takes over the caller's reference without adding one; dispose() releases it. The transparent
// flag must fit the surface's format, since it decides how pixels are converted.
BitmapData::BitmapData(cairo_surface_t* surface, bool transparent)
    : surface_(surface), transparent_(transparent) {
    if (surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
        width_ = cairo_image_surface_get_width(surface_);
        height_ = cairo_image_surface_get_height(surface_);
    }
}

BitmapData::~BitmapData() {
    dispose();
}

// Can be called repeatedly. The zero size makes later pixel accesses fall outside the picture.
void BitmapData::dispose() {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    touch();
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of a non-null surface, so it is still
    // released before returning null.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_format_t f = cairo_image_surface_get_format(s);
    // Pixel access here assumes 32-bit words in one of these two layouts. Other formats are
    // repainted onto a new, clear ARGB32 surface.
    if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) {
        cairo_surface_t* argb =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                       cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = argb;
        f = CAIRO_FORMAT_ARGB32;
    }
    return std::make_shared<BitmapData>(s, f == CAIRO_FORMAT_ARGB32);
}

bool BitmapData::savePng(const std::string& path) const {
    if (!surface_) return false;
    return PngWriter::write(surface_, path);
}

// A disposed picture gives nullopt, where savePng() gives false.
std::optional<std::string> BitmapData::encodePng() const {
    if (!surface_) return std::nullopt;
    return PngWriter::bytes(surface_);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    // The top byte of an RGB24 pixel is unused and may hold anything, so alpha is forced to 255.
    // Outside the picture the result is 0.
    return transparent_ ? unpremultiply(p) : (p | 0xFF000000u);
}

// Replaces the pixel without blending. A position outside the picture is ignored.
void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    reinterpret_cast<std::uint32_t*>(row)[x] =
        transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
    cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
    touch();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!surface_) return;
    // Both edges are rounded down and the far one is exclusive: edges at 1.7 and 3.7 fill columns
    // 1 and 2. The area is clipped to the picture, and nothing happens if none of it remains.
    int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    int x1 = std::min(width_, static_cast<int>(std::floor(r.right())));
    int y1 = std::min(height_, static_cast<int>(std::floor(r.bottom())));
    if (x0 >= x1 || y0 >= y1) return;
    cairo_surface_flush(surface_);
    std::uint32_t p = transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        std::fill(row + x0, row + x1, p);
    }
    cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
    touch();
}

void BitmapData::draw(DisplayObject& source, const Matrix& m, bool smoothing) {
    if (!surface_) return;
    cairo_t* cr = cairo_create(surface_);
    Renderer::render(source, cr, m, smoothing);
    cairo_destroy(cr);
    // Finishes Cairo's pending drawing so that the memory holds the result for direct reads.
    cairo_surface_flush(surface_);
    touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    if (!surface_ || !copy->surface_) return copy;
    cairo_t* cr = cairo_create(copy->surface_);
    // Copies colour and alpha as they are instead of blending them over the new surface. A
    // disposed picture has already returned a 0 by 0 copy above.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy->surface_);
    return copy;
}

}  // namespace rt
