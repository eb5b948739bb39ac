#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/SystemBaseClass.h"

class ApiHelper;

// The attribution service: it starts only on iOS and Android, only when the app API host's
// switch says so, and only once the opt-in has given the consent answer; without consent it
// is started and then opted out. Its API key is a setting, handed to the SDK and nowhere else.
class MyTenjin : public SystemBaseClass {
  public:
    static inline const std::string VERSION = "1.5.0.1";
    static inline const std::string SWITCH_PATH = "tenjin/get_tenjin_stat.php";
    static inline const std::string KEY_CONVERSION_VALUE = "conversionValue";
    static constexpr int CONVERSION_VALUE_END = 63;

    // The key from $PELMORA_ATTRIBUTION_API_KEY unless given.
    explicit MyTenjin(bool enableDebugLog = false, IFLogger* logger = nullptr,
                      std::optional<std::string> apiKey = std::nullopt);
    ~MyTenjin() override;

    // Records the consent answer (obtained, or not needed) and tries the start.
    void setOptInOut(bool optIn);
    void initialize();
    void onActivate() override;
    // iOS: asks for the next postback conversion value, once per launch, until 63.
    void updatePostbackConversionValue();
    void sendEvent(const std::string& name);
    void sendEventWithValue(const std::string& name, int value);
    void sendTestEvent();
    void dispose() override;

    bool initialized() const { return isInitialized_; }
    bool enabled() const { return isEnabled_; }
    bool completedServerCheck() const { return isCompletedServerCheck_; }
    bool optInOutChecked() const { return isOptInOutChecked_; }
    bool optIn() const { return isOptIn_; }

  private:
    void requestSwitch();
    void onSwitchAnswer(const std::string& data, int status);
    void releaseApi();
    void reportConversionValue(int value);

    std::string apiKey_;
    bool isInitialized_ = false;
    bool isEnabled_ = false;
    bool isCompletedServerCheck_ = false;
    bool isOptInOutChecked_ = false;
    bool isOptIn_ = false;
    // A value asked for before the set-up, reported once the SDK is set up.
    std::optional<int> pendingConversionValue_;
    std::unique_ptr<ApiHelper> api_;
};
