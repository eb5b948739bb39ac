/*
 * Holds the program's one descriptor and renders it as XML. The first current() or setCurrent()
 * builds it from the defaults and the APP_VERSION setting, whose name depends on AppIdentity, so
 * the identity must be set before either is called. setCurrent() replaces the whole descriptor and
 * does not check its version.
 */
#include "runtime/platform/AppDescriptor.h"

#include <algorithm>

#include "runtime/loop/RtLog.h"
#include "runtime/platform/AppIdentity.h"

namespace rt {
namespace {
// A version goes into the descriptor's XML, the log and every request: short printable text
// without markup.
bool usableVersion(const std::string& v) {
    constexpr std::size_t kMaxLength = 32;
    // Bytes above 0x7F fail whether char is signed (negative, so not above a space) or unsigned
    // (not below 0x7F).
    return !v.empty() && v.size() <= kMaxLength && std::all_of(v.begin(), v.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '<' && c != '>' && c != '&';
    });
}

AppDescriptor& currentRef() {
    // The initialiser runs once, so a refused setting warns once and later changes to the
    // environment are not seen.
    static AppDescriptor d = [] {
        AppDescriptor made;
        const AppIdentity& app = AppIdentity::current();
        if (std::string v = app.setting("APP_VERSION"); !v.empty()) {
            if (usableVersion(v))
                made.versionNumber = v;
            else
                rtWarn("AppDescriptor", app.settingName("APP_VERSION") +
                                            " is not a version (at most 32 printable "
                                            "characters, no spaces or markup); using " +
                                            made.versionNumber);
        }
        return made;
    }();
    return d;
}
}  // namespace

std::string AppDescriptor::text() const {
    std::string t = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n";
    t += "<application xmlns=\"" + namespaceURI + "\">\n";
    t += "  <id>" + AppIdentity::current().name + "</id>\n";
    t += "  <versionNumber>" + versionNumber + "</versionNumber>\n";
    // The CDATA section lets the entitlements carry tags of their own unescaped.
    if (!entitlements.empty())
        t += "  <iPhone>\n    <Entitlements><![CDATA[" + entitlements +
             "]]></Entitlements>\n  </iPhone>\n";
    t += "</application>\n";
    return t;
}

const AppDescriptor& AppDescriptor::current() {
    return currentRef();
}
void AppDescriptor::setCurrent(AppDescriptor descriptor) {
    currentRef() = std::move(descriptor);
}

}  // namespace rt
