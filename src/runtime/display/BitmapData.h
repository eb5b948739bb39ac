#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/ContentVersion.h"
#include "runtime/display/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class DisplayObject;

// A picture in memory: 32-bit ARGB pixels (a cairo image surface, premultiplied inside).
class BitmapData {
  public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillARGB = 0xFFFFFFFF);
    // Takes over a surface (one reference).
    explicit BitmapData(cairo_surface_t* surface, bool transparent = true);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // A PNG file; null when it cannot be read.
    static std::shared_ptr<BitmapData> loadPng(const std::string& path);
    bool savePng(const std::string& path) const;
    // The picture encoded as PNG; none when it cannot be.
    std::optional<std::string> encodePng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }

    // Unpremultiplied ARGB of one pixel (0 outside).
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& r, std::uint32_t argb);
    // Draws a display object (its whole subtree) into this picture with the given transform.
    void draw(DisplayObject& source, const Matrix& m = {}, bool smoothing = true);
    std::shared_ptr<BitmapData> clone() const;
    // Locking is a no-op here; kept so pixel loops read as they do on the phone.
    void lock() {}
    void unlock() {}
    void dispose();

    cairo_surface_t* surface() const { return surface_; }
    // Marks the pixels changed (renderers may cache scaled copies).
    void touch() { version_ = newContentVersion(); }
    std::uint64_t version() const { return version_; }

  private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    std::uint64_t version_ = newContentVersion();
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
