#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

// The phone's analytics service. This runtime has none: it answers unsupported on every
// device profile unless a backend is installed (a test's recorder, say).
class AnalyticsService {
  public:
    using ParamValue = std::variant<std::string, double>;
    using Params = std::vector<std::pair<std::string, ParamValue>>;

    struct Backend {
        std::string version;
        // Starts the service's default app; false when it could not be started.
        std::function<bool()> startDefaultApp;
        // The default app's options as text.
        std::function<std::string()> options;
        std::function<void(const std::string& name, const Params& params)> logEvent;
    };

    static bool isSupported();
    // The service package's version; "" when there is none.
    static std::string version();
    static bool startDefaultApp();
    static std::string options();
    static void logEvent(const std::string& name, const Params& params);

    static void install(Backend backend);
    static void remove();
};

}  // namespace rt
