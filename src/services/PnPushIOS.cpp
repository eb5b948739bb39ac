#include "services/PnPushIOS.h"

#include "runtime/loop/Clock.h"
#include "runtime/net/URLVariables.h"
#include "runtime/platform/AppDescriptor.h"
#include "runtime/platform/RemoteNotifier.h"
#include "services/ApiHelper.h"
#include "state/MyHTTP.h"

namespace {
rt::RemoteNotifier& notifier() {
    return rt::RemoteNotifier::service();
}

void eraseFirst(std::string& text, const std::string& part) {
    auto at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
}
}  // namespace

PnPushIOS::PnPushIOS(std::string appId, std::string clientId, std::string host)
    : BaseClass("PnPushIOS"),
      appId_(std::move(appId)),
      clientId_(std::move(clientId)),
      host_(std::move(host)) {
    apnDiv_ = pushEnvironment(rt::AppDescriptor::current().text());
    if (apnDiv_.empty()) {
        logError("PnPushIOS() @ プッシュ環境を判定できないため登録しません。");
        return;
    }
    logInfo("PnPushIOS() @ apn_div: " + apnDiv_);
    listening_ = true;
    const rt::LifeToken owner = life_.token();
    notifier().addEventListener(
        rt::RemoteNotifierEvent::TOKEN,
        [this](rt::Event& e) { onToken(static_cast<rt::RemoteNotifierEvent&>(e).token); }, false,
        owner);
    notifier().addEventListener(
        rt::RemoteNotifierEvent::NOTIFICATION,
        [this](rt::Event& e) {
            logInfo("onNotification() @ " + static_cast<rt::RemoteNotifierEvent&>(e).data);
        },
        false, owner);
    notifier().addEventListener(
        rt::RemoteNotifierEvent::STATUS,
        [this](rt::Event& e) {
            auto& s = static_cast<rt::RemoteNotifierEvent&>(e);
            logInfo("onStatus() @ code: " + s.code + ", level: " + s.level);
        },
        false, owner);
}

PnPushIOS::~PnPushIOS() {
    if (api_) api_->dispose();
}

std::string PnPushIOS::pushEnvironment(const std::string& descriptorText) {
    std::string text;
    for (size_t i = 0; i < descriptorText.size(); ++i) {
        const char c = descriptorText[i];
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
        // U+3000, the ideographic space, in UTF-8.
        if (descriptorText.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 2;
            continue;
        }
        text += c;
    }
    eraseFirst(text, "<!--<string>development</string>-->");
    eraseFirst(text, "<!--<string>production</string>-->");
    if (text.find("<string>production</string>") != std::string::npos) return "production";
    if (text.find("<string>development</string>") != std::string::npos) return "development";
    return "";
}

void PnPushIOS::_regist(std::function<void()> completion) {
    completion_ = std::move(completion);
    if (!listening_) return;
    const long long now = static_cast<long long>(rt::Clock::wallMs() / 1000);
    if (lastRegistSec_ != 0 && now - lastRegistSec_ < REGIST_INTERVAL_SEC) {
        logDebug("_regist() @ 前回の登録開始から 60 秒以内のため何もしません。");
        return;
    }
    lastRegistSec_ = now;
    const std::vector<std::string> styles = notifier().supportedNotificationStyles();
    if (styles.empty()) {
        logInfo("_regist() @ 通知スタイルが許可されていないため登録しません。");
        return;
    }
    notifier().subscribe(styles);
}

void PnPushIOS::onToken(const std::string& token) {
    logInfo("onToken() @ デバイストークン: " + token);
    send(token);
    std::function<void()> completion;
    completion.swap(completion_);
    if (completion) completion();
}

void PnPushIOS::send(const std::string& token) {
    const std::string root = MyHTTP::hostRoot(host_);
    if (root.empty()) {
        logWarning("send() @ プッシュホストが設定されていないため送信しません。");
        return;
    }
    rt::URLVariables query{{"registration_id", token},
                           {"app_id", appId_},
                           {"client_id", clientId_},
                           {"apn_div", apnDiv_}};
    if (api_) api_->dispose();
    api_ = std::make_unique<ApiHelper>("PnPushIOS_API");
    api_->successHandler = [this](const std::string& /*data*/, int status) {
        logInfo("send() @ HTTP ステータス: " + std::to_string(status));
        if (status >= 200 && status <= 299 && onRegistered) onRegistered();
    };
    // Failures are logged only; nothing is sent again in this run.
    api_->errorHandler = [this](const std::string& description, int, int) {
        logError("send() @ " + description);
    };
    api_->setUrl(root + REGIST_PATH + "?" + query.toString(), false, 10, 10, false);
    api_->sendRequest();
}
