/*
 * Turns a cairo image surface into a PNG through libpng, either in a file or in memory. Both entry
 * points first have the surface checked and flushed, size a one-row buffer from the width that
 * check returns, and open a stdio stream for the shared encoder. The encoder writes the header,
 * then converts and writes one row at a time through that buffer. On failure the caller gets false
 * or no value.
 */
#include "runtime/render/PngWriter.h"

#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace rt {
namespace {

// A row of cairo's native-endian premultiplied words as RGB or RGBA bytes, alpha undone the
// way cairo's writer undoes it.
void packRow(const std::uint32_t* in, int width, bool alpha, png_bytep out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x];
        // The top byte of an RGB24 word is undefined in cairo, so it is ignored and the pixel
        // counts as opaque.
        const std::uint32_t a = alpha ? p >> 24 : 255;
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a == 0) {
            r = g = b = 0;
        } else if (a < 255) {
            // Adding half of the alpha rounds to nearest: a red of 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        *out++ = png_byte(r);
        *out++ = png_byte(g);
        *out++ = png_byte(b);
        if (alpha) *out++ = png_byte(a);
    }
}

// libpng reports failures by a long jump back here; nothing with a destructor is made between
// the jump's target and its sources.
bool encode(std::FILE* file, cairo_surface_t* s, std::vector<png_byte>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // With no error handler given, any later libpng failure lands here a second time, and the
    // structs are freed on this path instead of at the end.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        packRow(reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride), w, alpha,
                row.data());
        // libpng is done with the row when this returns, so the next one may overwrite the buffer.
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

namespace {
// The surface's width when it can be written, else 0.
int writableWidth(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return 0;
    const cairo_format_t f = cairo_image_surface_get_format(surface);
    if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) return 0;
    const int w = cairo_image_surface_get_width(surface);
    if (w <= 0 || cairo_image_surface_get_height(surface) <= 0) return 0;
    // Drawing cairo still holds back must reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    return w;
}
}  // namespace

std::optional<std::string> PngWriter::bytes(cairo_surface_t* surface) {
    const int w = writableWidth(surface);
    if (w == 0) return std::nullopt;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (!memory) return std::nullopt;
    // Four bytes a pixel fit RGBA; RGB rows use only three of them.
    std::vector<png_byte> row(std::size_t(w) * 4);
    const bool ok = encode(memory, surface, row);
    // The buffer pointer and size are only dependable after a flush or close, so the stream is
    // closed before they are read.
    std::fclose(memory);
    std::optional<std::string> out;
    if (ok) out = std::string(buffer, size);
    // The memory stream leaves its buffer to the caller, to be freed even when encoding failed.
    std::free(buffer);
    return out;
}

bool PngWriter::write(cairo_surface_t* surface, const std::string& path) {
    const int w = writableWidth(surface);
    if (w == 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_byte> row(std::size_t(w) * 4);
    bool ok = encode(file, surface, row);
    // Closing comes first in the condition so that it happens after a failed encode too; it can
    // also reveal a late write error, such as a full disk.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace rt
