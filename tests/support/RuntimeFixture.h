#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/library/Library.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"

// A fresh runtime on virtual time with a small library loaded from text.
class RuntimeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        rt::Library::get().clear();
    }
    void load(const std::string& json) {
        std::string err;
        ASSERT_TRUE(rt::Library::get().loadText(json, "test.json", &err)) << err;
    }
    // Steps virtual time by one frame and ticks.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rt::Runtime::get().advanceTime(1000.0 / 30);
            rt::Runtime::get().tick();
        }
    }
    std::vector<std::string> log;
};
