/*
 * Forwards analytics calls to the one backend that install() put in place. Before that, and after
 * remove(), queries answer false or empty text and events are dropped.
 */
#include "runtime/platform/AnalyticsService.h"

#include <optional>

namespace rt {
namespace {
std::optional<AnalyticsService::Backend>& backend() {
    static std::optional<AnalyticsService::Backend> installed;
    return installed;
}
}  // namespace

bool AnalyticsService::isSupported() {
    return backend().has_value();
}

std::string AnalyticsService::version() {
    return backend() ? backend()->version : "";
}

bool AnalyticsService::startDefaultApp() {
    // Calling an empty std::function throws, so a backend may leave callables unset: without this
    // one the app counts as not started.
    return backend() && backend()->startDefaultApp && backend()->startDefaultApp();
}

std::string AnalyticsService::options() {
    return backend() && backend()->options ? backend()->options() : "";
}

void AnalyticsService::logEvent(const std::string& name, const Params& params) {
    if (backend() && backend()->logEvent) backend()->logEvent(name, params);
}

void AnalyticsService::install(Backend b) {
    backend() = std::move(b);
}

void AnalyticsService::remove() {
    backend().reset();
}

}  // namespace rt
