#pragma once

#include <string>
#include <utility>

#include "util/IFLogger.h"
#include "util/ObjectLog.h"

// An object with an active flag, pause and resume hooks and four log levels under its log
// name, on top of `Base`. Debug lines are written only while the object's debug switch is on;
// they look like info lines.
template <class Base>
class LoggedObject : public Base {
  public:
    virtual void exit() { logDebug("exit()"); }
    virtual void onActivate() {
        logDebug("onActivate()");
        isActive = true;
    }
    virtual void onDeactivate() {
        logDebug("onDeactivate()");
        isActive = false;
    }
    virtual void setLogger(IFLogger* sink) { logger = sink; }
    virtual void setDebugLogEnabled() { isEnabledDebugLog = true; }
    virtual void setDebugLogDisabled() { isEnabledDebugLog = false; }

  protected:
    template <class... BaseArgs>
    LoggedObject(bool enableDebugLog, IFLogger* sink, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...),
          isEnabledDebugLog(enableDebugLog),
          logger(sink) {}

    virtual std::string logName() const = 0;
    virtual void logDebug(const std::string& text) {
        if (isEnabledDebugLog) ObjectLog::info(logName(), text, logger);
    }
    virtual void logInfo(const std::string& text) { ObjectLog::info(logName(), text, logger); }
    virtual void logWarning(const std::string& text) {
        ObjectLog::warning(logName(), text, logger);
    }
    virtual void logError(const std::string& text) { ObjectLog::error(logName(), text, logger); }

    bool isActive = true;
    bool isEnabledDebugLog = false;
    IFLogger* logger = nullptr;  // not owned; may be absent
};

// The base of a logged object that is nothing else.
struct PlainObject {
    virtual ~PlainObject() = default;
};
