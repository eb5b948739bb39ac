#pragma once

#include <string>

#include "support/DeviceJournal.h"
#include "support/ExtensionEmulation.h"

// The device side of the "korvell.Tenjin" extension, emulated for a test on a phone profile:
// it records every native call with its arguments (the functions carry no id prefix).
class TenjinExtensionEmulation : public ExtensionEmulation {
  public:
    static inline const std::string EXTENSION_ID = "korvell.Tenjin";

    explicit TenjinExtensionEmulation(DeviceJournal* journal = nullptr,
                                      const std::string& version = "1.14.2")
        : ExtensionEmulation(EXTENSION_ID, version), journal_(journal) {}

  protected:
    rt::ExtensionValue answer(const Call& call) override {
        if (journal_) journal_->note("attribution " + call.function);
        if (call.function == "KRVTenjinOptInOutUsingCMP") return false;
        return {};
    }

  private:
    DeviceJournal* journal_;
};
