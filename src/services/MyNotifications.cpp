/*
 * Schedules and cancels local notifications through the platform service and logs the events that
 * come back. Two conditions guard the work: the platform support read once in the constructor, and
 * the switch that initialize() turns on. Listeners registered there lead to one handler, which
 * reports a start of the app from a notification as a usage event. They are removed by dispose()
 * or, failing that, by the destructor.
 */
#include "services/MyNotifications.h"

#include <cstdint>

#include "runtime/platform/LocalNotificationService.h"
#include "ui/SysUtil.h"
#include "util/Device.h"
#include "util/Random.h"

namespace {
rt::LocalNotificationService& local() {
    return rt::LocalNotificationService::service();
}

std::string text(bool b) {
    return b ? "true" : "false";
}
}  // namespace

MyNotifications::MyNotifications(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyNotifications", enableDebugLog, logger) {
    const std::string version = local().version();
    logInfo("MyNotifications() @ Notifications VERSION: " +
            (version.empty() ? std::string("-") : version));
    isSupportedPlatform = local().isSupported();
}

MyNotifications::~MyNotifications() {
    detach();
}

void MyNotifications::initialize(bool notificationsWhenActive) {
    // Leaving here keeps useNotification_ false, so later reservations are refused and dispose()
    // does not touch the service.
    if (!isSupportedPlatform) {
        logInfo("init() @ この端末はサポートされていません。");
        return;
    }
    useNotification_ = true;
    notificationsWhenActive_ = notificationsWhenActive;
    auto handler = [this](rt::Event& e) { onNotification(e); };
    // Type and id are stored together because removal needs both. Listening begins before setup(),
    // so an event raised during the set-up is not missed.
    for (const std::string* type :
         {&rt::LocalNotificationEvent::AUTHORISATION_CHANGED, &rt::LocalNotificationEvent::RECEIVED,
          &rt::LocalNotificationEvent::SELECTED, &rt::LocalNotificationEvent::ACTION,
          &rt::LocalNotificationEvent::GROUP_SELECTED})
        listeners_.emplace_back(*type,
                                local().addEventListener(*type, handler, false, life_.token()));
    rt::LocalNotificationSetup setup;
    setup.notificationsWhenActive = notificationsWhenActive;
    setup.channels = {{CHANNEL_ID, CHANNEL_NAME}};
    local().setup(setup);
}

void MyNotifications::reserveNotification(const std::string& title, const std::string& message,
                                          int delaySec, const std::string& channelId) {
    if (!useNotification_) {
        logWarning("reserveNotification() @ ローカル通知が無効です。");
        return;
    }
    if (!isSupportedPlatform) {
        logWarning("reserveNotification() @ この端末はサポートされていません。");
        return;
    }
    // Permission is read from the service at each reservation, since the user can change it while
    // the app runs.
    if (!local().hasAuthorisation()) {
        logWarning("reserveNotification() @ 通知が許可されていません。");
        return;
    }
    logInfo("reserveNotification() @ title: " + title + ", message: " + message +
            ", delaySec: " + std::to_string(delaySec));
    // A delay of 0 is refused like a negative one; 1 second is the shortest accepted.
    if (title.empty() || message.empty() || delaySec <= 0) {
        logWarning("reserveNotification() @ タイトル、メッセージ、または遅延秒数が不正です。");
        return;
    }
    rt::LocalNotification n;
    // A random id from 1 to 4294967295, held as a signed 32-bit value: never 0.
    n.id = static_cast<std::int32_t>(Random::rangeUint(1, 4294967295u));
    n.channelId = channelId;
    n.smallIcon = SMALL_ICON;
    n.alert = title;
    n.title = title;
    n.body = message;
    n.delaySeconds = delaySec;
    local().schedule(n);
}

void MyNotifications::cancelReservedNotifications() {
    if (!useNotification_ || !isSupportedPlatform) {
        logDebug("cancelReservedNotifications() @ 無効です。");
        return;
    }
    // The random ids are not kept by reserveNotification, so there is no way here to cancel a
    // single notification; all go together.
    local().cancelAll();
    if (Device::isAndroid()) local().setBadgeNumber(0);
}

bool MyNotifications::hasAuthorisation() {
    // The service is asked last, and only when notifications are switched on and supported.
    return useNotification_ && isSupportedPlatform && local().hasAuthorisation();
}

bool MyNotifications::canOpenDeviceSettings() const {
    // Needs no initialize(): the device settings can be offered while notifications are switched
    // off.
    return isSupportedPlatform && local().canOpenDeviceSettings();
}

void MyNotifications::openDeviceSettings() {
    if (!isSupportedPlatform) {
        logInfo("openDeviceSettings() @ この端末はサポートされていません。");
    } else if (!local().canOpenDeviceSettings()) {
        logInfo("openDeviceSettings() @ サポートされていない機能です。");
    } else {
        local().openDeviceSettings();
    }
}

void MyNotifications::dispose() {
    if (isDisposed) return;
    // The service is disposed only if initialize() switched it on. Detaching comes first, so
    // events raised while it shuts down no longer reach this object.
    if (useNotification_) {
        detach();
        local().dispose();
    }
    SystemBaseClass::dispose();
}

void MyNotifications::detach() {
    for (auto& [type, id] : listeners_) local().removeEventListener(type, id);
    // Emptying the list makes a second call do nothing, which the destructor relies on after
    // dispose().
    listeners_.clear();
}

// All five registered types arrive here. Three are handled and returned from in turn; what is
// left, RECEIVED and SELECTED, shares the code at the end.
void MyNotifications::onNotification(rt::Event& e) {
    auto& n = static_cast<rt::LocalNotificationEvent&>(e);
    if (n.type == rt::LocalNotificationEvent::AUTHORISATION_CHANGED) {
        logInfo("onAuthorisationChanged() @ status: " + n.status);
        return;
    }
    const std::string head = "state: " + n.state + ", startup: " + text(n.startup);
    if (n.type == rt::LocalNotificationEvent::ACTION) {
        logInfo("onAction() @ " + head + ", id: " + std::to_string(n.id) +
                ", identifier: " + n.identifier);
        return;
    }
    if (n.type == rt::LocalNotificationEvent::GROUP_SELECTED) {
        logInfo("onGroupSelected() @ " + head + ", groupKey: " + n.groupKey);
        for (const std::string& payload : n.payloads)
            logInfo("onGroupSelected() @ payload: " + payload);
        return;
    }
    logInfo("onNotification() @ " + head + ", id: " + std::to_string(n.id));
    // Only a received or selected notification is reported this way. For an action or a group the
    // startup flag is written to the log and no usage event is sent.
    if (n.startup) {
        logInfo("onNotification() @ 通知からアプリが起動されました。");
        SysUtil::sendEvent(STARTUP_EVENT);
    }
}
