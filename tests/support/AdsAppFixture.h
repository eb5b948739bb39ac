#pragma once

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "ads/AppLovinMax.h"
#include "ads/VideoAdResult.h"
#include "support/AppFixture.h"
#include "support/FakeAdHost.h"
#include "support/MaxExtensionEmulation.h"

// The real root on a fake app API host: the ad facade's driver fetches its ids from it. Log
// lines are kept with the virtual time they were written at.
class AdsAppFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        setenv("PELMORA_WEB_HOST", "web.example", 1);
        Log::setTap([this](const std::string& line) {
            lines.push_back(line);
            times.push_back(rt::Clock::nowMs());
        });
    }
    void TearDown() override {
        AppFixture::TearDown();
        unsetenv("PELMORA_WEB_HOST");
    }

    Main* bootOn(const rt::DeviceProfile& profile) {
        useProfile(profile);
        return boot();
    }
    AppLovinMax* driver() { return ad()->maxAd(); }
    // The virtual time of the first line that begins with the text; -1 for none.
    double timeOf(const std::string& prefix) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return times[i];
        return -1;
    }
    std::vector<std::string> linesFrom(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    size_t idRequests() const { return host.server.requestsTo(FakeServer::GET_MAX).size(); }
    // A little real time with the clock still, so that a request sent by mistake would show.
    void settle() {
        for (int i = 0; i < 40; ++i) {
            rt::Runtime::get().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Runs until the emulated device's events have been delivered.
    void deliver() { advanceClock(0.001); }

    FakeAdHost host;
    std::vector<double> times;
};
