/*
 * Pairs each suspension of the running game with one resume around the share sheet. shareStrImage
 * suspends and opens the sheet; the resume comes from the close event, or directly from
 * shareStrImage when opening returns an error text.
 */
#include "services/MyShare.h"

#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "ui/SysUtil.h"

namespace {
const std::string kUnsupported = "この端末はサポートされていません。";
}  // namespace

MyShare::MyShare() : SystemBaseClass("MyShare") {
    logInfo("MyShare ver. " + VERSION);
    logInfo("ShareSheet ver. " + rt::ShareSheet::VERSION);
    isSupportedPlatform = rt::ShareSheet::isSupported();
    // No listeners are added without a sheet, and shareStrImage returns on the same flag before it
    // touches the lifecycle.
    if (!isSupportedPlatform) {
        logInfo(kUnsupported);
        return;
    }
    const rt::LifeToken owner = life_.token();
    for (const std::string& type :
         {rt::ShareSheetEvent::COMPLETE, rt::ShareSheetEvent::CANCEL, rt::ShareSheetEvent::FAILED})
        sheet_->addEventListener(
            type, [this](rt::Event& e) { onResult(static_cast<rt::ShareSheetEvent&>(e)); }, false,
            owner);
    sheet_->addEventListener(
        rt::ShareSheetEvent::CLOSE,
        [this](rt::Event& e) { onClosed(static_cast<rt::ShareSheetEvent&>(e)); }, false, owner);
}

void MyShare::shareStrImage(const std::string& message, const rt::BitmapDataPtr& picture,
                            const std::string& link) {
    if (!isSupportedPlatform) {
        logInfo(kUnsupported);
        return;
    }
    // Suspended before the sheet opens, so the game is already stopped when it appears. With no
    // lifecycle running, the sheet opens all the same.
    IFLifecycle* lifecycle = IFLifecycle::running();
    if (lifecycle) lifecycle->deactivate(true);
    const std::string error = sheet_->open(message, picture, link);
    if (error.empty()) return;
    // A sheet that never opened reports no close, and a resume by the player is ignored
    // during a system suspension: end the suspension here, or the game would stay stopped.
    logError("toShare でERROR発生");
    logError(error);
    if (lifecycle) lifecycle->activate(true);
}

void MyShare::onResult(rt::ShareSheetEvent& e) {
    logInfo("シェア結果 type: " + e.type + " activity: " + e.activityType + " error: " + e.error);
}

// The resume hangs on the close alone; the result events leave the lifecycle untouched, so an
// outcome and its close do not resume twice.
void MyShare::onClosed(rt::ShareSheetEvent& e) {
    logInfo("シェア終了 type: " + e.type);
    if (IFLifecycle* lifecycle = IFLifecycle::running()) lifecycle->activate(true);
}

void MyShare::_send_for_image(const std::string& message, const rt::BitmapDataPtr& picture) {
    // The text needs the app name, so nothing is shared while no GameServices runs.
    GameServices* main = GameServices::running();
    if (!main) return;
    shareStrImage(main->appName + "\n" + message + "\n" + "アプリ→" + SysUtil::appLink(), picture);
}
