#include "runtime/platform/ShareSheet.h"

#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"

namespace rt {

bool ShareSheet::isSupported() {
    const std::string& name = DeviceProfile::current().name;
    return name == "ios" || name == "android";
}

std::string ShareSheet::open(const std::string& text, const BitmapDataPtr& picture,
                             const std::string& link) {
    if (!isSupported()) return "no share sheet on this device";
    if (open_) return "a share sheet is already shown";
    // The text is swapped out, so the failure is used up by one call.
    if (!failNextOpen.empty()) {
        std::string error;
        error.swap(failNextOpen);
        return error;
    }
    shares.push_back({text, picture, link});
    open_ = true;
    if (autoDismissMs > 0)
        dismiss_ = Runtime::get().scheduler().post(
            Clock::nowMs() + autoDismissMs,
            [this] {
                dismiss_ = 0;
                finish(ShareSheetEvent::CANCEL);
            },
            life_.token());
    return "";
}

void ShareSheet::finish(const std::string& outcome, const std::string& activityType,
                        const std::string& error) {
    if (!open_) return;
    // Cleared before the events go out, so a listener already sees the sheet as closed and a
    // nested finish() returns at once.
    open_ = false;
    if (dismiss_) Runtime::get().scheduler().cancel(dismiss_);
    dismiss_ = 0;
    ShareSheetEvent result(outcome, activityType, error);
    dispatchEvent(result);
    ShareSheetEvent closed(ShareSheetEvent::CLOSE, activityType, error);
    dispatchEvent(closed);
}

}  // namespace rt
