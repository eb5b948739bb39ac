/*
 * Queues named events, keeps them in the saved data and sends them one by one over HTTP. The send
 * methods only append to waitingQueue_ and save it; sendEventLoop(), run on each frame, moves the
 * front event to currentSendingEvent_ and hands its URL to the ApiHelper. While that event is in
 * flight no other is taken, until delivered() clears it or onDeactivate() puts it back in the
 * queue. Two saved lists of names already sent keep unique and first-stage events from being sent
 * again.
 */
#include "services/MyAnalytics.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/display/Event.h"
#include "runtime/net/URLVariables.h"
#include "services/ApiHelper.h"
#include "state/MyHTTP.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "util/Device.h"
#include "util/Str.h"

namespace {
// The reverse of joined(). An empty text gives an empty list, since the one pass finds no
// characters before the end.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        // With no comma left, find() gives npos and min() turns it into the text's end, so the
        // last entry is taken like the others.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        // A damaged entry ("a,,b") is skipped, not read as an event without a name.
        if (comma > from) out.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ",") + s;
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Reads an environment variable; only the exact text "1" turns it on.
bool settingOn(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v && std::string(v) == "1";
}
}  // namespace

MyAnalytics::MyAnalytics(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyAnalytics", enableDebugLog, logger) {
    isProduction_ = Device::isIos() || Device::isAndroid();
    // Phones ignore the setting, which only matters elsewhere.
    sendsOffPhone_ = !isProduction_ && settingOn(SEND_SETTING);
    hostRoot_ = MyHTTP::hostRoot(main ? main->domain : "");
    if (sends() && hostRoot_.empty())
        logWarning(
            "MyAnalytics() @ アプリ API "
            "ホストが設定されていないため、イベントは送信せずに保存します。");
    api_ = std::make_unique<ApiHelper>("MyAnalytics_API", false, logger);
    api_->successHandler = [this](const std::string& data, int status) {
        successHandler(data, status);
    };
    // Loaded before the frame listener is added, so the loop starts with the saved events and the
    // lists that filter them.
    loadLists();
    if (main)
        loop_ = main->topLayer->addEventListener(
            rt::Event::ENTER_FRAME, [this](rt::Event&) { sendEventLoop(); }, false, life_.token());
}

MyAnalytics::~MyAnalytics() {
    // May follow exit(), which has disposed the helper already; a second dispose() does nothing
    // more.
    if (api_) api_->dispose();
}

void MyAnalytics::loadLists() {
    sentUniqueEventList_ = split(getFromDB(KEY_SENT_UNIQUE, "").toText());
    sentUniqueStageEventList_ = split(getFromDB(KEY_SENT_UNIQUE_STAGE, "").toText());
    // Saved events go in ahead of new ones and keep their order. The name is checked again because
    // the saved text may be damaged.
    for (const std::string& saved : split(getFromDB(KEY_WAITING, "").toText())) {
        MyAnalyticsEvent e = MyAnalyticsEvent::createFrom(saved);
        if (isValidName(e.eventName))
            waitingQueue_.push_back(std::move(e));
        else
            logWarning("MyAnalytics() @ 保存されていたイベントが読めないため破棄します。 Event: " +
                       saved);
    }
}

// ---- queueing ---------------------------------------------------------------------------------

bool MyAnalytics::isValidName(const std::string& name) {
    // Letters, digits and dashes only. The comma has to stay out, because it separates the entries
    // of the saved lists.
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> MyAnalytics::cleaned(const std::string& op,
                                                const std::string& eventName) {
    std::string name = eventName;
    // Underscores are turned into dashes before the check, so "tenpuraNew_012" goes out as
    // "tenpuraNew-012", while "a b" is refused and logged.
    std::replace(name.begin(), name.end(), '_', '-');
    if (isValidName(name)) return name;
    logWarning(op + " @ 使用できない文字が含まれているため送信しません。 Event: " + name);
    return std::nullopt;
}

void MyAnalytics::push(MyAnalyticsEvent event) {
    waitingQueue_.push_back(std::move(event));
    // On disk before anything else happens: the app may be killed at any moment.
    saveWaitingQueue();
}

void MyAnalytics::sendEvent(const std::string& eventName) {
    auto name = cleaned("sendEvent()", eventName);
    if (!name) return;
    push(MyAnalyticsEvent(*name, false));
    logInfo("sendEvent() @ Event: " + *name);
}

// The same name may be queued more than once; repeats are dropped in sendEventLoop(), after the
// first has been delivered.
void MyAnalytics::sendEventUnique(const std::string& eventName) {
    auto name = cleaned("sendEventUnique()", eventName);
    if (!name) return;
    push(MyAnalyticsEvent(*name, true));
    logInfo("sendEventUnique() @ Event: " + *name);
}

void MyAnalytics::sendStageEvent(int stageNo, bool isClear, bool isTotal) {
    // Beginning stage 7 gives "007-Begin". The names are built here from valid characters, so they
    // skip cleaned().
    const std::string tail = Str::zeroPadding(stageNo, 3) + (isClear ? "-Clear" : "-Begin");
    waitingQueue_.emplace_back("Stage-First-" + tail, false, true);
    if (isTotal) waitingQueue_.emplace_back("Stage-Total-" + tail, false, true);
    // One save covers both events.
    saveWaitingQueue();
    logInfo("sendStageEvent() @ Event: Stage-First-" + tail);
    if (isTotal) logInfo("sendStageEvent() @ Event: Stage-Total-" + tail);
}

void MyAnalytics::saveWaitingQueue() {
    std::vector<std::string> items;
    // The event in flight is saved first, so if the app is killed before the answer, the next
    // start loads it at the front and sends it again. One that had arrived by then can be
    // delivered twice.
    if (currentSendingEvent_) items.push_back(currentSendingEvent_->toString());
    for (const auto& e : waitingQueue_) items.push_back(e.toString());
    setForDB(KEY_WAITING, joined(items), true);
}

// ---- lifecycle --------------------------------------------------------------------------------

void MyAnalytics::onDeactivate() {
    SystemBaseClass::onDeactivate();
    // Cancels the request and a pending retry before the event goes back to the queue, so no retry
    // of the old attempt runs beside the new one.
    if (api_) api_->abortRequest();
    // Sent again from the start after the resume.
    if (currentSendingEvent_) {
        // To the front, so the order of events holds.
        waitingQueue_.push_front(std::move(*currentSendingEvent_));
        currentSendingEvent_.reset();
    }
    saveWaitingQueue();
}

void MyAnalytics::onActivate() {
    SystemBaseClass::onActivate();
}

void MyAnalytics::exit() {
    if (loop_ && main) main->topLayer->removeEventListener(rt::Event::ENTER_FRAME, loop_);
    loop_ = 0;
    if (api_) api_->dispose();
    SystemBaseClass::exit();
}

// ---- the upload ------------------------------------------------------------------------------

bool MyAnalytics::wasSent(const MyAnalyticsEvent& e) const {
    // Unique events are matched by full name, first-stage events by short name. Other events never
    // count as sent and go out each time they are queued.
    if (e.isUnique) return contains(sentUniqueEventList_, e.eventName);
    return e.isFirstStageEvent() && contains(sentUniqueStageEventList_, e.shortName);
}

void MyAnalytics::sendEventLoop() {
    if (!isActive) {
        logDebug("sendEventLoop() @ 非アクティブのため送信しません。");
        return;
    }
    if (currentSendingEvent_ || waitingQueue_.empty()) return;
    // With nowhere to send to, the events wait in the saved queue.
    if (sends() && hostRoot_.empty()) return;
    MyAnalyticsEvent head = std::move(waitingQueue_.front());
    waitingQueue_.pop_front();
    // Checked when the event's turn comes and not when it is queued, because an equal event ahead
    // of it may have been delivered meanwhile.
    if (wasSent(head)) {
        logDebug("sendEventLoop() @ 送信済みのため破棄します。 Event: " + head.toLogString());
        // Saved at once, or the dropped event would come back at the next start.
        saveWaitingQueue();
        return;
    }
    currentSendingEvent_ = std::move(head);
    // Where nothing is sent, the event still passes through delivered(): it leaves the queue and
    // enters the sent lists as if it had arrived.
    if (!sends()) {
        logInfo("sendEventLoop() @ iOS / Android 以外では送信しません。");
        delivered();
        return;
    }
    // With retry on, the ApiHelper repeats time-outs and network errors by itself. The URL is
    // built once here, so those repeats carry the same values apart from "rnd".
    api_->setUrl(urlOf(*currentSendingEvent_), true, TIMEOUT_SEC, RETRY_SEC);
    api_->sendRequest();
}

std::string MyAnalytics::urlOf(const MyAnalyticsEvent& e) {
    rt::URLVariables q;
    q.set("app_id", std::to_string(main ? main->appID : 0));
    q.set("os", Device::isIos() ? "1" : "2");
    q.set("v_no", IFLifecycle::vNo);
    q.set("event_user_kubun", std::to_string(getFromDB("System.EventUserKubun", 0).toInt()));
    // The date is sent only when the install flag is 1; otherwise the parameter is left out.
    if (getFromDB("install", 0).toInt() == 1)
        q.set("install_date", getFromDB("install_date_label", "").toText());
    q.set("prefix", e.eventName);
    // Every value percent-encoded: a valid name passes byte for byte.
    return hostRoot_ + PATH + "?" + q.toString();
}

void MyAnalytics::successHandler(const std::string& /*data*/, int httpStatusCode) {
    // An answer with no event in flight has nothing to confirm.
    if (!currentSendingEvent_) return;
    // An error page is no delivery: the event stays in flight and goes again.
    if (httpStatusCode < 200 || httpStatusCode > 299) {
        logWarning("sendEventComplete() @ HTTP ステータス " + std::to_string(httpStatusCode) +
                   " のため再送します。 Event: " + currentSendingEvent_->toLogString());
        // The ApiHelper treats an answer of any status as complete and would not repeat it by
        // itself. currentSendingEvent_ stays set, so the loop takes no other event during the
        // wait: a 204 is delivered, a 500 goes again.
        api_->retryRequest();
        return;
    }
    delivered();
}

void MyAnalytics::delivered() {
    // Needs an event in flight. It is taken out before saveWaitingQueue() below, which would
    // otherwise write it back to the saved queue.
    const MyAnalyticsEvent e = std::move(*currentSendingEvent_);
    currentSendingEvent_.reset();
    logInfo("sendEventComplete() @ 送信完了 Event: " + e.toLogString());
    if (e.isUnique && !contains(sentUniqueEventList_, e.eventName)) {
        sentUniqueEventList_.push_back(e.eventName);
        setForDB(KEY_SENT_UNIQUE, joined(sentUniqueEventList_));
    }
    if (e.isFirstStageEvent() && !contains(sentUniqueStageEventList_, e.shortName)) {
        sentUniqueStageEventList_.push_back(e.shortName);
        setForDB(KEY_SENT_UNIQUE_STAGE, joined(sentUniqueStageEventList_));
    }
    // The lists and the shorter queue reach the disk in one flush.
    saveWaitingQueue();
}

// ---- debugging --------------------------------------------------------------------------------

void MyAnalytics::DEBUG_validateTest() {
    // The first three names log OK, the first only after its underscore is replaced; the space,
    // the "&" and the empty name log NG.
    for (const std::string name :
         {"tenpuraNew_012", "rank-001", "IS-gohoubiKakunin", "a b", "a&b", ""}) {
        std::string c = name;
        std::replace(c.begin(), c.end(), '_', '-');
        logInfo("DEBUG_validateTest() @ " + name + " : " + (isValidName(c) ? "OK" : "NG"));
    }
}

std::string MyAnalytics::DEBUG_getSendingEventName() const {
    return currentSendingEvent_ ? currentSendingEvent_->eventName : "";
}
