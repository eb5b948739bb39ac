#pragma once

#include <stdlib.h>

#include <string>

#include "ads/AdManager.h"
#include "ads/AppLovinMax.h"
#include "ads/korvell/max/Max.h"
#include "ads/korvell/max/stub/MaxStub.h"
#include "ads/korvell/max/stub/MaxStubAdView.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "fake_server/FakeServer.h"
#include "support/FakeServerRun.h"

// The fake app API host as the game's host setting, for a root booted after it is made, so
// the real ad driver fetches its unit ids from it and can start the SDK: the desktop stub on
// the desktop profile, the extension (an emulation) on a phone profile.
class FakeAdHost {
  public:
    FakeAdHost() { setenv("PELMORA_API_HOST", server.host().c_str(), 1); }
    ~FakeAdHost() { unsetenv("PELMORA_API_HOST"); }
    FakeAdHost(const FakeAdHost&) = delete;
    FakeAdHost& operator=(const FakeAdHost&) = delete;

    // Runs until the driver's id fetch has ended (ids or none); false when it does not in a
    // few real seconds.
    static bool awaitIds(AdManager& ad, bool tick = false) {
        return runUntil([&] { return !ad.maxAd()->isFetchingIds(); }, tick);
    }
    // The ids arrive, then the opt-in's answer: the SDK starts.
    static bool startSdk(AdManager& ad, const std::string& idfa = "test-idfa") {
        if (!awaitIds(ad)) return false;
        ad.setup(idfa, true);
        return ad.maxAd()->isInitializedSDK();
    }
    // The desktop stub, once the SDK has started on the desktop profile.
    static MaxStub* stub() { return Max::service()->stub(); }

    // Only these ids, as the answer of the ids endpoint ("max_in_and=a&max_rec_and=b").
    void onlyIds(const std::string& answer) { server.setAnswer(FakeServer::GET_MAX, answer); }

    // For plays that are not about the maker's own full-screen ad: its page comes without a
    // title, so the title scene shows none and takes the scripts' taps at once. Set again
    // after the server's faults and answers are cleared.
    void noTitleAd() { server.setAnswer(FakeServer::ZENGAMEN_PAGE, ""); }

    FakeServer server;
};
