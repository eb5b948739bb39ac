#pragma once

#include <string>

#include "state/store/Value.h"
#include "util/BaseClass.h"
#include "util/IFDisposable.h"

class GameServices;

// The base of the lifecycle object, the ad layer and the platform services: a link to the
// root, a disposed flag, a supported-platform flag and shortcuts into the save store.
class SystemBaseClass : public BaseClass, public IFDisposable {
  public:
    explicit SystemBaseClass(std::string name, bool enableDebugLog = false,
                             IFLogger* logger = nullptr);

    void dispose() override;
    void exit() override;
    void onActivate() override;
    void onDeactivate() override;

    bool disposed() const { return isDisposed; }

  protected:
    // The stored value, or the default when the key is missing or holds null; any other
    // value (0 and the empty text included) is returned as stored.
    Value getFromDB(const std::string& key, const Value& defaultValue);
    void setForDB(const std::string& key, const Value& value, bool flush = false);
    void flushDB();

    GameServices* main = nullptr;
    bool isDisposed = false;
    bool isSupportedPlatform = true;
};
