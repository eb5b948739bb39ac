#pragma once

#include <string>

#include "runtime/display/Clip.h"
#include "util/LoggedObject.h"

// BaseClass on a timeline clip: the log name is the clip's own instance name, set from the
// given name at construction, so a clip renamed later writes under its new name.
class BaseMovieClipClass : public LoggedObject<rt::Clip> {
  public:
    BaseMovieClipClass(const std::string& symbol, const std::string& name,
                       bool enableDebugLog = false, IFLogger* logger = nullptr)
        : LoggedObject(enableDebugLog, logger, symbol) {
        setName(name);
    }

  protected:
    std::string logName() const override { return this->name(); }
};
