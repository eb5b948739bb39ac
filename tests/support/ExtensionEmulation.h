#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/ExtensionContext.h"

// The device side of a native extension, emulated for tests on a phone profile. Installed
// under the extension's id with a descriptor naming its version, it records every native call
// with its arguments (the function without the id prefix, if the wrapper adds one), lets the
// emulation answer it, and sends status events the way a device does: between frames, in
// order.
class ExtensionEmulation {
  public:
    struct Call {
        std::string function;
        std::vector<rt::ExtensionValue> args;
        std::string text(size_t i) const {
            auto* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
            return s ? *s : "";
        }
        double number(size_t i) const {
            if (i >= args.size()) return 0;
            if (auto* d = std::get_if<double>(&args[i])) return *d;
            if (auto* n = std::get_if<int>(&args[i])) return *n;
            return 0;
        }
        bool flag(size_t i) const { return i < args.size() && rt::extensionFlag(args[i]); }
    };

    ExtensionEmulation(std::string extensionId, const std::string& version)
        : id_(std::move(extensionId)), prefix_(id_ + ".") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelmora-ane-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ + "/META-INF/ANE");
        std::ofstream(dir_ + "/META-INF/ANE/extension.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            << "<extension xmlns=\"http://ns.example.com/air/extension/33.1\">\n"
            << "  <id>" << id_ << "</id>\n"
            << "  <versionNumber>" << version << "</versionNumber>\n"
            << "</extension>\n";
        rt::ExtensionContext::Native native;
        native.directory = dir_;
        native.call = [this](rt::ExtensionContext& context, const std::string& name,
                             const std::vector<rt::ExtensionValue>& args) {
            context_ = context.weak_from_this();
            const std::string function =
                name.rfind(prefix_, 0) == 0 ? name.substr(prefix_.size()) : name;
            calls.push_back({function, args});
            return answer(calls.back());
        };
        rt::ExtensionContext::installNative(id_, std::move(native));
    }
    virtual ~ExtensionEmulation() {
        // A context the app still holds reaches nothing from now on.
        if (auto context = context_.lock()) context->dispose();
        rt::ExtensionContext::removeNative(id_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ExtensionEmulation(const ExtensionEmulation&) = delete;
    ExtensionEmulation& operator=(const ExtensionEmulation&) = delete;

    std::vector<Call> calls;
    std::vector<Call> callsTo(const std::string& function) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.function == function) out.push_back(c);
        return out;
    }
    std::vector<std::string> functions() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.function);
        return out;
    }

    // A status event as the device would send it.
    void send(const std::string& code, const std::string& level) {
        if (auto context = context_.lock()) context->sendStatus(code, level);
    }
    bool hasContext() const { return !context_.expired(); }
    const std::string& directory() const { return dir_; }

  protected:
    // The device's answer to one call (already recorded).
    virtual rt::ExtensionValue answer(const Call& call) = 0;

  private:
    std::string id_;
    std::string prefix_;
    std::string dir_;
    std::weak_ptr<rt::ExtensionContext> context_;
};
