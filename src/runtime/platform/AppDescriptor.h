#pragma once

#include <string>

namespace rt {

// The application descriptor the program carries: its version text and the namespace of
// the runtime it was made for, whose last path segment is the runtime's version. The
// version is the build's unless the setting NAME_APP_VERSION (by the program's name) names
// another: the one version of the program, printed by --version and sent to the servers.
struct AppDescriptor {
    std::string versionNumber = PELMORA_VERSION;
    std::string namespaceURI = "http://ns.example.com/air/application/33.1";
    // Entitlements of a phone build, as the descriptor's text would hold them ("" for none).
    std::string entitlements;

    // The descriptor's XML text.
    std::string text() const;

    static const AppDescriptor& current();
    static void setCurrent(AppDescriptor descriptor);
};

}  // namespace rt
