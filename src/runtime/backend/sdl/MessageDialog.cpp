#include "runtime/backend/sdl/MessageDialog.h"

#include <SDL.h>

#include "runtime/backend/sdl/DriverAllocations.h"
#include "runtime/loop/RtLog.h"

namespace rt {

bool MessageDialog::show(const std::string& title, const std::string& text) {
    // Shown until closed: the line comes first, naming the dialog's title and text.
    rtInfo("MessageDialog", title + ": " + text);
    DriverAllocations drivers;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    rtWarn("MessageDialog", std::string("cannot show the dialog: ") + SDL_GetError());
    return false;
}

}  // namespace rt
