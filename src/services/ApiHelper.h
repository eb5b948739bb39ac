#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/loop/Timer.h"
#include "runtime/net/URLLoader.h"
#include "runtime/net/URLRequest.h"
#include "services/ApiRequestInfo.h"
#include "services/SystemBaseClass.h"

// Sends one HTTP request at a time and hands the answer to its owner. Every attempt carries a
// fresh "rnd" query value against caches and has a time-out; a failed attempt is sent again
// after the retry delay, for as long as it takes, until one completes or the owner stops it.
class ApiHelper : public SystemBaseClass {
  public:
    // The answer body and its HTTP status code: owners judge the status themselves.
    using SuccessHandler = std::function<void(const std::string& data, int httpStatusCode)>;
    using ErrorHandler =
        std::function<void(const std::string& description, int httpStatusCode, int retryCount)>;

    // The API's answers are a few hundred bytes: a longer one fails and is retried as any
    // failed attempt.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;

    explicit ApiHelper(std::string name = "API", bool enableDebugLog = false,
                       IFLogger* logger = nullptr);
    ~ApiHelper() override;

    SuccessHandler successHandler;
    ErrorHandler errorHandler;

    void setUrl(const std::string& url, bool retry = true, double timeoutSec = 10,
                double retryDelaySec = 10, bool addRnd = true);
    void setMethod(const std::string& method);
    void setData(const rt::URLVariables& data);
    void setCustomURLRequest(const rt::URLRequest& request, bool retry = true,
                             double timeoutSec = 10, double retryDelaySec = 10);
    void resetURLRequest();
    void sendRequest();
    void resetRequest();
    void abortRequest();
    void retryRequest();
    void forceRetryRequest();
    ApiRequestInfo getLastRequestInfo(bool maskUrlDomain = false) const;
    void dispose() override;

    // State, for owners and tests.
    int httpStatusCode = -1;
    int retryCount = 0;
    bool isFinished = true;
    bool isRequestProcessing = false;
    std::optional<double> lastRequestTime;
    const std::string& url() const { return url_; }
    double timeoutMs() const { return timeoutTimer ? timeoutTimer->delay() : 0; }
    double retryDelayMs() const { return retryTimer ? retryTimer->delay() : 0; }

  private:
    void request();
    void abort();
    void error(const std::string& description);
    void completeHandler();
    void retryHandler();
    void closeLoader();
    static std::string text(bool b) { return b ? "true" : "false"; }

    std::string url_;
    bool enableRetry = true;
    bool isEnabledAddRnd = true;
    rt::URLRequest request_;
    std::string lastURL_;
    std::unique_ptr<rt::URLLoader> loader_;
    std::unique_ptr<rt::Timer> timeoutTimer;
    std::unique_ptr<rt::Timer> retryTimer;
    rt::Lifetime life_;
};
