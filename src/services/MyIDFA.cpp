/*
 * Turns the tracking service's permission question and identifier fetch into calls that each end
 * in one callback. Each waiting callback sits in a member that is emptied before it runs, so it
 * may start the next request itself. Listener ids double as state: 0 means nothing is registered,
 * and a non-zero completeListener_ marks an open fetch. On Windows a timer takes the place of the
 * fetch.
 */
#include "services/MyIDFA.h"

#include "runtime/platform/TrackingService.h"
#include "util/Device.h"

namespace {
rt::TrackingService& tracking() {
    return rt::TrackingService::service();
}
}  // namespace

MyIDFA::MyIDFA(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyIDFA", enableDebugLog, logger) {
    isSupportedPlatform = tracking().isSupported();
    const std::string version = tracking().version();
    logInfo("MyIDFA() @ Tracking VERSION: " + (version.empty() ? std::string("-") : version));
}

MyIDFA::~MyIDFA() {
    // The timer's listener captures this and, unlike the service listeners, is not tied to life_,
    // so the timer is stopped here.
    if (dummyGetIDFATimer_) dummyGetIDFATimer_->stop();
    stopListeningForId();
    if (statusListener_)
        tracking().removeEventListener(rt::TrackingEvent::STATUS_CHANGED, statusListener_);
}

bool MyIDFA::hasAuthorisation() const {
    return authorisationStatus() == rt::TrackingService::AUTHORIZED;
}

std::string MyIDFA::authorisationStatus() const {
    return tracking().authorisationStatus();
}

bool MyIDFA::isAuthorisationRequired() const {
    // False after a refusal as well as after a consent: it asks whether the question is still
    // open, not how it was answered.
    return authorisationStatus() == rt::TrackingService::NOT_DETERMINED;
}

bool MyIDFA::hasValidIDFA() const {
    // The first test guards the two dereferences after it.
    return idfa_ && !idfa_->empty() && *idfa_ != ZERO_IDFA;
}

void MyIDFA::requestAuthorisation(std::function<void()> callback) {
    const std::string status = authorisationStatus();
    if (status != rt::TrackingService::NOT_DETERMINED) {
        logDebug("requestAuthorisation() @ 許諾状態が決定済み: " + status);
        // With a settled status the callback runs before this method returns, so callers must be
        // ready for it at once.
        if (callback) callback();
        return;
    }
    authorisationCallback_ = std::move(callback);
    // This listener only logs the change; the callback is run by the answer to the request below.
    // The test keeps a second call from registering it twice.
    if (!statusListener_)
        statusListener_ = tracking().addEventListener(
            rt::TrackingEvent::STATUS_CHANGED,
            [this](rt::Event& e) {
                logInfo("onStatusChanged() @ 許諾状態: " +
                        static_cast<rt::TrackingEvent&>(e).status);
                tracking().removeEventListener(rt::TrackingEvent::STATUS_CHANGED, statusListener_);
                // Back to 0, so that a later request can register again.
                statusListener_ = 0;
            },
            false, life_.token());
    // The answer may arrive after this object is gone. The weak pointer to the life_ token is
    // checked before anything reached through this is touched.
    tracking().requestAuthorisation(
        [this, owner = std::weak_ptr<const void>(life_.token())](const std::string& answer) {
            if (owner.expired()) return;
            onAuthorisationAnswer(answer);
        });
}

void MyIDFA::onAuthorisationAnswer(const std::string& status) {
    logInfo("requestAuthorisation() @ 許諾状態: " + status);
    std::function<void()> callback;
    // Swapping empties the member first; a callback that asks again stores its successor there
    // without it being overwritten.
    callback.swap(authorisationCallback_);
    if (callback) callback();
}

void MyIDFA::getIDFA(std::function<void()> callback) {
    idfaCallback_ = std::move(callback);
    if (Device::isWindows()) {
        if (dummyGetIDFATimer_) return;  // the pending answer serves this caller
        dummyGetIDFATimer_ = std::make_unique<rt::Timer>(DUMMY_DELAY_MS, 1);
        dummyGetIDFATimer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
            dummyGetIDFATimer_->stop();
            // Released after this dispatch: the timer is the one dispatching.
            std::shared_ptr<rt::Timer> done(dummyGetIDFATimer_.release());
            rt::callLater(0, [done] {});
            idfa_ = DUMMY_IDFA;
            logInfo("getIDFA() @ IDFA: " + *idfa_);
            std::function<void()> cb;
            // The timer member is already null at this point, so a getIDFA call from the callback
            // starts a new timer instead of waiting for this finished one.
            cb.swap(idfaCallback_);
            if (cb) cb();
        });
        dummyGetIDFATimer_->start();
        return;
    }
    if (completeListener_) return;  // a fetch is open: its answer serves this caller
    auto handler = [this](rt::Event& e) { onIdAnswer(e); };
    // Both listeners are in place before the fetch starts, so an answer given during the call is
    // heard too.
    completeListener_ =
        tracking().addEventListener(rt::TrackingEvent::ID_COMPLETE, handler, false, life_.token());
    errorListener_ =
        tracking().addEventListener(rt::TrackingEvent::ID_ERROR, handler, false, life_.token());
    tracking().getAdvertisingId();
}

void MyIDFA::onIdAnswer(rt::Event& e) {
    auto& answer = static_cast<rt::TrackingEvent&>(e);
    if (answer.type == rt::TrackingEvent::ID_COMPLETE) {
        idfa_ = answer.advertisingId;
        logInfo("getIDFA() @ IDFA: " + *idfa_);
        logDebug(std::string("getIDFA() @ isLimitAdTrackingEnabled: ") +
                 (answer.isLimitAdTrackingEnabled ? "true" : "false"));
    } else {
        // A failure also discards an identifier from an earlier fetch, and the callback below
        // still runs; callers tell the cases apart with hasIDFA().
        idfa_.reset();
        logError("getIDFA() @ IDFA の取得に失敗: " + answer.error);
    }
    // This must come before the callback: while completeListener_ is set, a new getIDFA call would
    // take this fetch as still open and start none.
    stopListeningForId();
    std::function<void()> callback;
    callback.swap(idfaCallback_);
    if (callback) callback();
}

void MyIDFA::stopListeningForId() {
    // Each id is tested on its own and both are zeroed, so the destructor can call this again
    // after an answer.
    if (completeListener_)
        tracking().removeEventListener(rt::TrackingEvent::ID_COMPLETE, completeListener_);
    if (errorListener_) tracking().removeEventListener(rt::TrackingEvent::ID_ERROR, errorListener_);
    completeListener_ = errorListener_ = 0;
}
