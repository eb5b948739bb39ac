#pragma once

#include <string>

#include "runtime/display/Event.h"

// One answer of the mediation SDK: the status code is the type, the level text's key:value
// items are the nine values ("" for a key the text does not hold). It does not bubble and
// cannot be cancelled.
class MaxEvent : public rt::Event {
  public:
    static inline const std::string DID_INITIALIZE_SDK = "didInitializeSdk";
    static inline const std::string DID_LOAD = "didLoad";
    static inline const std::string DID_FAIL_TO_LOAD = "didFailToLoad";
    static inline const std::string DID_DISPLAY = "didDisplay";
    static inline const std::string DID_CLICK = "didClick";
    static inline const std::string DID_HIDE = "didHide";
    static inline const std::string DID_FAIL_TO_DISPLAY = "didFailToDisplay";
    static inline const std::string DID_REWARD_USER = "didRewardUser";
    static inline const std::string DID_AD_EXPANDED = "didAdExpanded";
    static inline const std::string DID_AD_COLLAPSED = "didAdCollapsed";
    static inline const std::string DID_PAY_REVENUE = "didPayRevenue";
    // The eleven codes, in the order above.
    static const std::string* const TYPES[11];

    MaxEvent(std::string type, std::string adUnitID, std::string adNetworkName,
             std::string placement, std::string creativeId, std::string dspName,
             std::string adFormat, std::string revenue, std::string errorCode = "",
             std::string errorMessage = "");

    // The event of a status code and its level text: items separated by commas, blanks next
    // to a comma dropped, one comma at either end dropped, runs of commas splitting once;
    // each item that holds a key and its colon anywhere sets that value to the item without
    // the first "key:"; a later item wins.
    static MaxEvent fromLevel(const std::string& code, const std::string& level);

    const std::string& adUnitID() const { return adUnitID_; }
    const std::string& adNetworkName() const { return adNetworkName_; }
    const std::string& placement() const { return placement_; }
    const std::string& creativeId() const { return creativeId_; }
    const std::string& dspName() const { return dspName_; }
    const std::string& adFormat() const { return adFormat_; }
    // The revenue as sent; revenueValue reads it as a number: 0 for "", NaN for no number.
    const std::string& revenue() const { return revenue_; }
    double revenueValue() const;
    const std::string& errorCode() const { return errorCode_; }
    const std::string& errorMessage() const { return errorMessage_; }

  private:
    std::string adUnitID_, adNetworkName_, placement_, creativeId_, dspName_, adFormat_, revenue_,
        errorCode_, errorMessage_;
};
