#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Timer.h"
#include "services/SystemBaseClass.h"

// The platform's tracking authorisation and the advertising identifier that the ad set-up
// waits for. On the desktop the identifier is a fixed dummy one, one second after it is asked.
// One request and one fetch are open at a time: a second call replaces the waiting callback,
// so the later caller hears the first answer, once.
class MyIDFA : public SystemBaseClass {
  public:
    static inline const std::string DUMMY_IDFA = "dummy-idfa";
    static inline const std::string ZERO_IDFA = "00000000-0000-0000-0000-000000000000";
    static constexpr double DUMMY_DELAY_MS = 1000;

    explicit MyIDFA(bool enableDebugLog = false, IFLogger* logger = nullptr);
    ~MyIDFA() override;

    const std::optional<std::string>& idfa() const { return idfa_; }
    bool hasAuthorisation() const;
    std::string authorisationStatus() const;
    bool isAuthorisationRequired() const;
    bool hasIDFA() const { return idfa_.has_value(); }
    // Stored, not empty, and not all zeros.
    bool hasValidIDFA() const;

    // Asks the tracking question while it is open; the callback comes once it is settled.
    void requestAuthorisation(std::function<void()> callback);
    // Fetches and stores the identifier (none on an error); the callback comes after.
    void getIDFA(std::function<void()> callback);

  private:
    void onAuthorisationAnswer(const std::string& status);
    void onIdAnswer(rt::Event& e);
    void stopListeningForId();

    std::optional<std::string> idfa_;
    std::unique_ptr<rt::Timer> dummyGetIDFATimer_;
    std::function<void()> authorisationCallback_;
    std::function<void()> idfaCallback_;
    rt::ListenerId statusListener_ = 0;
    rt::ListenerId completeListener_ = 0;
    rt::ListenerId errorListener_ = 0;
    rt::Lifetime life_;
};
