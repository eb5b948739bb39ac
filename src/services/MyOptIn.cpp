/*
 * Runs the opt-in questions one after another: push notifications, tracking, then the consent
 * form. The constructor refreshes the consent status, whose answer leads to setupRequiredOptIn(),
 * where the questions still open are put in a queue. call() opens the gate, and each step's
 * callback returns to callNextOptIn(), which takes the next step or, with the queue empty, reports
 * completion. A step that comes due while the app is inactive is parked until onActivate().
 */
#include "services/MyOptIn.h"

#include "services/MyIDFA.h"
#include "services/MyPushNotifications.h"
#include "services/MyUMP.h"
#include "util/Device.h"

namespace {
std::string text(bool b) {
    return b ? "true" : "false";
}

const char* stepName(MyOptIn::Step step) {
    switch (step) {
        case MyOptIn::Step::PUSH:
            return "プッシュ通知";
        case MyOptIn::Step::IDFA:
            return "トラッキング";
        case MyOptIn::Step::UMP:
            return "同意フォーム";
    }
    return "";
}

}  // namespace

MyOptIn::MyOptIn(Services services, std::function<void()> completionCallback, bool enableDebugLog,
                 IFLogger* logger)
    : SystemBaseClass("MyOptIn", enableDebugLog, logger),
      services_(services),
      completionCallback_(std::move(completionCallback)) {
    // The statuses are wanted early: the refresh starts now, the questions wait for `call`.
    if (Device::isWindows()) {
        // No refresh is made on Windows; it counts as succeeded. The set-up then runs inside this
        // constructor, and with nothing to ask completionCallback_ is called before the caller
        // holds the object.
        onConsentInfoUpdated(true);
    } else if (MyUMP* u = ump()) {
        u->requestConsentInfoUpdate([this](bool succeeded) { onConsentInfoUpdated(succeeded); });
    } else {
        onConsentInfoUpdated(false);
    }
}

void MyOptIn::onConsentInfoUpdated(bool succeeded) {
    // A failed refresh is recorded but does not stop the flow: the queue is built from whatever
    // the services report.
    isUmpSetupCompleted_ = succeeded;
    logInfo("onConsentInfoUpdated() @ 同意情報の更新: " + text(succeeded));
    if (isAlreadyCalledOptInFlow_) {
        if (completionCallback_) completionCallback_();
        return;
    }
    setupRequiredOptIn();
}

void MyOptIn::setupRequiredOptIn() {
    // Held while the queue is filled, so that a getIDFA callback arriving at once cannot take a
    // half-built queue for a finished one.
    blockNextOptIn_ = true;
    if (hasAuthorisationPush())
        push()->registerDevice([this] { logInfo("setupRequiredOptIn() @ プッシュ通知登録完了"); });
    // With the tracking question settled the identifier can be fetched now; otherwise optInIDFA()
    // fetches it after the answer.
    if (!isRequiredOptInIDFA()) {
        if (MyIDFA* i = idfa()) i->getIDFA([this] { callNextOptIn(); });
    }
    // The order matters: the consent form comes last because optInUMP() looks at the tracking
    // permission that the step before it may have changed.
    if (isRequiredOptInPush()) optInChain_.push_back(Step::PUSH);
    if (isRequiredOptInIDFA()) optInChain_.push_back(Step::IDFA);
    if (isRequiredOptInUMP()) optInChain_.push_back(Step::UMP);
    isAlreadySetupRequiredOptIn_ = true;
    blockNextOptIn_ = false;
    // An empty queue may complete without call(). With one or more questions waiting, the
    // callNextOptIn() below returns at its gate until call() opens it.
    canCallNextOptIn_ = optInChain_.empty();
    logInfo("setupRequiredOptIn() @ 確認する項目の数: " + std::to_string(optInChain_.size()));
    callNextOptIn();
}

void MyOptIn::call() {
    if (isAlreadyCalledOptInFlow_) {
        logDebug("call() @ 開始済み");
        return;
    }
    if (optInCompleted_) {
        logDebug("call() @ 完了済み");
        return;
    }
    logInfo("call() @ オプトインフロー開始");
    // The second pass cannot recurse again, as the set-up flag is now true. If the set-up found
    // nothing to ask, it has completed already and the second pass stops at the optInCompleted_
    // test.
    if (!isAlreadySetupRequiredOptIn_) {
        setupRequiredOptIn();
        call();
        return;
    }
    isAlreadyCalledOptInFlow_ = true;
    canCallNextOptIn_ = true;
    callNextOptIn();
}

void MyOptIn::callNextOptIn() {
    // Every step's callback ends up here, so this one test holds back the whole sequence.
    if (blockNextOptIn_ || !canCallNextOptIn_) return;
    if (optInChain_.empty()) {
        logInfo("callNextOptIn() @ オプトイン完了");
        if (completionCallback_) completionCallback_();
        optInCompleted_ = true;
        return;
    }
    const Step step = optInChain_.front();
    // The step leaves the queue before the activity check; from then on, waitingOptIn_ is the only
    // record of a parked step.
    optInChain_.pop_front();
    if (!isActive) {
        // Asked when the app is back in front; a later step replaces an earlier one.
        logInfo(std::string("callNextOptIn() @ 非アクティブのため保留: ") + stepName(step));
        waitingOptIn_ = step;
        return;
    }
    runStep(step);
}

void MyOptIn::runStep(Step step) {
    switch (step) {
        case Step::PUSH:
            optInPush();
            break;
        case Step::IDFA:
            optInIDFA();
            break;
        case Step::UMP:
            optInUMP();
            break;
    }
}

void MyOptIn::optInPush() {
    logInfo("optInPush() @ プッシュ通知の許可を確認");
    MyPushNotifications* p = push();
    if (!p) {
        callNextOptIn();
        return;
    }
    // The next question does not wait for the device registration, which is requested whatever the
    // user answered and whose end is only logged. The service is looked up again because the
    // answer can come much later.
    p->requestAuthorisation([this] {
        callNextOptIn();
        if (MyPushNotifications* q = push())
            q->registerDevice([this] { logInfo("optInPush() @ プッシュ通知登録完了"); });
    });
}

void MyOptIn::optInIDFA() {
    MyIDFA* i = idfa();
    logInfo("optInIDFA() @ トラッキングの許可を確認 status: " +
            (i ? i->authorisationStatus() : std::string("-")));
    if (!i) {
        callNextOptIn();
        return;
    }
    // The identifier is fetched after a refusal too, and the sequence moves on only when that
    // fetch has ended, with or without a result.
    i->requestAuthorisation([this] {
        if (MyIDFA* j = idfa())
            j->getIDFA([this] { callNextOptIn(); });
        else
            callNextOptIn();
    });
}

void MyOptIn::optInUMP() {
    MyUMP* u = ump();
    // Checked again because answers given since the queue was built count: if tracking was refused
    // in the step before, the form is skipped though it was queued.
    if (!u || !hasAuthorisationIDFA() || !isRequiredOptInUMP()) {
        logInfo("optInUMP() @ 同意フォームは不要です。 IDFA 許諾: " + text(hasAuthorisationIDFA()) +
                ", consentStatus: " + (u ? u->consentStatus() : std::string("-")));
        callNextOptIn();
        return;
    }
    logInfo("optInUMP() @ 同意フォームを表示");
    u->showConsentForm([this] { callNextOptIn(); });
}

void MyOptIn::onActivate() {
    SystemBaseClass::onActivate();
    if (!waitingOptIn_) return;
    const Step step = *waitingOptIn_;
    // Cleared before the step runs, so the next activation does not start it a second time.
    waitingOptIn_.reset();
    logInfo(std::string("onActivate() @ 保留していた項目を開始: ") + stepName(step));
    runStep(step);
}

bool MyOptIn::hasAuthorisationPush() {
    MyPushNotifications* p = push();
    // A service that is absent counts as not authorised; in the checks below it likewise counts as
    // needing no question, so its step is not queued.
    return p && p->hasAuthorisation();
}

bool MyOptIn::isRequiredOptInPush() {
    MyPushNotifications* p = push();
    return p && p->isAuthorisationRequired();
}

bool MyOptIn::hasAuthorisationIDFA() {
    MyIDFA* i = idfa();
    return i && i->hasAuthorisation();
}

bool MyOptIn::isRequiredOptInIDFA() {
    MyIDFA* i = idfa();
    return i && i->isAuthorisationRequired();
}

bool MyOptIn::isRequiredOptInUMP() {
    MyUMP* u = ump();
    return u && u->isConsentRequired();
}
