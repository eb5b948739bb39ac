/*
 * Owns an SDL window, its renderer and one texture, and moves the stage's picture through them to
 * the screen. open() creates the window and then the renderer; the texture is made by draw() when
 * first needed and again when the pixel size changes. A frame goes from StageImage into the locked
 * texture, then to the back buffer, and present() shows it. Drawing, signatures and pointer
 * conversion share pixelSize(), so they agree on the size.
 */
#include "runtime/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "runtime/backend/StageImage.h"
#include "runtime/backend/sdl/DriverAllocations.h"

namespace rt {

SdlWindow::~SdlWindow() {
    close();
}

// Goes from the texture to the window because destroying a renderer also frees its textures, which
// would leave texture_ dangling. Clearing the pointers lets the destructor run after an explicit
// close().
void SdlWindow::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

bool SdlWindow::open(const std::string& title, const Stage& stage, int height, std::string* error) {
    SDL_Rect usable;
    // Leaves a tenth of the usable height free. With 1000 usable and 1200 asked for, the height
    // becomes 900; a 640 by 960 design then gives a width of 900 * 640 / 960 = 600.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100)
        height = std::min(height, usable.h * 9 / 10);
    int width = std::max(1, height * stage.designWidth() / std::max(1, stage.designHeight()));
    // Stays in scope until the function returns, so it covers the renderer's creation as well as
    // the window's.
    DriverAllocations drivers;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return makeRenderer(error);
}

// Looks for a substring, as drivers add versions and other details to the name. The match is
// case-sensitive.
bool SdlWindow::isSoftwareGl(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

bool SdlWindow::makeRenderer(std::string* error) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A renderer asked for by name is kept; an OpenGL one that draws in software only adds an
    // upload and a copy to a frame the CPU draws anyway.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string name = rendererName();
    // Matches the prefix, so "opengles2" counts as well as "opengl". Without a renderer the name
    // is empty and the test fails.
    if (renderer_ && !(asked && *asked) && name.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        // Needs a current GL context, which creating the OpenGL renderer has set up. The string
        // has to be examined before that renderer is destroyed.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* gl = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
        if (gl && isSoftwareGl(reinterpret_cast<const char*>(gl))) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // Covers both attempts: if the software replacement could not be created, renderer_ is null
    // here too.
    if (!renderer_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

void SdlWindow::setIcon(const BitmapData& icon) {
    if (!window_ || icon.width() <= 0 || icon.height() <= 0) return;
    // SDL takes straight (not premultiplied) alpha.
    std::vector<std::uint32_t> pixels(std::size_t(icon.width()) * icon.height());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            pixels[std::size_t(y) * icon.width() + x] = icon.getPixel32(x, y);
    // The surface borrows the vector's memory, so pixels must outlive it. SDL keeps its own copy
    // of the icon, so both can go when this returns.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

std::uint32_t SdlWindow::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

// Gives real pixels, which can outnumber window coordinates on high-density screens. At least 1 by
// 1 comes back even without a renderer, so callers can divide by the result and create pictures
// with it.
void SdlWindow::pixelSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}

void SdlWindow::syncSize(Stage& stage) {
    int w, h;
    pixelSize(w, h);
    stage.setWindowSize(w, h);
}

// Uses the same size as draw(), so a signature describes the picture draw() would make at this
// moment.
std::uint64_t SdlWindow::signature(Stage& stage) const {
    int w, h;
    pixelSize(w, h);
    return StageImage::signature(stage, w, h);
}

void SdlWindow::draw(Stage& stage) {
    int w, h;
    pixelSize(w, h);
    // A failed creation leaves texture_ null, so the next call tries again even at an unchanged
    // size.
    if (!texture_ || textureW_ != w || textureH_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        // Cairo's ARGB32 is one native-endian 32-bit word per pixel, as SDL's ARGB8888.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        // The frame is opaque: copied over the back buffer, not blended.
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureW_ = w;
        textureH_ = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // The pitch is chosen by SDL and may exceed w * 4, so it is passed on to Cairo as the stride.
    if (!texture_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    // The renderer draws every pixel (the stage colour first), so the texture's old contents
    // do not matter.
    BitmapData frame(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                         CAIRO_FORMAT_RGB24, w, h, pitch),
                     false);
    StageImage::draw(stage, frame);
    // Lets go of the Cairo surface while the texture is still locked: the surface points straight
    // into memory that is no longer valid after the unlock.
    frame.dispose();
    SDL_UnlockTexture(texture_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlWindow::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

BitmapDataPtr SdlWindow::readPixels() const {
    int w, h;
    pixelSize(w, h);
    auto out = std::make_shared<BitmapData>(w, h, false, 0xFF000000u);
    cairo_surface_t* s = out->surface();
    // SDL writes into the surface's memory behind Cairo's back: pending drawing is flushed first,
    // and marking it dirty afterwards makes Cairo drop anything it cached.
    cairo_surface_flush(s);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                         cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
    cairo_surface_mark_dirty(s);
    out->touch();
    return out;
}

// Example: a window 800 wide with 1600 pixels and a visible area 640 wide starting at 0. Window x
// 400 becomes pixel 800, then stage x 800 * 640 / 1600 = 320.
Point SdlWindow::toStage(const Stage& stage, int windowX, int windowY) const {
    int w, h, ww = 1, wh = 1;
    pixelSize(w, h);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window coordinates to pixels (they differ on high-density screens), then pixels onto
    // the visible area that the picture spans.
    double px = windowX * double(w) / std::max(ww, 1);
    double py = windowY * double(h) / std::max(wh, 1);
    Rect view = stage.visibleRect();
    return {view.x + px * view.width / w, view.y + py * view.height / h};
}

}  // namespace rt
