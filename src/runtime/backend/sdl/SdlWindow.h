#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// The game's window: resizable, the stage's visible area drawn by the shared renderer into a
// picture of the window's pixel size and shown through one streaming texture.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A window of about `height` pixels high (smaller on a small screen) with the stage's
    // proportions. Needs SDL's video subsystem; false with SDL's message.
    bool open(const std::string& title, const Stage& stage, int height, std::string* error);
    bool isOpen() const { return window_ != nullptr; }
    // The picture the desktop shows for the window (its title bar, the task switcher).
    void setIcon(const BitmapData& icon);
    // Before SDL's video subsystem is shut down.
    void close();
    std::uint32_t id() const;

    // Tells the stage the window's pixel size (after opening and every resize).
    void syncSize(Stage& stage);
    // What draw() would draw now; equal values draw the same picture.
    std::uint64_t signature(Stage& stage) const;
    // Draws the stage straight into the window's streaming texture and puts it in the back
    // buffer; present() shows it.
    void draw(Stage& stage);
    void present();
    // The back buffer as drawn (read before present).
    BitmapDataPtr readPixels() const;

    // A point of the window (SDL's window coordinates) in stage units.
    Point toStage(const Stage& stage, int windowX, int windowY) const;

    // The name of SDL's renderer in use ("software", "opengl"...).
    std::string rendererName() const;
    // Whether an OpenGL renderer draws in software (Mesa's llvmpipe and the like), where SDL's
    // own software renderer does the same work with less: the frame is drawn by the CPU anyway.
    static bool isSoftwareGl(const std::string& glRenderer);

  private:
    void pixelSize(int& w, int& h) const;
    // SDL's choice, or its software renderer in place of an OpenGL one that runs in software.
    bool makeRenderer(std::string* error);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
};

}  // namespace rt
