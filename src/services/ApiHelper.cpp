/*
 * Runs one HTTP attempt at a time through a loader and two one-shot timers, one for the time-out
 * and one for the wait before a retry. Owners set the URL and handlers, then call sendRequest();
 * request() starts the attempt, and it ends in completeHandler() or error(). The isFinished flag
 * ties these together: it is false from the start of an attempt through its automatic retries, and
 * once it is true a late failure is logged but not reported.
 */
#include "services/ApiHelper.h"

#include <cmath>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/net/HTTPStatusEvent.h"
#include "util/Random.h"

namespace {
// std::to_string gives six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5"; 10 first
// becomes "10." and then loses the point.
std::string seconds(double s) {
    std::string t = std::to_string(s);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}
}  // namespace

ApiHelper::ApiHelper(std::string name, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass(std::move(name), enableDebugLog, logger) {
    loader_ = std::make_unique<rt::URLLoader>(life_.token());
    loader_->maxBytes = MAX_ANSWER_BYTES;
    loader_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { completeHandler(); });
    loader_->addEventListener(rt::ErrorEvent::SECURITY_ERROR, [this](rt::Event& e) {
        error("SecurityError: " + static_cast<rt::ErrorEvent&>(e).text);
    });
    loader_->addEventListener(rt::ErrorEvent::IO_ERROR, [this](rt::Event& e) {
        error("IOError: " + static_cast<rt::ErrorEvent&>(e).text);
    });
    loader_->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, [this](rt::Event& e) {
        auto& s = static_cast<rt::HTTPStatusEvent&>(e);
        logDebug("httpStatusHandler() @ " + s.toString());
        httpStatusCode = s.status;
    });
    timeoutTimer = std::make_unique<rt::Timer>(10000, 1);
    timeoutTimer->addEventListener(rt::TimerEvent::TIMER,
                                   [this](rt::Event&) { error("Timeout."); });
    retryTimer = std::make_unique<rt::Timer>(10000, 1);
    retryTimer->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { retryHandler(); });
}

ApiHelper::~ApiHelper() {
    if (!isDisposed) dispose();
}

// Only stores the settings; nothing is sent until sendRequest().
void ApiHelper::setUrl(const std::string& url, bool retry, double timeoutSec, double retryDelaySec,
                       bool addRnd) {
    logDebug("setUrl() @ url: " + url + ", retry: " + text(retry) +
             ", timeoutSec: " + seconds(timeoutSec) + ", retryDelaySec: " + seconds(retryDelaySec));
    if (isDisposed) return;
    url_ = url;
    enableRetry = retry;
    isEnabledAddRnd = addRnd;
    retryCount = 0;
    // The time-out is cut to whole seconds, 2.9 giving 2000 ms, while the retry delay keeps its
    // fraction, 2.5 giving 2500 ms.
    timeoutTimer->setDelay(std::floor(timeoutSec) * 1000);
    retryTimer->setDelay(retryDelaySec * 1000);
}

void ApiHelper::setMethod(const std::string& method) {
    logDebug("setMethod() @ method: " + method);
    request_.method = method;
}

void ApiHelper::setData(const rt::URLVariables& data) {
    logDebug("setData() @ data: " + data.toString());
    request_.data = data;
}

void ApiHelper::setCustomURLRequest(const rt::URLRequest& request, bool retry, double timeoutSec,
                                    double retryDelaySec) {
    logDebug("setCustomURLRequest() @ url: " + request.url + ", retry: " + text(retry) +
             ", timeoutSec: " + seconds(timeoutSec) + ", retryDelaySec: " + seconds(retryDelaySec));
    if (isDisposed) return;
    // Replaces method and data set earlier. The choice about "rnd" stays as the last setUrl() left
    // it.
    request_ = request;
    url_ = request.url;
    enableRetry = retry;
    retryCount = 0;
    timeoutTimer->setDelay(std::floor(timeoutSec) * 1000);
    retryTimer->setDelay(retryDelaySec * 1000);
}

// Leaves url_ alone, so a later send goes to the same address with a default request.
void ApiHelper::resetURLRequest() {
    logDebug("resetURLRequest()");
    request_ = rt::URLRequest();
}

void ApiHelper::sendRequest() {
    logDebug("sendRequest()");
    if (url_.empty()) {
        logError("sendRequest() @ URL が指定されていません。");
        return;
    }
    resetRequest();
}

void ApiHelper::resetRequest() {
    logDebug("resetRequest()");
    if (isDisposed) return;
    // Ends a running attempt or a pending retry first, so two never overlap.
    abort();
    retryCount = 0;
    request();
}

void ApiHelper::abortRequest() {
    logDebug("abortRequest()");
    abort();
}

// For an owner that got an answer but cannot use it. It waits out the retry delay and sends again,
// whatever enableRetry says, and does not raise retryCount.
void ApiHelper::retryRequest() {
    logDebug("retryRequest()");
    if (isDisposed) return;
    abort();
    retryTimer->reset();
    retryTimer->start();
}

// Cuts the wait short; it acts only while the retry timer is running.
void ApiHelper::forceRetryRequest() {
    if (isDisposed) return;
    if (!enableRetry) {
        logDebug("forceRetry() @ Skip. Request is not requires a retry.");
    } else if (isRequestProcessing) {
        logDebug("forceRetry() @ Skip. Request already processing.");
    } else if (!retryTimer->running()) {
        logDebug("forceRetry() @ Skip. Retry timer not running.");
    } else {
        logDebug("forceRetry()");
        retryHandler();
    }
}

ApiRequestInfo ApiHelper::getLastRequestInfo(bool) const {
    // After dispose() the loader is gone, so an empty record with status -1 is returned.
    if (isDisposed || !loader_) return ApiRequestInfo(0, "", "", -1, "");
    return ApiRequestInfo(lastRequestTime.value_or(0), request_.method, lastURL_, httpStatusCode,
                          loader_->data);
}

void ApiHelper::dispose() {
    logDebug("dispose()");
    if (isDisposed) return;
    enableRetry = false;
    closeLoader();
    timeoutTimer->stop();
    retryTimer->stop();
    successHandler = nullptr;
    errorHandler = nullptr;
    // Handlers may dispose the helper from inside a dispatch of its loader or a timer: those
    // objects go only after that dispatch has returned.
    std::shared_ptr<rt::URLLoader> loader(loader_.release());
    std::shared_ptr<rt::Timer> timeout(timeoutTimer.release());
    std::shared_ptr<rt::Timer> retry(retryTimer.release());
    // The empty call only holds the three pointers; they are freed when it is dropped.
    rt::callLater(0, [loader, timeout, retry] {});
    SystemBaseClass::dispose();
}

void ApiHelper::request() {
    isFinished = false;
    httpStatusCode = -1;
    timeoutTimer->reset();
    timeoutTimer->start();
    std::string target = url_;
    if (isEnabledAddRnd)
        target += (target.find('?') != std::string::npos ? "&rnd=" : "?rnd=") +
                  std::to_string(Random::range(0, 999));
    logDebug("request() @ url: " + target);
    isRequestProcessing = true;
    lastRequestTime = rt::Clock::wallMs();
    lastURL_ = target;
    // The "rnd" value goes into a copy and url_ stays as set, so each retry adds one fresh value
    // instead of piling them up: "?a=1" becomes "?a=1&rnd=417".
    rt::URLRequest req = request_;
    req.url = target;
    loader_->load(req);
}

// Stops the attempt and both timers but keeps retryCount, which retryHandler() needs to carry over
// to the next attempt.
void ApiHelper::abort() {
    if (isDisposed) return;
    isFinished = true;
    isRequestProcessing = false;
    lastRequestTime.reset();
    closeLoader();
    timeoutTimer->reset();
    retryTimer->reset();
}

void ApiHelper::closeLoader() {
    if (loader_) loader_->close();
}

void ApiHelper::completeHandler() {
    logDebug("completeHandler() @ [Event type=\"complete\" status=" +
             std::to_string(httpStatusCode) + "]");
    timeoutTimer->stop();
    isFinished = true;
    isRequestProcessing = false;
    // Cleared before the owner is called, as the handler may start a retry or dispose the helper.
    // No member is touched after it.
    retryCount = 0;
    // The status goes with the body: a 404 or 500 page is no answer the owner can use.
    if (successHandler) successHandler(loader_->data, httpStatusCode);
}

void ApiHelper::error(const std::string& description) {
    logError("error() @ " + description);
    if (isDisposed) return;
    isRequestProcessing = false;
    closeLoader();
    timeoutTimer->stop();
    // An attempt already completed or aborted has nothing more to tell its owner.
    if (isFinished) return;
    if (errorHandler) errorHandler(description, httpStatusCode, retryCount);
    // The handler may have disposed the helper, and the timers used below would then be null.
    if (isDisposed) return;
    // An owner stops the retries by calling abortRequest() in its handler, which sets isFinished.
    if (isFinished || !enableRetry) {
        logDebug("error() @ Request finished.");
        abort();
        retryCount = 0;
        return;
    }
    logDebug("error() @ Retry timer start. Delay: " + seconds(retryTimer->delay() / 1000) +
             " sec.");
    // Raised after the handler ran, so the first failure reports 0 and the second in a row reports
    // 1.
    ++retryCount;
    retryTimer->reset();
    retryTimer->start();
}

void ApiHelper::retryHandler() {
    logInfo("retryHandler() @ Retrying... (" + std::to_string(retryCount) + ")");
    abort();
    request();
}
