#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/PushService.h"
#include "runtime/platform/RemoteNotifier.h"
#include "support/DeviceJournal.h"

// The phone's push service, emulated for a test: its permission status and the player's
// answer to the prompt, and a registration that delivers a token (or fails) at once or when
// the test says. It keeps the set-up it was given; prompts and registrations go into the
// journal.
class PushEmulation : public rt::PushService {
  public:
    explicit PushEmulation(DeviceJournal* journal = nullptr) : journal_(journal) {
        installDeviceSide<rt::PushService>(this);
    }
    ~PushEmulation() override { rt::InstalledService<rt::PushService>::uninstall(); }

    std::string status = NOT_DETERMINED;
    std::string promptAnswer = AUTHORIZED;
    bool answersPromptAtOnce = true;
    std::string token = "fcm-token-A";
    bool registersAtOnce = true;
    bool failsRegistration = false;
    // A token-changed event comes before the success, as some devices send.
    bool sendsTokenChanged = false;
    std::optional<rt::PushSetup> setupGiven;
    int prompts = 0;
    int registrations = 0;

    void answerPrompt() {
        if (!promptOpen_) return;
        promptOpen_ = false;
        status = promptAnswer;
        auto e = std::make_shared<rt::PushEvent>(rt::PushEvent::AUTHORISATION_CHANGED);
        e->status = status;
        dispatchLater(e);
    }
    void answerRegistration() {
        if (!registrationOpen_) return;
        registrationOpen_ = false;
        dispatchLater(std::make_shared<rt::PushEvent>(rt::PushEvent::REGISTERING));
        if (failsRegistration) {
            auto e = std::make_shared<rt::PushEvent>(rt::PushEvent::REGISTER_FAILED);
            e->code = "SERVICE_NOT_AVAILABLE";
            e->data = "emulated failure";
            dispatchLater(e);
            return;
        }
        if (sendsTokenChanged) {
            auto changed = std::make_shared<rt::PushEvent>(rt::PushEvent::TOKEN_CHANGED);
            changed->token = token;
            dispatchLater(changed);
        }
        auto e = std::make_shared<rt::PushEvent>(rt::PushEvent::REGISTER_SUCCESS);
        e->token = token;
        dispatchLater(e);
    }
    // A notification reaching the app.
    void notify(const std::string& type, bool startup, const std::string& id = "1") {
        auto e = std::make_shared<rt::PushEvent>(type);
        e->state = startup ? "inactive" : "active";
        e->startup = startup;
        e->id = id;
        dispatchLater(e);
    }

    bool isSupported() const override { return true; }
    std::string version() const override { return "9.1.0"; }
    void setup(const rt::PushSetup& setup) override { setupGiven = setup; }
    std::string authorisationStatus() const override { return status; }
    void requestAuthorisation() override {
        ++prompts;
        note("push prompt");
        promptOpen_ = true;
        if (answersPromptAtOnce) answerPrompt();
    }
    void registerForNotifications() override {
        ++registrations;
        note("push register");
        registrationOpen_ = true;
        if (registersAtOnce) answerRegistration();
    }
    bool canOpenDeviceSettings() const override { return true; }

  private:
    void note(const std::string& what) {
        if (journal_) journal_->note(what);
    }
    DeviceJournal* journal_;
    bool promptOpen_ = false;
    bool registrationOpen_ = false;
};

// The runtime's remote-notification subscription of an iOS device, emulated: the styles the
// player allows and the device token a subscription delivers.
class RemoteNotifierEmulation : public rt::RemoteNotifier {
  public:
    explicit RemoteNotifierEmulation(DeviceJournal* journal = nullptr) : journal_(journal) {
        installDeviceSide<rt::RemoteNotifier>(this);
    }
    ~RemoteNotifierEmulation() override { rt::InstalledService<rt::RemoteNotifier>::uninstall(); }

    std::vector<std::string> styles = {"alert", "badge", "sound"};
    std::string deviceToken = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
    bool deliversAtOnce = true;
    std::vector<std::vector<std::string>> subscriptions;

    void deliverToken() {
        auto e = std::make_shared<rt::RemoteNotifierEvent>(rt::RemoteNotifierEvent::TOKEN);
        e->token = deviceToken;
        dispatchLater(e);
    }

    bool isSupported() const override { return true; }
    std::vector<std::string> supportedNotificationStyles() const override { return styles; }
    void subscribe(const std::vector<std::string>& asked) override {
        subscriptions.push_back(asked);
        if (journal_) journal_->note("remote subscribe");
        if (deliversAtOnce) deliverToken();
    }

  private:
    DeviceJournal* journal_;
};
