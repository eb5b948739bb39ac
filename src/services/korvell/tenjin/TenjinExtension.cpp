#include "services/korvell/tenjin/TenjinExtension.h"

#include "util/Device.h"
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
    // Off the phones no extension is expected.
    return versionOf(EXTENSION_ID, isSupported(), [](const std::string& e) {
        Log::logError(kLogName, "extensionVersion @ " + e);
    });
}

// The extension's functions carry their own prefix; the attribution SDK sends no status events.
TenjinExtension::TenjinExtension() : rt::ExtensionFacade(EXTENSION_ID, "") {}

TenjinExtension::~TenjinExtension() = default;

void TenjinExtension::setup(const std::string& apiKey) {
    if (hasNativeContext()) return;
    openContext(false);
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
    close();
}
