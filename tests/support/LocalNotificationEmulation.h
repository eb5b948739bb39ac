#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/LocalNotificationService.h"
#include "support/DeviceJournal.h"

// The phone's local notifications, emulated for a test: permitted or not, it keeps the set-up,
// every notification scheduled, the cancellations and badge numbers, and sends the events of a
// notification the player selects.
class LocalNotificationEmulation : public rt::LocalNotificationService {
  public:
    LocalNotificationEmulation() { installDeviceSide<rt::LocalNotificationService>(this); }
    ~LocalNotificationEmulation() override {
        rt::InstalledService<rt::LocalNotificationService>::uninstall();
    }

    bool permitted = true;
    std::optional<rt::LocalNotificationSetup> setupGiven;
    std::vector<rt::LocalNotification> scheduled;
    int cancels = 0;
    std::vector<int> badgeNumbers;
    bool disposed = false;

    // The player selects a notification; `startup` when it started the app.
    void select(int id, bool startup) {
        auto e = std::make_shared<rt::LocalNotificationEvent>(rt::LocalNotificationEvent::SELECTED);
        e->state = startup ? "inactive" : "active";
        e->startup = startup;
        e->id = id;
        dispatchLater(e);
    }
    void send(std::shared_ptr<rt::LocalNotificationEvent> e) { dispatchLater(std::move(e)); }

    bool isSupported() const override { return true; }
    std::string version() const override { return "7.0.3"; }
    void setup(const rt::LocalNotificationSetup& setup) override { setupGiven = setup; }
    bool hasAuthorisation() const override { return permitted; }
    void schedule(const rt::LocalNotification& n) override { scheduled.push_back(n); }
    void cancelAll() override {
        ++cancels;
        scheduled.clear();
    }
    void setBadgeNumber(int number) override { badgeNumbers.push_back(number); }
    bool canOpenDeviceSettings() const override { return true; }
    void dispose() override { disposed = true; }
};
