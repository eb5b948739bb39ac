#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/korvell/max/Max.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"
#include "util/Device.h"
#include "util/Log.h"

// A fresh runtime on virtual time under a device profile, with the log lines kept; the
// extension facade's single instance is ended afterwards.
class AdsRuntimeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        useProfile(rt::DeviceProfile::desktop());
        Log::setQuiet(true);
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        Max::service()->dispose();
        Log::setTap(nullptr);
        Log::setQuiet(false);
        useProfile(rt::DeviceProfile::desktop());
    }
    static void useProfile(const rt::DeviceProfile& p) {
        rt::DeviceProfile::setCurrent(p);
        Device::resetCache();
    }
    // Steps one frame of virtual time and ticks (none at frame rate 0).
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rt::Runtime::get().advanceTime(1000.0 / 30);
            if (rt::Runtime::get().stage().frameRate() > 0) rt::Runtime::get().tick();
        }
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};
