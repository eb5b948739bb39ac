#pragma once

#include <memory>
#include <string>

#include "runtime/loop/Timer.h"
#include "runtime/net/URLLoader.h"

class BaseSharedObject;
class IFStateRoot;

// Tells the app API host once about a new installation, and afterwards at most once a local
// day about an active player. Only a 2xx answer counts; anything else is tried again at the
// next start.
class MyDB {
  public:
    static constexpr double TIMEOUT_MS = 30000;

    // The root names the app and the host; none sends nameless pings.
    explicit MyDB(IFStateRoot* root = nullptr);
    ~MyDB();

    // Starts the ping when one is due; nothing while one is under way.
    void _install(BaseSharedObject* so);

    // The local date as "YYYY-MM-DD" of a time in milliseconds since the epoch.
    static std::string dateLabel(double wallMs);

  private:
    void send(const std::string& url);
    void complete();
    void finish();

    IFStateRoot* root_;
    BaseSharedObject* so_ = nullptr;
    int runFlg_ = 0;
    std::unique_ptr<rt::URLLoader> loader_;
    std::unique_ptr<rt::Timer> timer_;
    rt::Lifetime life_;
};
