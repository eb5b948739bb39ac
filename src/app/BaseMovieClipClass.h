#pragma once

#include <string>

#include "runtime/display/Clip.h"
#include "util/IFLogger.h"

// BaseClass on a timeline clip: the log name is the clip's own instance name, set from the
// given name at construction, so a clip renamed later writes under its new name.
class BaseMovieClipClass : public rt::Clip {
  public:
    BaseMovieClipClass(const std::string& symbol, const std::string& name,
                       bool enableDebugLog = false, IFLogger* logger = nullptr);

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

    bool isActive = true;
    bool isEnabledDebugLog = false;
    IFLogger* logger = nullptr;  // not owned; may be absent
};
