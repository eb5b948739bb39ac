#pragma once

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MainShori.h"
#include "services/MyOptIn.h"
#include "support/AppFixture.h"
#include "support/EmulatedPhone.h"
#include "support/FakeAdHost.h"

// The real root with the fake of the maker's servers as its app API host and push host, and,
// on a phone profile, the phone's services emulated. Log lines are kept with the virtual time
// they were written at.
class ServicesAppFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        setenv("PELMORA_PUSH_HOST", host.server.host().c_str(), 1);
        Log::setTap([this](const std::string& line) {
            lines.push_back(line);
            times.push_back(rt::Clock::nowMs());
        });
    }
    void TearDown() override {
        AppFixture::TearDown();
        phone.reset();
        unsetenv("PELMORA_PUSH_HOST");
        unsetenv("PELMORA_ATTRIBUTION_API_KEY");
    }

    // The profile, with the phone's services emulated; call before boot.
    EmulatedPhone& emulate(const rt::DeviceProfile& profile) {
        useProfile(profile);
        phone.reset();  // the old one uninstalls itself: before the new one installs
        phone = std::make_unique<EmulatedPhone>();
        return *phone;
    }
    // Runs until the emulated device's answers and the timers due now have been delivered.
    void deliver() { advanceClock(0.001); }
    // A little real time with the clock still, so that a request sent by mistake would show.
    void settleHost() {
        for (int i = 0; i < 40; ++i) {
            rt::Runtime::get().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    MainShori* shori() { return root->mainShori.get(); }
    MyOptIn* optIn() { return shori()->optIn.get(); }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> linesFrom(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // The virtual times of the lines that are exactly `line`.
    std::vector<double> timesOf(const std::string& line) const {
        std::vector<double> out;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) out.push_back(times[i]);
        return out;
    }

    static inline const std::string COMPLETION =
        "[MainShori] initAfterOptIn() @ オプトイン完了後の初期化処理";

    FakeAdHost host;
    std::unique_ptr<EmulatedPhone> phone;
    std::vector<double> times;
};
