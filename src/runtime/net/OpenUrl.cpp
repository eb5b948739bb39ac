#include "runtime/net/OpenUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "runtime/net/WebAddress.h"

namespace rt {
namespace {
std::vector<std::string>& openedRef() {
    static std::vector<std::string> urls;
    return urls;
}
bool allowed(const std::string& url, const std::vector<std::string>& alsoAllowed) {
    const WebAddress a = WebAddress::parse(url);
    if (a.isWeb()) return !a.host.empty();
    return !a.scheme.empty() &&
           std::find(alsoAllowed.begin(), alsoAllowed.end(), a.scheme) != alsoAllowed.end();
}
}  // namespace

bool OpenUrl::open(const std::string& url) {
    return open(url, {});
}

bool OpenUrl::open(const std::string& url, const std::vector<std::string>& alsoAllowed) {
    // Links may come from a web page: nothing but the web (and what the caller vouches for)
    // goes to the desktop's opener.
    if (!allowed(url, alsoAllowed)) return false;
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
