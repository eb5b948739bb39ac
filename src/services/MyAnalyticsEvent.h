#pragma once

#include <string>

// One usage event waiting for its upload. A stage event keeps a short form ("F007C" for
// "Stage-First-007-Clear") in which it is saved and by which its first upload is remembered.
class MyAnalyticsEvent {
  public:
    MyAnalyticsEvent(std::string eventName, bool isUnique, bool isStageEvent = false);

    // The saved form: "*" and the name for a unique event, "#" and the short name for a stage
    // event, else the name.
    std::string toString() const;
    // The name, followed by "(Unique)" or "(Stage)".
    std::string toLogString() const;
    // Reads a saved form back.
    static MyAnalyticsEvent createFrom(const std::string& saved);

    // A stage event whose first upload counts once per install.
    bool isFirstStageEvent() const;

    std::string eventName;
    std::string shortName;
    bool isUnique;
    bool isStageEvent;
};
