#include "runtime/platform/AppDescriptor.h"

#include "runtime/platform/AppIdentity.h"

namespace rt {
namespace {
AppDescriptor& currentRef() {
    static AppDescriptor d = [] {
        AppDescriptor made;
        if (std::string v = AppIdentity::current().setting("APP_VERSION"); !v.empty())
            made.versionNumber = v;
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
