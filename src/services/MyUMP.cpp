#include "services/MyUMP.h"

#include <algorithm>
#include <cmath>

#include "services/korvell/ump/ConsentForm/ConsentFormEvent.h"
#include "services/korvell/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "services/korvell/ump/ConsentInformation/ConsentInformation.h"
#include "services/korvell/ump/ConsentInformation/ConsentInformationEvent.h"
#include "services/korvell/ump/ConsentInformation/ConsentStatus.h"
#include "services/korvell/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "services/korvell/ump/FormErrorCode.h"
#include "services/korvell/ump/RequestErrorCode.h"
#include "services/korvell/ump/UMP.h"
#include "util/Device.h"

namespace {
std::string text(bool b) {
    return b ? "true" : "false";
}

std::string errorText(const std::optional<FormError>& error) {
    if (!error) return "";
    return "code: " + error->getErrorCode() + ", message: " + error->getMessage() +
           ", originalErrorCode: " + std::to_string(error->getOriginalErrorCode());
}

ConsentInformation& info() {
    return UMP::service()->getConsentInformation();
}
}  // namespace

MyUMP::MyUMP(bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("MyUMP", enableDebugLog, logger) {
    logInfo("UMP.VERSION: " + UMP::version());
}

MyUMP::~MyUMP() {
    if (retryTimer_) retryTimer_->stop();
    stopRefreshListening();
    stopFormLoadListening();
    if (std::shared_ptr<UMP> ump = UMP::current(); ump && dismissed_)
        ump->removeEventListener(ConsentFormEvent::CONSENT_FORM_DISMISSED, dismissed_);
    // The facade lives as long as its one user: the next run starts it afresh.
    UMP::release();
}

std::optional<std::vector<std::string>>& MyUMP::testDeviceIds() {
    static std::optional<std::vector<std::string>> ids;
    return ids;
}

void MyUMP::setTestDeviceIds(std::optional<std::vector<std::string>> ids) {
    testDeviceIds() = ids ? std::move(ids) : std::vector<std::string>{};
}

void MyUMP::dispose() {
    requestParams_.reset();
}

std::string MyUMP::consentStatus() {
    return info().getConsentStatus();
}

bool MyUMP::isConsentRequired() {
    const std::string status = consentStatus();
    if (status == ConsentStatus::UNKNOWN)
        logWarning(
            "isConsentRequired() @ "
            "同意状態が不明です。セットアップが完了していない可能性があります。");
    return status == ConsentStatus::REQUIRED;
}

bool MyUMP::isConsentObtained() {
    const std::string status = consentStatus();
    if (status == ConsentStatus::UNKNOWN) {
        logWarning(
            "isConsentObtained() @ "
            "同意状態が不明です。セットアップが完了していない可能性があります。");
        return false;
    }
    return status != ConsentStatus::REQUIRED;
}

bool MyUMP::canRequestAds() {
    return info().canRequestAds();
}

bool MyUMP::isPrivacyOptionsRequired() {
    return info().getPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::REQUIRED;
}

double MyUMP::retryDelayMs(int count) {
    return std::pow(2.0, std::min(RETRY_MAX_EXPONENT, count)) * RETRY_BASE_MS;
}

void MyUMP::requestConsentInfoUpdate(std::function<void(bool)> callback) {
    setupCompletionCallback_ = std::move(callback);
    ConsentRequestParametersBuilder params;
    if (auto& ids = testDeviceIds()) {
        resetConsentStatus();
        ConsentDebugSettingsBuilder debug;
        debug.setDebugGeography("eea");
        for (const std::string& id : *ids) debug.addTestDeviceHashedId(id);
        params.setConsentDebugSettings(debug.build());
    }
    requestParams_ = params.build();
    if (!refreshSuccess_) {
        std::shared_ptr<UMP> ump = UMP::service();
        refreshSuccess_ = ump->addEventListener(
            ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS,
            [this](rt::Event&) { onRefreshSuccess(); }, false, life_.token());
        refreshFailure_ = ump->addEventListener(
            ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE,
            [this](rt::Event& e) { onRefreshFailure(e); }, false, life_.token());
    }
    sendRefresh();
}

void MyUMP::sendRefresh() {
    if (!requestParams_) return;
    logDebug("requestConsentInfoUpdate() @ " + ConsentInformation::toJson(*requestParams_));
    info().requestConsentInfoUpdate(*requestParams_);
}

void MyUMP::onRefreshSuccess() {
    logStatusBlock();
    stopRefreshListening();
    std::function<void(bool)> callback;
    callback.swap(setupCompletionCallback_);
    if (callback) callback(true);
}

void MyUMP::onRefreshFailure(rt::Event& e) {
    auto& failure = static_cast<ConsentInformationEvent&>(e);
    logError("requestConsentInfoUpdate() @ 同意情報の更新に失敗: " + errorText(failure.error));
    const std::string network =
        Device::isIos() ? RequestErrorCode::NETWORK : FormErrorCode::INTERNET_ERROR;
    if (failure.error && failure.error->getErrorCode() == network) {
        retry();
        return;
    }
    stopRefreshListening();
    std::function<void(bool)> callback;
    callback.swap(setupCompletionCallback_);
    if (callback) callback(false);
}

void MyUMP::retry() {
    ++retryCount_;
    const double delay = retryDelayMs(retryCount_);
    logInfo("retry() @ リトライ回数: " + std::to_string(retryCount_) +
            ", 待ち時間: " + std::to_string(static_cast<long long>(delay)) + "ms");
    if (retryTimer_) retryTimer_->stop();
    retryTimer_ = std::make_unique<rt::Timer>(delay, 1);
    retryTimer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
        retryTimer_->stop();
        // Dropped once this dispatch is over: the timer is the one dispatching.
        std::shared_ptr<rt::Timer> done(retryTimer_.release());
        rt::callLater(0, [done] {});
        sendRefresh();
    });
    retryTimer_->start();
}

void MyUMP::stopRefreshListening() {
    std::shared_ptr<UMP> ump = UMP::current();
    if (!refreshSuccess_ || !ump) return;
    ump->removeEventListener(ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS, refreshSuccess_);
    ump->removeEventListener(ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE, refreshFailure_);
    refreshSuccess_ = refreshFailure_ = 0;
}

void MyUMP::showConsentForm(std::function<void()> callback) {
    formDismissedCallback_ = std::move(callback);
    std::shared_ptr<UMP> ump = UMP::service();
    if (!loadSuccess_) {
        loadSuccess_ = ump->addEventListener(
            ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS,
            [this](rt::Event& e) { onFormLoadSuccess(e); }, false, life_.token());
        loadFailure_ = ump->addEventListener(
            ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE,
            [this](rt::Event& e) { onFormLoadFailure(e); }, false, life_.token());
    }
    ump->loadConsentForm();
}

void MyUMP::onFormLoadSuccess(rt::Event& e) {
    std::shared_ptr<ConsentForm> form = static_cast<ConsentFormLoadEvent&>(e).consentForm;
    stopFormLoadListening();
    if (!form || !info().isConsentFormAvailable()) {
        logError("showConsentForm() @ 同意フォームが利用できません。");
        callFormCallback();
        return;
    }
    listenForDismissal();
    form->show();
}

void MyUMP::onFormLoadFailure(rt::Event& e) {
    auto& failure = static_cast<ConsentFormLoadEvent&>(e);
    logError("showConsentForm() @ 同意フォームの読み込みに失敗: " + errorText(failure.error));
    stopFormLoadListening();
    callFormCallback();
}

void MyUMP::stopFormLoadListening() {
    std::shared_ptr<UMP> ump = UMP::current();
    if (!loadSuccess_ || !ump) return;
    ump->removeEventListener(ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS, loadSuccess_);
    ump->removeEventListener(ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE, loadFailure_);
    loadSuccess_ = loadFailure_ = 0;
}

void MyUMP::listenForDismissal() {
    if (dismissed_) return;
    dismissed_ = UMP::service()->addEventListener(
        ConsentFormEvent::CONSENT_FORM_DISMISSED, [this](rt::Event& e) { onDismissed(e); }, false,
        life_.token());
}

void MyUMP::onDismissed(rt::Event& e) {
    auto& dismissal = static_cast<ConsentFormEvent&>(e);
    if (dismissal.error)
        logError("onConsentFormDismissed() @ " + errorText(dismissal.error));
    else
        logDebug("onConsentFormDismissed() @ 同意フォームが閉じられました。");
    logStatusBlock();
    UMP::service()->removeEventListener(ConsentFormEvent::CONSENT_FORM_DISMISSED, dismissed_);
    dismissed_ = 0;
    callFormCallback();
}

void MyUMP::callFormCallback() {
    std::function<void()> callback;
    callback.swap(formDismissedCallback_);
    if (callback) callback();
}

void MyUMP::loadAndShowConsentFormIfRequired(std::function<void()> callback) {
    formDismissedCallback_ = std::move(callback);
    listenForDismissal();
    UMP::service()->loadAndShowConsentFormIfRequired();
}

void MyUMP::resetConsentStatus() {
    info().reset();
}

void MyUMP::logStatusBlock() {
    if (!isEnabledDebugLog) return;
    std::shared_ptr<UMP> ump = UMP::service();
    logDebug("---------- UMP ----------");
    logDebug("isTestDevice: " + text(ump->isTestDevice()));
    logDebug("debugGeography: " + ump->getDebugGeography());
    logDebug("consentStatus: " + consentStatus());
    logDebug("isConsentRequired: " + text(consentStatus() == ConsentStatus::REQUIRED));
    logDebug("isConsentFormAvailable: " + text(info().isConsentFormAvailable()));
    logDebug("privacyOptionsRequirementStatus: " + info().getPrivacyOptionsRequirementStatus());
    logDebug("canRequestAds: " + text(canRequestAds()));
    logDebug("-------------------------");
}
