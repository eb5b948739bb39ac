/*
 * Starts the analytics service on demand and forwards ad impressions to it. One flag, set at the
 * end of a successful start, joins the two: until then impressions are only logged at debug level.
 */
#include "services/MyFirebase.h"

#include "runtime/platform/AnalyticsService.h"

MyFirebase::MyFirebase() : SystemBaseClass("MyFirebase") {
    const std::string version = rt::AnalyticsService::version();
    logInfo("MyFirebase() @ Analytics VERSION: " + (version.empty() ? std::string("-") : version));
}

void MyFirebase::initialize() {
    logInfo("initialize() @ 初期化");
    // Repeated calls end here, so the service is not started a second time after a success.
    if (isInitialized_) {
        logDebug("initialize() @ 初期化済み");
        return;
    }
    if (!rt::AnalyticsService::isSupported()) {
        logInfo("initialize() @ この端末はサポートされていません。");
        return;
    }
    // A failed start is tried again by the next call.
    if (!rt::AnalyticsService::startDefaultApp()) {
        logError("initialize @ 初期化エラー");
        return;
    }
    logDebug("initialize() @ options: " + rt::AnalyticsService::options());
    // Reached only when the start succeeded. The unsupported and failed paths leave the flag
    // false, so logAdImpression keeps dropping.
    isInitialized_ = true;
}

void MyFirebase::logAdImpression(const std::string& adUnitId, const std::string& adFormat,
                                 const std::string& networkName, double revenue,
                                 const std::string& platform, const std::string& currency) {
    if (!isInitialized_) {
        logDebug("logAdImpression() @ 未初期化のため送信しません。");
        return;
    }
    // The keys are the parameter names of the event; revenue goes in as a number, not as text,
    // with its currency beside it.
    rt::AnalyticsService::logEvent(AD_IMPRESSION, {{"ad_platform", platform},
                                                   {"ad_source", networkName},
                                                   {"ad_format", adFormat},
                                                   {"ad_unit_name", adUnitId},
                                                   {"value", revenue},
                                                   {"currency", currency}});
}
