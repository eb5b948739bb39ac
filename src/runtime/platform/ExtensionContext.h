#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/display/EventDispatcher.h"

namespace rt {

// A value passed to or returned by a native function: nothing, a flag, a number or a text.
using ExtensionValue = std::variant<std::monostate, bool, int, double, std::string>;

// The bridge to a native extension, by id ("korvell.Max"). The desktop has no native side:
// createExtensionContext answers null there, and the game's wrappers use their own stubs. A
// test can install a native side for an id (installNative) to run a phone path.
//
// The native side answers calls and sends "status" StatusEvents (a code and a level text);
// they reach the context's listeners between frames, in the order they were sent.
class ExtensionContext : public EventDispatcher,
                         public std::enable_shared_from_this<ExtensionContext> {
  public:
    // The native side of an extension: answers a call by function name.
    struct Native {
        std::function<ExtensionValue(ExtensionContext& context, const std::string& functionName,
                                     const std::vector<ExtensionValue>& args)>
            call;
        // The folder the extension is installed in; "" for none.
        std::string directory;
    };

    // Null when no native side of that id exists (always so on the desktop).
    static std::shared_ptr<ExtensionContext> createExtensionContext(
        const std::string& extensionId, const std::string& contextType = "");
    // The folder an extension is installed in; "" when it is not installed.
    static std::string getExtensionDirectory(const std::string& extensionId);
    // The version number that an installed extension's own descriptor names; none, with the
    // reason in `error`, when it is not installed or its descriptor cannot be read.
    static std::optional<std::string> descriptorVersion(const std::string& extensionId,
                                                        std::string* error = nullptr);

    static void installNative(const std::string& extensionId, Native native);
    static void removeNative(const std::string& extensionId);

    const std::string& extensionId() const { return id_; }
    const std::string& contextType() const { return type_; }

    // Calls a native function; nothing (monostate) after dispose or when it answers nothing.
    ExtensionValue call(const std::string& functionName,
                        const std::vector<ExtensionValue>& args = {});
    template <typename... Args>
    ExtensionValue callWith(const std::string& functionName, Args&&... args) {
        return call(functionName, std::vector<ExtensionValue>{ExtensionValue(args)...});
    }

    // Sent by the native side: a "status" event delivered between frames, in order.
    void sendStatus(const std::string& code, const std::string& level);

    // Ends the context: no call reaches the native side and no event arrives afterwards.
    void dispose();
    bool disposed() const { return disposed_; }

    ExtensionContext(std::string id, std::string type, Native native);

  private:
    std::string id_;
    std::string type_;
    Native native_;
    bool disposed_ = false;
    Lifetime life_;
};

// A native answer read as a flag: only a true flag counts as true.
inline bool extensionFlag(const ExtensionValue& v) {
    auto* b = std::get_if<bool>(&v);
    return b && *b;
}

// A native answer read as a whole number (an integer, or a real one cut to its whole part);
// none for anything else.
inline std::optional<long long> extensionNumber(const ExtensionValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v))
        if (std::isfinite(*d) && std::fabs(*d) < 9.0e18) return static_cast<long long>(*d);
    return std::nullopt;
}

}  // namespace rt
