#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Timer.h"
#include "services/SystemBaseClass.h"
#include "services/korvell/ump/ConsentRequestParameters/ConsentRequestParameters.h"

// The game's consent manager: refreshes the consent information once at start-up, retrying
// network failures with a growing delay, shows the consent form when the opt-in asks, and
// answers whether consent is required or obtained and whether ads may be requested. It asks
// the consent wrapper afresh every time and caches nothing.
class MyUMP : public SystemBaseClass {
  public:
    static constexpr double RETRY_BASE_MS = 500;
    static constexpr int RETRY_MAX_EXPONENT = 6;

    explicit MyUMP(bool enableDebugLog = false, IFLogger* logger = nullptr);
    ~MyUMP() override;

    // Hashed ids of test devices; when set, every refresh runs in debug mode.
    static void setTestDeviceIds(std::optional<std::vector<std::string>> ids);

    void dispose() override;

    std::string consentStatus();
    bool isConsentRequired();
    // Obtained, not required, or any status other than "unknown" and "required".
    bool isConsentObtained();
    bool canRequestAds();
    bool isPrivacyOptionsRequired();

    // The callback gets true once the refresh succeeded, false once it failed with an error
    // that is not retried; exactly once per refresh, however many retries lie between.
    void requestConsentInfoUpdate(std::function<void(bool)> callback);
    // Loads and shows the form; the callback comes once: dismissed, failed or unavailable.
    void showConsentForm(std::function<void()> callback);
    void loadAndShowConsentFormIfRequired(std::function<void()> callback);
    void resetConsentStatus();

    int retryCount() const { return retryCount_; }
    // The delay of the retry after `count` retries have been counted (1 s, 2 s ... 32 s).
    static double retryDelayMs(int count);

  private:
    void sendRefresh();
    void onRefreshSuccess();
    void onRefreshFailure(rt::Event& e);
    void stopRefreshListening();
    void retry();
    void onFormLoadSuccess(rt::Event& e);
    void onFormLoadFailure(rt::Event& e);
    void stopFormLoadListening();
    void listenForDismissal();
    void onDismissed(rt::Event& e);
    void callFormCallback();
    void logStatusBlock();

    static std::optional<std::vector<std::string>>& testDeviceIds();

    std::optional<ConsentRequestParameters> requestParams_;
    int retryCount_ = 0;
    std::unique_ptr<rt::Timer> retryTimer_;
    std::function<void(bool)> setupCompletionCallback_;
    std::function<void()> formDismissedCallback_;
    rt::ListenerId refreshSuccess_ = 0, refreshFailure_ = 0;
    rt::ListenerId loadSuccess_ = 0, loadFailure_ = 0, dismissed_ = 0;
    rt::Lifetime life_;
};
