#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "util/BaseClass.h"

class ApiHelper;

// The app's own registrar for iOS push notifications: subscribes to remote notifications,
// and when the device token arrives sends it with the app's ids and the push environment to
// the push host's registration endpoint. The answer is only logged; a 2xx answer is told to
// the owner, which remembers that the device is registered.
class PnPushIOS : public BaseClass {
  public:
    static inline const std::string REGIST_PATH = "APN/regist.php";
    static constexpr long long REGIST_INTERVAL_SEC = 60;

    // The host is the push host setting; the environment comes from the app descriptor.
    PnPushIOS(std::string appId, std::string clientId, std::string host);
    ~PnPushIOS() override;

    // "production" or "development" as the descriptor's entitlements say; "" when neither.
    static std::string pushEnvironment(const std::string& descriptorText);

    // Subscribes (unless the last start lies under 60 s back); the completion runs once, when
    // the token has arrived and its registration has been sent.
    void _regist(std::function<void()> completion);
    // Told once the push host answered a registration with 2xx.
    std::function<void()> onRegistered;

    const std::string& apnDiv() const { return apnDiv_; }

  private:
    void onToken(const std::string& token);
    void send(const std::string& token);

    std::string appId_;
    std::string clientId_;
    std::string host_;
    std::string apnDiv_;
    long long lastRegistSec_ = 0;
    bool listening_ = false;
    std::function<void()> completion_;
    std::unique_ptr<ApiHelper> api_;
    rt::Lifetime life_;
};
