/*
 * Keeps a process-wide table of native sides by extension id and makes contexts from it. A call
 * goes straight to the native function, while a status travels the other way through the scheduler
 * and reaches the listeners in a later task. Disposal is a flag that both directions check.
 */
#include "runtime/platform/ExtensionContext.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"

namespace rt {
namespace {
std::map<std::string, ExtensionContext::Native>& natives() {
    static std::map<std::string, ExtensionContext::Native> installed;
    return installed;
}
}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(
    const std::string& extensionId, const std::string& contextType) {
    auto it = natives().find(extensionId);
    if (it == natives().end()) return nullptr;
    // The context gets its own copy of the native side, so removing or replacing the table entry
    // later does not change contexts already made.
    return std::make_shared<ExtensionContext>(extensionId, contextType, it->second);
}

std::string ExtensionContext::getExtensionDirectory(const std::string& extensionId) {
    auto it = natives().find(extensionId);
    return it == natives().end() ? "" : it->second.directory;
}

std::optional<std::string> ExtensionContext::descriptorVersion(const std::string& extensionId,
                                                               std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string dir = getExtensionDirectory(extensionId);
    if (dir.empty()) return fail("Error: the extension " + extensionId + " is not installed");
    std::ifstream in(dir + "/META-INF/ANE/extension.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open leaves the stream failed, so this one check after the read covers
    // the open as well.
    if (!in) return fail("IOError: cannot read META-INF/ANE/extension.xml");
    // The text between the tags is taken as it stands, without trimming, and may be empty. An
    // element holding 1.2.0 gives "1.2.0"; a value that runs over a line break does not match.
    static const std::regex element("<versionNumber>([^<\\r\\n]*)</versionNumber>");
    std::smatch m;
    const std::string xml = text.str();
    if (!std::regex_search(xml, m, element)) return fail("Error: no versionNumber element");
    return m[1].str();
}

void ExtensionContext::installNative(const std::string& extensionId, Native native) {
    natives()[extensionId] = std::move(native);
}

void ExtensionContext::removeNative(const std::string& extensionId) {
    natives().erase(extensionId);
}

ExtensionContext::ExtensionContext(std::string id, std::string type, Native native)
    : id_(std::move(id)), type_(std::move(type)), native_(std::move(native)) {}

ExtensionValue ExtensionContext::call(const std::string& functionName,
                                      const std::vector<ExtensionValue>& args) {
    // The second test matters because calling an empty std::function throws.
    if (disposed_ || !native_.call) return {};
    return native_.call(*this, functionName, args);
}

void ExtensionContext::sendStatus(const std::string& code, const std::string& level) {
    if (disposed_) return;
    // Tasks due at the same time run in posting order, so events keep the order they were sent.
    Runtime::get().scheduler().post(
        Clock::nowMs(),
        [this, code, level] {
            // Checked again because dispose may have run between the post and this task; without
            // it a status already queued would still reach the listeners.
            if (disposed_) return;
            StatusEvent e(StatusEvent::STATUS, code, level);
            dispatchEvent(e);
        },
        life_.token());
}

void ExtensionContext::dispose() {
    disposed_ = true;
}

}  // namespace rt
