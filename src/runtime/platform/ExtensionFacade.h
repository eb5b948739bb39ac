#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "runtime/platform/ExtensionContext.h"

namespace rt {

// What answers in a facade's place where there is no native extension: an in-program stand-in
// that sends its "status" events itself.
class ExtensionStub : public EventDispatcher {
  public:
    virtual void dispose() {}
};

// The plumbing every facade over one native extension shares: the stand-in or the native
// context answers (chosen once by the facade), their "status" events come to onStatus, calls go
// to the context by name, and closing ends both.
class ExtensionFacade : public EventDispatcher {
  public:
    ~ExtensionFacade() override;

    // The installed extension's version from its own descriptor; "ERROR" when it cannot be
    // read, the reason going to `logError` unless no extension is expected here and none is
    // installed (its absence is then no error).
    static std::string versionOf(const std::string& extensionId, bool expected,
                                 const std::function<void(const std::string&)>& logError);

    bool isUseStub() const { return isUseStub_; }

  protected:
    // Calls go to the native function "<callPrefix><name>".
    ExtensionFacade(std::string extensionId, std::string callPrefix);

    bool opened() const { return stub_ || context_; }
    // The stand-in answers from now on.
    void openStub(std::unique_ptr<ExtensionStub> stub);
    // The native context answers from now on; false when none can be made (no extension
    // installed). With `listen` its status events come to onStatus.
    bool openContext(bool listen = true);
    // Stops listening and ends the stand-in and the context.
    void close();

    ExtensionStub* stubBase() const { return stub_.get(); }
    bool hasNativeContext() const { return context_ != nullptr; }
    // Nothing (monostate) without a native context.
    ExtensionValue call(const std::string& name, std::vector<ExtensionValue> args = {});
    virtual void onStatus(Event&) {}

  private:
    void listenTo(EventDispatcher& source);

    std::string id_;
    std::string callPrefix_;
    std::shared_ptr<ExtensionContext> context_;
    std::unique_ptr<ExtensionStub> stub_;
    bool isUseStub_ = false;
    bool listening_ = false;
    Lifetime life_;
};

}  // namespace rt
