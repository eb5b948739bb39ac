/*
 * Applies a colour transform to the premultiplied pixels of cairo image surfaces, directly or
 * through a cache of tinted bitmaps. The cache is shared by all calls to tinted, which reuses a
 * result while the bitmap, its version and the transform are unchanged and otherwise has tint fill
 * a slot. Surfaces returned by tinted are borrowed: an identity transform gives the bitmap's own,
 * any other gives one the cache owns and may later overwrite for another tint.
 */
#include "runtime/render/PixelTint.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

namespace {

// The weak pointer lets a bitmap die while its tint is cached; the surface stays for the slot's
// next user.
struct CacheEntry {
    std::weak_ptr<BitmapData> source;
    const BitmapData* key = nullptr;
    std::uint64_t version = 0;
    ColorTransform ct;
    cairo_surface_t* surface = nullptr;
    std::uint64_t lastUse = 0;
};

// Pressed tints touch a handful of bitmaps at a time.
constexpr size_t CACHE_SIZE = 32;

// The surfaces are freed here and not by CacheEntry, whose plain pointer is copied when the vector
// grows.
struct Cache {
    std::vector<CacheEntry> entries;
    std::uint64_t clock = 0;
    ~Cache() {
        for (auto& e : entries)
            if (e.surface) cairo_surface_destroy(e.surface);
    }
};

inline std::uint32_t clampByte(double v) {
    return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint32_t>(v + 0.5);
}

}  // namespace

bool PixelTint::isIdentity(const ColorTransform& ct) {
    return ct.isIdentityColor() && ct.alphaMultiplier == 1 && ct.alphaOffset == 0;
}

// dst must be at least as large as src, with 32-bit pixels. It may be src itself, as each pixel is
// read before the same place is written.
void PixelTint::tint(cairo_surface_t* src, cairo_surface_t* dst, const ColorTransform& ct) {
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    // RGB24 leaves the top byte undefined, so alpha is taken as 255 instead of being read.
    bool opaque = cairo_image_surface_get_format(src) == CAIRO_FORMAT_RGB24;
    bool keepsAlpha = ct.alphaMultiplier == 1 && ct.alphaOffset == 0;
    const unsigned char* sdata = cairo_image_surface_get_data(src);
    unsigned char* ddata = cairo_image_surface_get_data(dst);
    int sstride = cairo_image_surface_get_stride(src),
        dstride = cairo_image_surface_get_stride(dst);
    const double m[3] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier};
    const double o[3] = {ct.redOffset, ct.greenOffset, ct.blueOffset};
    for (int y = 0; y < h; ++y) {
        auto* s = reinterpret_cast<const std::uint32_t*>(sdata + y * sstride);
        auto* d = reinterpret_cast<std::uint32_t*>(ddata + y * dstride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = s[x];
            std::uint32_t a = opaque ? 255 : p >> 24;
            std::uint32_t c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            if (keepsAlpha) {
                // Premultiplied: c' = c * m + offset * alpha, at most alpha.
                if (a == 0) {
                    d[x] = 0;
                    continue;
                }
                // No division by alpha is needed here. With a = 128, c = 64, m = 0.5 and an offset
                // of 100: 32 + 50.2 gives 82. The cap at a keeps the pixel validly premultiplied.
                for (int k = 0; k < 3; ++k)
                    c[k] = std::min(a, clampByte(c[k] * m[k] + o[k] * a / 255.0));
                d[x] = (a << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
                continue;
            }
            double ua = a;
            // An alpha offset can make a clear pixel visible; its colour then comes from the
            // offsets alone, since un is 0.
            std::uint32_t na = clampByte(ua * ct.alphaMultiplier + ct.alphaOffset);
            if (na == 0) {
                d[x] = 0;
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                double un = a ? c[k] * 255.0 / a : 0;
                // The inner clamp limits the plain colour before the new alpha scales it, so no
                // channel exceeds na. With a = 128, c = 64 and only alpha halved: un = 127.5
                // rounds to 128, na = 64, and the channel becomes 32.
                c[k] = clampByte(clampByte(un * m[k] + o[k]) * na / 255.0);
            }
            d[x] = (na << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
        }
    }
    // Cairo must be told of pixels written behind its back, as the flushes above bring pending
    // drawing into memory first.
    cairo_surface_mark_dirty(dst);
}

void PixelTint::tintInPlace(cairo_surface_t* surface, const ColorTransform& ct) {
    if (!isIdentity(ct)) tint(surface, surface, ct);
}

cairo_surface_t* PixelTint::tinted(const BitmapDataPtr& data, const ColorTransform& ct) {
    if (isIdentity(ct)) return data->surface();
    static Cache cache;
    ++cache.clock;
    for (auto& e : cache.entries) {
        // The address alone is not enough, since a new bitmap may get a dead one's; the lock rules
        // that out. The version catches changed pixels.
        if (e.key == data.get() && e.source.lock() == data && e.version == data->version() &&
            e.ct == ct) {
            e.lastUse = cache.clock;
            return e.surface;
        }
    }
    CacheEntry* slot;
    if (cache.entries.size() < CACHE_SIZE) {
        slot = &cache.entries.emplace_back();
    } else {
        // With all slots taken, the one unused for longest is replaced; the clock rises with each
        // lookup.
        slot = &*std::min_element(cache.entries.begin(), cache.entries.end(),
                                  [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
    }
    int w = data->width(), h = data->height();
    // A surface of the right size is reused without clearing, because tint overwrites pixels and
    // doesn't blend.
    if (!slot->surface || cairo_image_surface_get_width(slot->surface) != w ||
        cairo_image_surface_get_height(slot->surface) != h) {
        if (slot->surface) cairo_surface_destroy(slot->surface);
        slot->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    tint(data->surface(), slot->surface, ct);
    slot->source = data;
    slot->key = data.get();
    slot->version = data->version();
    slot->ct = ct;
    slot->lastUse = cache.clock;
    return slot->surface;
}

}  // namespace rt
