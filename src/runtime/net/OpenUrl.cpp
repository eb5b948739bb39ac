#include "runtime/net/OpenUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace rt {
namespace {
std::vector<std::string>& openedRef() {
    static std::vector<std::string> urls;
    return urls;
}
bool hasWebScheme(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}
}  // namespace

bool OpenUrl::open(const std::string& url) {
    // Links may come from a web page: nothing but the web goes to the desktop's opener.
    if (!hasWebScheme(url)) return false;
    openedRef().push_back(url);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    return SDL_OpenURL(url.c_str()) == 0;
#else
    return false;
#endif
}

const std::vector<std::string>& OpenUrl::opened() {
    return openedRef();
}
void OpenUrl::clearOpened() {
    openedRef().clear();
}
}  // namespace rt
