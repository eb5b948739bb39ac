/*
 * Push permission, device registration and token upload all wait for initialize, which an
 * unsupported device never completes; until then requests run their callback at once and do
 * nothing else. registerDevice hands over to one of two registrars, chosen in the constructor, and
 * both finish in endRegistration, which settles the flags and runs the waiting callback. Off iOS a
 * token received while registering passes through tokenCheck, which decides whether it is worth
 * sending, and uploadToken, whose answer comes back through the ApiHelper handlers. The store is
 * written only after a 2xx answer, so it describes what the token host knows rather than what the
 * device last received.
 */
#include "services/MyPushNotifications.h"

#include <ctime>

#include "runtime/loop/Clock.h"
#include "runtime/net/URLVariables.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PushService.h"
#include "services/ApiHelper.h"
#include "services/PnPushIOS.h"
#include "state/MyHTTP.h"
#include "ui/GameServices.h"
#include "util/Device.h"

namespace {
rt::PushService& push() {
    return rt::PushService::service();
}

bool is2xx(int status) {
    return status >= 200 && status <= 299;
}

// Heard only while a registration runs: registerFcm adds these listeners, and success, failure or
// dispose removes them.
const std::vector<std::string>& registrationEvents() {
    static const std::vector<std::string> types = {
        rt::PushEvent::TOKEN_CHANGED,   rt::PushEvent::REGISTERING, rt::PushEvent::REGISTER_SUCCESS,
        rt::PushEvent::REGISTER_FAILED, rt::PushEvent::ERROR,       rt::PushEvent::UNREGISTERED};
    return types;
}

const std::vector<std::string>& notificationEvents() {
    static const std::vector<std::string> types = {
        rt::PushEvent::NOTIFICATION, rt::PushEvent::NOTIFICATION_SELECTED, rt::PushEvent::ACTION,
        rt::PushEvent::GROUP_SELECTED};
    return types;
}

// 1 February 2000, 00:00 local time: the sent-at time of a token never answered.
double neverSentMs() {
    // tm counts years from 1900 and months from 0, so 100 and 1 mean February 2000; tm_isdst of -1
    // leaves daylight saving to mktime.
    std::tm t{};
    t.tm_year = 100;
    t.tm_mon = 1;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t)) * 1000;
}
}  // namespace

// Without a running main the token host stays empty. The os and env texts are fixed here and go
// out with each token upload; a dev.env file in the install directory is what turns env into
// "development".
MyPushNotifications::MyPushNotifications(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyPushNotifications", enableDebugLog, logger) {
    isSupportedPlatform = push().isSupported();
    if (main) tokenHost_ = main->push_token_domain;
    os_ = Device::isIos() ? "ios" : Device::isAndroid() ? "android" : "other";
    env_ = rt::Files::exists(rt::Paths::installDir() + "/dev.env") ? "development" : "production";
    isIosRegistrar_ = Device::isIos();
}

MyPushNotifications::~MyPushNotifications() {
    if (!isDisposed) dispose();
}

// On an unsupported device this returns before initialized_ is set, and that flag is what the
// permission and registration methods test first.
void MyPushNotifications::initialize(bool notificationsWhenActive, bool sandboxMode) {
    if (!isSupportedPlatform) {
        logInfo("initialize() @ この端末はサポートされていません。");
        return;
    }
    api_ = std::make_unique<ApiHelper>("MyPushNotifications_API", isEnabledDebugLog, logger);
    // ApiHelper reports error statuses here as well, which is why the status goes to
    // onUploadAnswer instead of being taken as success.
    api_->successHandler = [this](const std::string& /*data*/, int status) {
        onUploadAnswer(status);
    };
    api_->errorHandler = [this](const std::string& description, int, int) {
        onUploadFailure(description);
    };
    rt::PushSetup setup;
    setup.service = Device::isIos() ? rt::PushService::APNS : rt::PushService::FCM;
    setup.sandboxMode = sandboxMode;
    setup.showWhileActive = notificationsWhenActive;
    setup.categories = {{"NEWS", {{"OPEN", "開く"}}}};
    setup.channels = {{"news_channel", "新作のお知らせ"}, {"default_channel", "その他"}};
    // Listening starts before setup, so a notification event raised during setup still reaches
    // logNotification.
    for (const std::string& type : notificationEvents())
        notificationListeners_.emplace_back(
            type, push().addEventListener(
                      type, [this](rt::Event& e) { logNotification(e); }, false, life_.token()));
    push().setup(setup);
    initialized_ = true;
    logInfo("initialize() @ 初期化完了 VERSION: " + push().version());
}

bool MyPushNotifications::isSupported() const {
    return isSupportedPlatform;
}

std::string MyPushNotifications::authorisationStatus() const {
    return initialized_ ? push().authorisationStatus() : rt::PushService::UNSUPPORTED;
}

// On iOS the answer comes from the stored flag, which registerIos sets once it has started a
// registration, not from the system's status. Elsewhere only NOT_DETERMINED counts: after a
// refusal this is false and hasAuthorisation is false too, so the player is not asked again.
bool MyPushNotifications::isAuthorisationRequired() {
    if (!initialized_) return false;
    if (isIosRegistrar_) return !getFromDB(KEY_PUSH_FLG, false).toBoolean();
    return push().authorisationStatus() == rt::PushService::NOT_DETERMINED;
}

bool MyPushNotifications::hasAuthorisation() {
    if (!initialized_) return false;
    if (isIosRegistrar_) return getFromDB(KEY_PUSH_FLG, false).toBoolean();
    return push().authorisationStatus() == rt::PushService::AUTHORIZED;
}

// The last token the host acknowledged, which can be older than the one the push service holds
// now; none before the first acknowledged upload.
std::optional<std::string> MyPushNotifications::fcmToken() {
    const Value v = getFromDB(KEY_TOKEN, Value());
    if (v.isNothing()) return std::nullopt;
    return v.toText();
}

void MyPushNotifications::requestAuthorisation(std::function<void()> callback) {
    if (!initialized_ || push().authorisationStatus() != rt::PushService::NOT_DETERMINED) {
        if (callback) callback();
        return;
    }
    authorisationCallback_ = std::move(callback);
    // The listener serves one answer and removes itself; a non-zero id means it is still waiting,
    // so a repeated request does not add a second one.
    if (!authorisationListener_)
        authorisationListener_ = push().addEventListener(
            rt::PushEvent::AUTHORISATION_CHANGED,
            [this](rt::Event& e) {
                logInfo("requestAuthorisation() @ 許諾状態: " +
                        static_cast<rt::PushEvent&>(e).status);
                push().removeEventListener(rt::PushEvent::AUTHORISATION_CHANGED,
                                           authorisationListener_);
                authorisationListener_ = 0;
                // Moved out before it is called, so the callback can ask again and store a new
                // callback without losing it.
                std::function<void()> cb;
                cb.swap(authorisationCallback_);
                if (cb) cb();
            },
            false, life_.token());
    push().requestAuthorisation();
}

void MyPushNotifications::registerDevice(std::function<void()> callback) {
    if (!initialized_) {
        logWarning("register() @ 初期化されていないため登録しません。");
        if (callback) callback();
        return;
    }
    if (registering_ || registered_) {
        if (callback) callback();
        return;
    }
    // Flag and callback are set before the registrar starts, because registerIos can finish within
    // this call: endRegistration then needs the callback in place and must be the last to write
    // the flag.
    registering_ = true;
    registerCallback_ = std::move(callback);
    if (isIosRegistrar_)
        registerIos();
    else
        registerFcm();
}

// A failed registration leaves registered_ false, so a later check tries again; one still running
// is left alone by registerDevice.
void MyPushNotifications::checkAuthStatusUpdate() {
    if (!initialized_ || registered_) return;
    if (push().authorisationStatus() == rt::PushService::AUTHORIZED) registerDevice();
}

bool MyPushNotifications::canOpenDeviceSettings() const {
    return isSupportedPlatform && push().canOpenDeviceSettings();
}

void MyPushNotifications::openDeviceSettings() {
    if (!isSupportedPlatform) {
        logInfo("openDeviceSettings() @ この端末はサポートされていません。");
    } else if (!push().canOpenDeviceSettings()) {
        logInfo("openDeviceSettings() @ サポートされていない機能です。");
    } else {
        push().openDeviceSettings();
    }
}

void MyPushNotifications::dispose() {
    if (isDisposed) return;
    stopRegistrationListening();
    for (auto& [type, id] : notificationListeners_) push().removeEventListener(type, id);
    notificationListeners_.clear();
    if (authorisationListener_)
        push().removeEventListener(rt::PushEvent::AUTHORISATION_CHANGED, authorisationListener_);
    authorisationListener_ = 0;
    if (api_) api_->dispose();
    // Callbacks still waiting are dropped, not called: nobody is told of a permission or
    // registration that ends with the object.
    authorisationCallback_ = nullptr;
    registerCallback_ = nullptr;
    SystemBaseClass::dispose();
}

// ---- registration off iOS -----------------------------------------------------------------

void MyPushNotifications::registerFcm() {
    // The listeners go in before the request, so an answer given during registerForNotifications
    // is not missed.
    for (const std::string& type : registrationEvents())
        registrationListeners_.emplace_back(
            type,
            push().addEventListener(
                type, [this](rt::Event& e) { onRegistrationEvent(e); }, false, life_.token()));
    push().registerForNotifications();
}

void MyPushNotifications::onRegistrationEvent(rt::Event& e) {
    auto& event = static_cast<rt::PushEvent&>(e);
    if (event.type == rt::PushEvent::TOKEN_CHANGED) {
        logInfo("onTokenChanged() @ token: " + event.token);
        // The token may be announced before the success event, and its upload starts here.
        // REGISTER_SUCCESS then brings a token to tokenCheck again, which ignores it if that same
        // upload is still running.
        if (registering_) tokenCheck(event.token);
    } else if (event.type == rt::PushEvent::REGISTERING) {
        logDebug("onRegistering()");
    } else if (event.type == rt::PushEvent::REGISTER_SUCCESS) {
        logInfo("onRegisterSuccess() @ token: " + event.token);
        stopRegistrationListening();
        const std::string token = event.token;
        registering_ = false;
        registered_ = true;
        // Runs before endRegistration, so any upload the token needs has been requested by the
        // time the caller's callback runs.
        tokenCheck(token);
        endRegistration(true);
    } else if (event.type == rt::PushEvent::REGISTER_FAILED) {
        logError("onRegisterFailed() @ code: " + event.code + ", data: " + event.data);
        stopRegistrationListening();
        endRegistration(false);
    } else {
        // ERROR and UNREGISTERED are logged without ending the registration; its listeners and
        // callback keep waiting for success or failure.
        logError("onRegistrationEvent() @ " + event.type + " code: " + event.code +
                 ", data: " + event.data);
    }
}

void MyPushNotifications::stopRegistrationListening() {
    for (auto& [type, id] : registrationListeners_) push().removeEventListener(type, id);
    registrationListeners_.clear();
}

// The flags are settled and the callback is taken out of its member first, so a callback that
// calls registerDevice again, say after a failure, starts a new registration with its own
// callback.
void MyPushNotifications::endRegistration(bool registered) {
    registering_ = false;
    registered_ = registered;
    std::function<void()> callback;
    callback.swap(registerCallback_);
    if (callback) callback();
}

// Sends a token when it differs from the acknowledged one or when that acknowledgement is at least
// 7 days (604,800,000 ms) old. With the same token acknowledged on 1 March at 12:00, a check on 8
// March at 11:00 sends nothing and one at 12:00 sends it again, if the clocks did not change
// between.
void MyPushNotifications::tokenCheck(const std::string& token) {
    if (api_ && api_->isRequestProcessing && uploadingToken_ == token) return;
    const std::optional<std::string> stored = fcmToken();
    const Value sentAtValue = getFromDB(KEY_TOKEN_SENT_AT, Value());
    std::optional<double> sentAt;
    // A missing or unreadable time stays empty and falls back to the year 2000 below, which makes
    // the token due.
    if (!sentAtValue.isNothing()) sentAt = parseSentAt(sentAtValue.toText());
    const bool changed = !stored || *stored != token;
    const bool due = rt::Clock::wallMs() - sentAt.value_or(neverSentMs()) >= TOKEN_RESEND_MS;
    if (!changed && !due) {
        logDebug("tokenCheck() @ 送信済みのトークンのため送信しません。");
        return;
    }
    // The old token goes along only when it is being replaced; a first upload or a weekly resend
    // carries none.
    uploadToken(token, stored && *stored != token ? stored : std::nullopt);
}

void MyPushNotifications::uploadToken(const std::string& token,
                                      const std::optional<std::string>& oldToken) {
    const std::string root = MyHTTP::hostRoot(tokenHost_);
    if (!api_) return;
    if (root.empty()) {
        logWarning("uploadToken() @ プッシュサーバーが設定されていないため送信しません。");
        return;
    }
    rt::URLVariables query{{"app_id", std::to_string(main ? main->appID : 0)},
                           {"os", os_},
                           {"env", env_},
                           {"token", token}};
    if (oldToken) query.set("old_token", *oldToken);
    // Kept until the answer: onUploadAnswer stores this token, and tokenCheck compares against it
    // to avoid sending the same one twice. Each new upload also starts with a fresh failure count.
    uploadingToken_ = token;
    uploadFailures_ = 0;
    api_->setUrl(root + TOKEN_PATH + "?" + query.toString(), true, 10, 10);
    api_->setMethod("POST");
    api_->sendRequest();
}

// A status outside 2xx counts as a failed attempt and is retried from here. Three answers of 500
// in a row raise the count to 1 and 2, each with a retry, then to 3, where onUploadFailure aborts
// and no retry follows.
void MyPushNotifications::onUploadAnswer(int status) {
    if (!is2xx(status)) {
        onUploadFailure("HTTP ステータス " + std::to_string(status));
        if (uploadFailures_ < TOKEN_UPLOAD_ATTEMPTS) api_->retryRequest();
        return;
    }
    // Only an answered upload counts: a token that never got through is sent again.
    setForDB(KEY_TOKEN, uploadingToken_);
    // The 7 days run from the moment of the answer, not from the sending.
    setForDB(KEY_TOKEN_SENT_AT, sentAtText(rt::Clock::wallMs()), true);
    logInfo("onUploadAnswer() @ トークンを送信しました。");
}

// Counts error statuses and transport errors together. For a transport error no retry is requested
// here; this method only ends the request at the limit.
void MyPushNotifications::onUploadFailure(const std::string& reason) {
    ++uploadFailures_;
    logError("uploadToken() @ 送信失敗 (" + std::to_string(uploadFailures_) + "/" +
             std::to_string(TOKEN_UPLOAD_ATTEMPTS) + "): " + reason);
    if (uploadFailures_ >= TOKEN_UPLOAD_ATTEMPTS) api_->abortRequest();
}

// ---- registration on iOS ------------------------------------------------------------------

void MyPushNotifications::registerIos() {
    const bool asked = getFromDB(KEY_PUSH_FLG, false).toBoolean();
    if (asked && getFromDB(KEY_REGIST_FLG, false).toBoolean()) {
        endRegistration(true);
        return;
    }
    // Until the push host has taken a registration, every start registers again.
    pnPushIOS_ =
        std::make_unique<PnPushIOS>(main ? main->push_app_id : "", main ? main->push_client_id : "",
                                    main ? main->push_domain : "");
    // Set before _regist starts, so the host's acceptance is recorded whenever it comes. It is
    // separate from the callback below, which ends the registration for this run without touching
    // the stored flag.
    pnPushIOS_->onRegistered = [this] { setForDB(KEY_REGIST_FLG, true, true); };
    pnPushIOS_->_regist([this] { endRegistration(true); });
    // From here on, in later runs too, isAuthorisationRequired is false and hasAuthorisation true
    // on iOS.
    setForDB(KEY_PUSH_FLG, true, true);
}

// ---- notifications ------------------------------------------------------------------------

void MyPushNotifications::logNotification(rt::Event& e) {
    auto& n = static_cast<rt::PushEvent&>(e);
    logInfo("onNotification() @ " + n.type + " state: " + n.state +
            ", startup: " + (n.startup ? "true" : "false") + ", id: " + n.id +
            (n.identifier.empty() ? "" : ", identifier: " + n.identifier) +
            (n.groupKey.empty() ? "" : ", groupKey: " + n.groupKey));
}

// ---- sent-at time -------------------------------------------------------------------------

std::string MyPushNotifications::sentAtText(double wallMs) {
    // Whole seconds in local time, the fraction dropped: 1,700,000,000,500 ms becomes "2023-11-14
    // 22:13:20" where local time is UTC. The text takes 19 characters, well within the buffer.
    const std::time_t t = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

std::optional<double> MyPushNotifications::parseSentAt(const std::string& text) {
    std::tm t{};
    char rest = 0;
    // Exactly six fields must be read. The closing %c catches trailing text: "2024-03-05
    // 06:07:08x" gives 7 and "2024-03-05" gives 3, and both are refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &rest) != 6)
        return std::nullopt;
    // Back to tm's own counting: 2024-03 becomes year 124 and month 2. As sentAtText wrote local
    // time, mktime reads it as local time and works out daylight saving itself.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    const std::time_t made = std::mktime(&t);
    if (made == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(made) * 1000;
}
