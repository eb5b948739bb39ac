#pragma once

#include <string>

#include "runtime/platform/AppDescriptor.h"
#include "support/DeviceJournal.h"
#include "support/LocalNotificationEmulation.h"
#include "support/MaxExtensionEmulation.h"
#include "support/PushEmulation.h"
#include "support/TenjinExtensionEmulation.h"
#include "support/TrackingEmulation.h"
#include "support/UMPExtensionEmulation.h"
#include "util/Device.h"

// A phone's own services and the maker's extensions, all emulated at once for the length of a
// test, with one journal of what was asked: tracking, push and its remote-notification
// subscription, local notifications, consent, attribution and mediation. Its app descriptor
// carries a phone build's push entitlement (production). Make it after the device profile is
// chosen and before the root boots.
struct EmulatedPhone {
    static inline const std::string PRODUCTION_ENTITLEMENT =
        "<key>aps-environment</key>\n<string>production</string>";

    EmulatedPhone() : descriptor_(rt::AppDescriptor::current()) {
        rt::AppDescriptor phoneBuild = descriptor_;
        phoneBuild.entitlements = PRODUCTION_ENTITLEMENT;
        rt::AppDescriptor::setCurrent(phoneBuild);
        // Android asks no tracking question: its identifier is at hand.
        if (Device::isAndroid()) tracking.status = rt::TrackingService::AUTHORIZED;
    }
    ~EmulatedPhone() { rt::AppDescriptor::setCurrent(descriptor_); }
    EmulatedPhone(const EmulatedPhone&) = delete;
    EmulatedPhone& operator=(const EmulatedPhone&) = delete;

    // The descriptor's entitlements, as a build would carry them.
    void entitlements(const std::string& text) {
        rt::AppDescriptor d = rt::AppDescriptor::current();
        d.entitlements = text;
        rt::AppDescriptor::setCurrent(d);
    }

    DeviceJournal journal;
    TrackingEmulation tracking{&journal};
    PushEmulation push{&journal};
    RemoteNotifierEmulation remote{&journal};
    LocalNotificationEmulation local;
    UMPExtensionEmulation ump{&journal};
    TenjinExtensionEmulation tenjin{&journal};
    MaxExtensionEmulation max;

  private:
    rt::AppDescriptor descriptor_;
};
