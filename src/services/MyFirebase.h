#pragma once

#include <string>

#include "services/SystemBaseClass.h"
#include "ui/IFPlatformServices.h"

// The analytics service: started once the opt-in sequence has completed, it receives every
// paid ad impression as its standard ad-impression event, and nothing else. An impression
// before the start is dropped, not kept for later.
class MyFirebase : public SystemBaseClass, public IFAdImpressions {
  public:
    static inline const std::string AD_IMPRESSION = "ad_impression";

    MyFirebase();

    void initialize();
    void logAdImpression(const std::string& adUnitId, const std::string& adFormat,
                         const std::string& networkName, double revenue,
                         const std::string& platform = "AppLovin",
                         const std::string& currency = "USD") override;

    bool initialized() const { return isInitialized_; }

  private:
    bool isInitialized_ = false;
};
