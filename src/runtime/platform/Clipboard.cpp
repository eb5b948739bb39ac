/*
 * Sends clipboard reads and writes to SDL or to one in-memory text, checking on each call whether
 * SDL's video subsystem is up. Text stored in memory before that is not carried over to the
 * desktop's clipboard.
 */
#include "runtime/platform/Clipboard.h"

#include <SDL.h>

namespace rt {
namespace {
std::optional<std::string>& memoryRef() {
    static std::optional<std::string> text;
    return text;
}
bool windowed() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::setText(const std::string& text) {
    if (windowed())
        SDL_SetClipboardText(text.c_str());
    else
        memoryRef() = text;
}

std::optional<std::string> Clipboard::text() {
    if (!windowed()) return memoryRef();
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (!raw) return std::nullopt;
    // Copied before the free, because SDL allocated raw and the pointer is dead after SDL_free.
    std::string text = raw;
    SDL_free(raw);
    return text;
}

void Clipboard::clear() {
    if (windowed())
        SDL_SetClipboardText("");
    else
        memoryRef().reset();
}

}  // namespace rt
