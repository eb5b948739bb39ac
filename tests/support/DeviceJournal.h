#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/loop/Clock.h"
#include "runtime/platform/PhoneService.h"

// One record of what the emulated phone was asked, across its services, in the order asked
// and with the clock time of each: the order of questions and prompts is read off here.
struct DeviceJournal {
    struct Entry {
        std::string what;
        double atMs;
    };
    std::vector<Entry> entries;

    void note(const std::string& what) { entries.push_back({what, rt::Clock::nowMs()}); }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    // The clock times of the entries that are `what`, oldest first.
    std::vector<double> times(const std::string& what) const {
        std::vector<double> out;
        for (const Entry& e : entries)
            if (e.what == what) out.push_back(e.atMs);
        return out;
    }
};

// Installs `self` as the device side of its service kind for as long as it lives (the
// caller uninstalls it when it goes); the slot does not own it.
template <class Base>
void installDeviceSide(Base* self) {
    rt::InstalledService<Base>::install(std::shared_ptr<Base>(std::shared_ptr<void>(), self));
}
