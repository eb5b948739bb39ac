#pragma once

#include <string>

#include "util/LoggedObject.h"

// A named object with an active flag, pause and resume hooks and four log levels. Debug lines
// are written only while the object's debug switch is on; they look like info lines.
class BaseClass : public LoggedObject<PlainObject> {
  public:
    explicit BaseClass(std::string name, bool enableDebugLog = false, IFLogger* logger = nullptr)
        : LoggedObject(enableDebugLog, logger), name(std::move(name)) {}

  protected:
    std::string logName() const override { return name; }

    std::string name;
};
