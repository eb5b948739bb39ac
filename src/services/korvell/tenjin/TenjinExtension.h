#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/ExtensionFacade.h"

// The thin wrapper over the native extension "korvell.Tenjin", which carries the attribution
// SDK: one native call per operation. Every operation but setup and dispose is dropped,
// silently, while no context exists: before setup, and always where the extension is missing.
class TenjinExtension : public rt::ExtensionFacade {
  public:
    static inline const std::string EXTENSION_ID = "korvell.Tenjin";

    // The one instance, made at first use.
    static TenjinExtension& service();
    // Disposes the instance if one exists; the next use makes a new one.
    static void release();
    // The manufacturer names iOS or Android.
    static bool isSupported();
    // The installed extension's version; "ERROR" when it cannot be read.
    static std::string extensionVersion();

    TenjinExtension();
    ~TenjinExtension() override;

    // Creates the context and hands the SDK its key; nothing at all once a context exists.
    void setup(const std::string& apiKey);
    void setAppStoreType(const std::string& storeName);
    void debugLogs();
    void optIn();
    void optOut();
    bool optInOutUsingCMP();
    void connect();
    void transaction(const std::string& productId, const std::string& currencyCode, int quantity,
                     double unitPrice);
    void eventWithName(const std::string& name);
    void eventWithNameAndValue(const std::string& name, int value);
    void updatePostbackConversionValue(int value, const std::string& coarseValue = "medium",
                                       bool lockWindow = false);
    void dispose();
    bool hasContext() const { return hasNativeContext(); }
};
