#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "services/SystemBaseClass.h"

class MyIDFA;
class MyPushNotifications;
class MyUMP;

// The opt-in sequence: asks, only where still needed and one question after another, for
// push permission, tracking authorisation and privacy consent, and then runs the completion
// (the set-up that depends on the answers). The consent refresh starts in the constructor;
// the questions wait for `call`. With nothing to ask the sequence completes as soon as the
// refresh answers; the completion may run more than once, and only the run from the chain's
// own end counts as completed.
class MyOptIn : public SystemBaseClass {
  public:
    enum class Step { PUSH, IDFA, UMP };
    // The services the sequence asks, built before it and living as long; any may be none.
    struct Services {
        MyPushNotifications* push = nullptr;
        MyIDFA* idfa = nullptr;
        MyUMP* ump = nullptr;
    };

    MyOptIn(Services services, std::function<void()> completionCallback,
            bool enableDebugLog = false, IFLogger* logger = nullptr);

    // Starts the questions; after the first start, or after completion, it does nothing.
    void call();
    bool optInCompleted() const { return optInCompleted_; }

    // Marks the object active and asks the step that fell due while it was not.
    void onActivate() override;

    bool hasAuthorisationPush();
    bool isRequiredOptInPush();
    bool hasAuthorisationIDFA();
    bool isRequiredOptInIDFA();
    bool isRequiredOptInUMP();

    // The consent step; only the chain runs it.
    void optInUMP();

    // State, for tests.
    const std::deque<Step>& chain() const { return optInChain_; }
    std::optional<Step> waitingStep() const { return waitingOptIn_; }
    bool isUmpSetupCompleted() const { return isUmpSetupCompleted_; }

  private:
    MyPushNotifications* push() const { return services_.push; }
    MyIDFA* idfa() const { return services_.idfa; }
    MyUMP* ump() const { return services_.ump; }
    void onConsentInfoUpdated(bool succeeded);
    void setupRequiredOptIn();
    void callNextOptIn();
    void runStep(Step step);
    void optInPush();
    void optInIDFA();

    bool isAlreadyCalledOptInFlow_ = false;
    bool isAlreadySetupRequiredOptIn_ = false;
    bool optInCompleted_ = false;
    std::optional<Step> waitingOptIn_;
    bool blockNextOptIn_ = false;
    bool canCallNextOptIn_ = false;
    bool isUmpSetupCompleted_ = false;
    Services services_;
    std::function<void()> completionCallback_;
    std::deque<Step> optInChain_;
};
