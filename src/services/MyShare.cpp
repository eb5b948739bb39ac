#include "services/MyShare.h"

#include "app/MainShori.h"
#include "runtime/platform/PhoneServices.h"

void MyShare::shareStrImage(const std::string& message, const rt::BitmapDataPtr& picture,
                            const std::string& link) {
    if (!openSheet && !rt::PhoneServices::isSupported(rt::PhoneServices::Service::SHARE_SHEET)) {
        logInfo("この端末はサポートされていません。");
        return;
    }
    MainShori* lifecycle = MainShori::instance();
    if (lifecycle) lifecycle->deactivate();
    std::string error = openSheet ? openSheet(message, picture, link) : "";
    if (error.empty()) return;
    // No close will be reported for a sheet that never opened: end the suspension here, or
    // the app would stay suspended with its frame tick stopped.
    logError("toShare でERROR発生 " + error);
    if (lifecycle) lifecycle->activate();
}

void MyShare::onSheetClosed() {
    if (MainShori* lifecycle = MainShori::instance()) lifecycle->activate();
}
