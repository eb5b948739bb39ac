#pragma once

#include <string>

#include "util/IFLogger.h"

// A named object with an active flag, pause and resume hooks and four log levels. Debug lines
// are written only while the object's debug switch is on; they look like info lines.
class BaseClass {
  public:
    explicit BaseClass(std::string name, bool enableDebugLog = false, IFLogger* logger = nullptr);
    virtual ~BaseClass() = default;

    virtual void exit();
    virtual void onActivate();
    virtual void onDeactivate();
    virtual void setLogger(IFLogger* logger);
    virtual void setDebugLogEnabled();
    virtual void setDebugLogDisabled();

  protected:
    virtual void logDebug(const std::string& text);
    virtual void logInfo(const std::string& text);
    virtual void logWarning(const std::string& text);
    virtual void logError(const std::string& text);

    std::string name;
    bool isActive = true;
    bool isEnabledDebugLog = false;
    IFLogger* logger = nullptr;  // not owned; may be absent
};
