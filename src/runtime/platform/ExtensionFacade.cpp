#include "runtime/platform/ExtensionFacade.h"

#include <utility>

namespace rt {

ExtensionFacade::ExtensionFacade(std::string extensionId, std::string callPrefix)
    : id_(std::move(extensionId)), callPrefix_(std::move(callPrefix)) {}

ExtensionFacade::~ExtensionFacade() {
    // The context is shared, so another holder may keep it alive after this facade; disposing it
    // here ends it for them too.
    if (stub_) stub_->dispose();
    if (context_) context_->dispose();
}

std::string ExtensionFacade::versionOf(const std::string& extensionId, bool expected,
                                       const std::function<void(const std::string&)>& logError) {
    if (!expected && ExtensionContext::getExtensionDirectory(extensionId).empty()) return "ERROR";
    std::string error;
    if (auto version = ExtensionContext::descriptorVersion(extensionId, &error)) return *version;
    if (logError) logError(error);
    return "ERROR";
}

void ExtensionFacade::openStub(std::unique_ptr<ExtensionStub> stub) {
    isUseStub_ = true;
    stub_ = std::move(stub);
    listenTo(*stub_);
}

bool ExtensionFacade::openContext(bool listen) {
    context_ = ExtensionContext::createExtensionContext(id_);
    if (!context_) return false;
    if (listen) listenTo(*context_);
    return true;
}

void ExtensionFacade::listenTo(EventDispatcher& source) {
    listening_ = true;
    // The listener captures this, so it is tied to the life_ token and not left to stand on its
    // own.
    source.addEventListener(
        StatusEvent::STATUS, [this](Event& e) { onStatus(e); }, false, life_.token());
}

void ExtensionFacade::close() {
    if (stub_) {
        // Removes every status listener on the source, not just this facade's. A context opened
        // with listen false, and no other source listened to, keeps its listeners.
        if (listening_) stub_->removeAllEventListeners(StatusEvent::STATUS);
        stub_->dispose();
        stub_.reset();
    }
    if (context_) {
        if (listening_) context_->removeAllEventListeners(StatusEvent::STATUS);
        context_->dispose();
        context_.reset();
    }
    listening_ = false;
}

ExtensionValue ExtensionFacade::call(const std::string& name, std::vector<ExtensionValue> args) {
    if (!context_) return {};
    return context_->call(callPrefix_ + name, args);
}

}  // namespace rt
