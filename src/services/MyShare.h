#pragma once

#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/platform/ShareSheet.h"
#include "services/SystemBaseClass.h"
#include "ui/IFPlatformServices.h"

// The system share sheet. The app is suspended (as a system suspension) while the sheet is
// shown and resumed when it closes; the player's choice is only logged. Where the device has
// no sheet (the desktop) sharing writes one line and suspends nothing.
class MyShare : public SystemBaseClass, public IFShare {
  public:
    static inline const std::string VERSION = "1.0.2";

    MyShare();

    void shareStrImage(const std::string& message, const rt::BitmapDataPtr& picture = nullptr,
                       const std::string& link = "") override;
    // The app name, the message and the app's link ("アプリ→" and its address), a line each,
    // with the picture, to the sheet.
    void _send_for_image(const std::string& message,
                         const rt::BitmapDataPtr& picture = nullptr) override;
    bool isSupported() const { return isSupportedPlatform; }
    // The device's sheet.
    rt::ShareSheet& sheet() { return *sheet_; }

  private:
    void onResult(rt::ShareSheetEvent& e);
    void onClosed(rt::ShareSheetEvent& e);

    std::unique_ptr<rt::ShareSheet> sheet_ = std::make_unique<rt::ShareSheet>();
    rt::Lifetime life_;
};
