#pragma once

#include <cctype>
#include <string>

#include "app/SystemBaseClass.h"
#include "util/Str.h"

// The event upload. This build queues nothing: an event is checked and logged, and counts as
// delivered. On suspension it saves its (empty) queue with a flush, which also writes what
// the scene saved just before.
class MyAnalytics : public SystemBaseClass {
  public:
    MyAnalytics() : SystemBaseClass("MyAnalytics") {}
    void onDeactivate() override {
        SystemBaseClass::onDeactivate();
        setForDB("System.SendWaitingEvents", std::string(), true);
    }
    // "_" travels as "-"; a name of other than ASCII letters, digits and "-" is refused.
    void sendEvent(const std::string& name) { check("sendEvent() @ ", name); }
    void sendEventUnique(const std::string& name) { check("sendEventUnique() @ ", name); }
    // "Stage-First-" and the number to 3 digits with "-Clear" or "-Begin" (once per install),
    // and with sendTotalEvent the same as "Stage-Total-" (every time). The names are sent as
    // they are.
    void sendStageEvent(int stageNo, bool isClearEvent, bool sendTotalEvent) {
        const std::string tail =
            Str::zeroPadding(stageNo, 3) + (isClearEvent ? "-Clear" : "-Begin");
        logInfo("sendStageEvent() @ Event: Stage-First-" + tail);
        if (sendTotalEvent) logInfo("sendStageEvent() @ Event: Stage-Total-" + tail);
    }

  private:
    bool check(const std::string& prefix, std::string name) {
        for (char& c : name)
            if (c == '_') c = '-';
        logInfo(prefix + "Event: " + name);
        bool ok = !name.empty();
        for (unsigned char c : name)
            if (!(c < 0x80 && std::isalnum(c)) && c != '-') ok = false;
        if (!ok)
            logWarning(
                prefix +
                "使用不可の文字が含まれているためイベントのため送信しません。 Event: " + name);
        return ok;
    }
};
