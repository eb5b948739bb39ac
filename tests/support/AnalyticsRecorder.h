/*
 * Installs a backend of callbacks in the analytics service on construction and removes it on
 * destruction. The callbacks write into the recorder's own fields, which a test then reads, so it
 * must be made before the code under test starts analytics.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/platform/AnalyticsService.h"

// The phone's analytics service for the length of a test: it starts (or fails to, when told)
// and records every event logged to it.
class AnalyticsRecorder {
  public:
    struct Logged {
        std::string name;
        rt::AnalyticsService::Params params;
        // A missing key and a value of another type both give the empty string.
        std::string text(const std::string& key) const {
            for (auto& [k, v] : params)
                if (k == key)
                    if (auto* s = std::get_if<std::string>(&v)) return *s;
            return "";
        }
        // Gives -1 likewise, so a logged -1.0 looks the same as no number.
        double number(const std::string& key) const {
            for (auto& [k, v] : params)
                if (k == key)
                    if (auto* d = std::get_if<double>(&v)) return *d;
            return -1;
        }
    };

    AnalyticsRecorder() {
        rt::AnalyticsService::Backend b;
        b.version = "11.2.0";
        b.startDefaultApp = [this] {
            ++starts;
            return startSucceeds;
        };
        b.options = [] { return "projectId: pelmora-test"; };
        b.logEvent = [this](const std::string& name, const rt::AnalyticsService::Params& p) {
            events.push_back({name, p});
        };
        rt::AnalyticsService::install(std::move(b));
    }
    ~AnalyticsRecorder() { rt::AnalyticsService::remove(); }
    // The callbacks hold this object's address, so a copy would not receive events.
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // Read at each start, so set it beforehand; failed starts count in `starts` too.
    bool startSucceeds = true;
    int starts = 0;
    std::vector<Logged> events;
};
