/*
 * Starts the Tenjin SDK once two independent answers are in: the server's on/off switch, requested
 * in the constructor, and the player's choice, given through setOptInOut. Both call initialize,
 * which returns at its first unmet condition, so they may arrive in either order and the later one
 * starts the connection. Events sent before that are dropped, while the latest conversion value is
 * kept and reported after the first connect.
 */
#include "services/MyTenjin.h"

#include <cstdlib>

#include "runtime/loop/Scheduler.h"
#include "runtime/net/URLVariables.h"
#include "services/ApiHelper.h"
#include "services/korvell/tenjin/TenjinExtension.h"
#include "state/MyHTTP.h"
#include "ui/GameServices.h"
#include "util/Device.h"

namespace {
TenjinExtension& tenjin() {
    return TenjinExtension::service();
}

// An unset variable gives an empty key, with which initialize refuses to start.
std::string keySetting() {
    const char* v = std::getenv("PELMORA_ATTRIBUTION_API_KEY");
    return v ? v : "";
}

constexpr double kSwitchTimeoutSec = 10;
constexpr double kSwitchRetrySec = 10;
}  // namespace

// A key passed in wins even when it is empty; the environment is read only when none is passed.
MyTenjin::MyTenjin(bool enableDebugLog, IFLogger* logger, std::optional<std::string> apiKey)
    : SystemBaseClass("MyTenjin", enableDebugLog, logger),
      apiKey_(apiKey ? std::move(*apiKey) : keySetting()) {
    logInfo("MyTenjin() @ VERSION: " + VERSION +
            ", Extension VERSION: " + TenjinExtension::extensionVersion());
    isSupportedPlatform = TenjinExtension::isSupported();
    requestSwitch();
}

MyTenjin::~MyTenjin() {
    if (!isDisposed) dispose();
}

void MyTenjin::requestSwitch() {
    const std::string root = MyHTTP::hostRoot(main ? main->domain : "");
    if (root.empty()) {
        // Nothing to retry: without a host setting there is no answer to wait for.
        logWarning("requestSwitch() @ アプリ API ホストが設定されていないため問い合わせません。");
        return;
    }
    const std::string os = Device::isIos() ? "ios" : Device::isAndroid() ? "android" : "other";
    rt::URLVariables query{{"app_id", std::to_string(main->appID)}, {"os", os}};
    api_ = std::make_unique<ApiHelper>("Tenjin_API", isEnabledDebugLog, logger);
    api_->successHandler = [this](const std::string& data, int status) {
        onSwitchAnswer(data, status);
    };
    api_->setUrl(root + SWITCH_PATH + "?" + query.toString(), true, kSwitchTimeoutSec,
                 kSwitchRetrySec);
    api_->sendRequest();
}

// A 503, for example, leaves isCompletedServerCheck_ false, so initialize keeps waiting while the
// question is repeated.
void MyTenjin::onSwitchAnswer(const std::string& data, int status) {
    // An error page says nothing of the switch: asked again, never taken as "on".
    if (status < 200 || status > 299) {
        logError("apiSuccessHandler() @ HTTP ステータス " + std::to_string(status) +
                 " のため再度問い合わせます。");
        api_->retryRequest();
        return;
    }
    isCompletedServerCheck_ = true;
    if (data.empty()) {
        logWarning("apiSuccessHandler() @ 取得データが空のため Tenjin を使用しません。");
        releaseApi();
        return;
    }
    // Only the exact text "0" means off; any other non-empty body, such as "1", switches Tenjin
    // on.
    if (data == "0") {
        logInfo("apiSuccessHandler() @ Tenjin は OFF です。");
        releaseApi();
        return;
    }
    logInfo("apiSuccessHandler() @ Tenjin は ON です。");
    isEnabled_ = true;
    initialize();
    releaseApi();
}

void MyTenjin::releaseApi() {
    if (!api_) return;
    api_->dispose();
    // Released from inside its own answer: the object goes once that dispatch is over.
    std::shared_ptr<ApiHelper> helper(api_.release());
    rt::callLater(0, [helper] {});
}

// Can be called again: a later choice runs setup and connect once more if the other conditions
// hold.
void MyTenjin::setOptInOut(bool optIn) {
    logInfo(std::string("setOptInOut() @ optIn: ") + (optIn ? "true" : "false"));
    isOptIn_ = optIn;
    isOptInOutChecked_ = true;
    initialize();
}

void MyTenjin::initialize() {
    if (!isSupportedPlatform) {
        logInfo("initialize() @ この端末はサポートされていません。");
        return;
    }
    if (!isCompletedServerCheck_) {
        logInfo("initialize() @ サーバーチェックが完了していません。");
        return;
    }
    if (!isEnabled_) {
        logInfo("initialize() @ Tenjin は無効です。");
        return;
    }
    if (!isOptInOutChecked_) {
        logInfo("initialize() @ オプトイン・オプトアウトが確認できていません。");
        return;
    }
    if (apiKey_.empty()) {
        logWarning("initialize() @ API キーが設定されていないため開始しません。");
        return;
    }
    tenjin().setup(apiKey_);
    // The opt-out must come before connect, so that the connection is made with the player's
    // refusal already known.
    if (!isOptIn_) tenjin().optOut();
    const bool first = !isInitialized_;
    isInitialized_ = true;
    tenjin().connect();
    logInfo("initialize() @ connect");
    // The waiting value goes out only after connect and is cleared, so a later initialize does not
    // report it again.
    if (first && pendingConversionValue_) {
        reportConversionValue(*pendingConversionValue_);
        pendingConversionValue_.reset();
    }
}

void MyTenjin::onActivate() {
    SystemBaseClass::onActivate();
    // On Android each return to the foreground connects again, but only after initialize has got
    // through with key and consent choice.
    if (Device::isAndroid() && isInitialized_) tenjin().connect();
}

// Reports a counter that rises by one per call until it reaches CONVERSION_VALUE_END, which is not
// reported itself. The first call reports 0 and stores 1.
void MyTenjin::updatePostbackConversionValue() {
    if (!Device::isIos()) return;
    const int value = getFromDB(KEY_CONVERSION_VALUE, 0).toInt();
    if (value >= CONVERSION_VALUE_END) {
        logDebug("updatePostbackConversionValue() @ 終了済み");
        return;
    }
    if (isInitialized_)
        reportConversionValue(value);
    else
        pendingConversionValue_ = value;
    // Saved with the store's next flush.
    setForDB(KEY_CONVERSION_VALUE, value + 1);
}

void MyTenjin::reportConversionValue(int value) {
    logInfo("updatePostbackConversionValue() @ value: " + std::to_string(value));
    tenjin().updatePostbackConversionValue(value, "medium", false);
}

// An event that comes too early is logged and lost, not queued like the conversion value.
void MyTenjin::sendEvent(const std::string& name) {
    if (!isInitialized_) {
        logInfo("sendEvent() @ 未初期化のため送信しません。 Event: " + name);
        return;
    }
    tenjin().eventWithName(name);
}

void MyTenjin::sendEventWithValue(const std::string& name, int value) {
    if (!isInitialized_) {
        logInfo("sendEventWithValue() @ 未初期化のため送信しません。 Event: " + name);
        return;
    }
    tenjin().eventWithNameAndValue(name, value);
}

void MyTenjin::sendTestEvent() {
    sendEvent("__test_event");
}

void MyTenjin::dispose() {
    if (isDisposed) return;
    // A switch request still running is disposed here, so its answer does not start Tenjin after
    // the release below.
    if (api_) releaseApi();
    // The wrapper lives as long as its one user: the next run makes it afresh.
    TenjinExtension::release();
    SystemBaseClass::dispose();
}
