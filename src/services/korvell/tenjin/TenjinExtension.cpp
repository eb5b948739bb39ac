#include "services/korvell/tenjin/TenjinExtension.h"

#include "app/Device.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "TenjinExtension";

std::unique_ptr<TenjinExtension>& instance() {
    static std::unique_ptr<TenjinExtension> one;
    return one;
}
}  // namespace

TenjinExtension& TenjinExtension::service() {
    if (!instance()) {
        instance() = std::make_unique<TenjinExtension>();
        if (!isSupported())
            Log::logInfo(kLogName, "Unsupported platform. All calls will be ignored.");
    }
    return *instance();
}

void TenjinExtension::release() {
    if (!instance()) return;
    instance()->dispose();
    instance().reset();
}

bool TenjinExtension::isSupported() {
    return Device::isIos() || Device::isAndroid();
}

std::string TenjinExtension::extensionVersion() {
    // Off the phones no extension is expected: its absence is no error.
    if (!isSupported() && rt::ExtensionContext::getExtensionDirectory(EXTENSION_ID).empty())
        return "ERROR";
    std::string error;
    if (auto version = rt::ExtensionContext::descriptorVersion(EXTENSION_ID, &error))
        return *version;
    Log::logError(kLogName, "extensionVersion @ " + error);
    return "ERROR";
}

TenjinExtension::TenjinExtension() = default;

TenjinExtension::~TenjinExtension() {
    dispose();
}

rt::ExtensionValue TenjinExtension::call(const std::string& name,
                                         std::vector<rt::ExtensionValue> args) {
    if (!context_) return {};
    return context_->call(name, args);
}

void TenjinExtension::setup(const std::string& apiKey) {
    if (context_) return;
    context_ = rt::ExtensionContext::createExtensionContext(EXTENSION_ID);
    call("KRVTenjinSetup", {apiKey});
}

void TenjinExtension::setAppStoreType(const std::string& storeName) {
    call("KRVTenjinSetAppStoreType", {storeName});
}

void TenjinExtension::debugLogs() {
    call("KRVTenjinDebugLogs");
}

void TenjinExtension::optIn() {
    call("KRVTenjinOptIn");
}

void TenjinExtension::optOut() {
    call("KRVTenjinOptOut");
}

bool TenjinExtension::optInOutUsingCMP() {
    return rt::extensionFlag(call("KRVTenjinOptInOutUsingCMP"));
}

void TenjinExtension::connect() {
    call("KRVTenjinConnect");
}

void TenjinExtension::transaction(const std::string& productId, const std::string& currencyCode,
                                  int quantity, double unitPrice) {
    call("KRVTenjinTransaction", {productId, currencyCode, quantity, unitPrice});
}

void TenjinExtension::eventWithName(const std::string& name) {
    // The extension has no name-only function: the name alone goes to the valued one.
    call("KRVTenjinEventWithValue", {name});
}

void TenjinExtension::eventWithNameAndValue(const std::string& name, int value) {
    call("KRVTenjinEventWithNameAndValue", {name, std::to_string(value)});
}

void TenjinExtension::updatePostbackConversionValue(int value, const std::string& coarseValue,
                                                    bool lockWindow) {
    call("KRVTenjinUpdatePostbackConversionValue", {value, coarseValue, lockWindow});
}

void TenjinExtension::dispose() {
    if (!context_) return;
    context_->dispose();
    context_.reset();
}
