/*
 * Decides from the saved marks whether an installation or activity ping is due, sends it with a
 * timer running beside it, and writes the marks back once a 2xx answer arrives. runFlg_ is 1 from
 * the moment _install accepts a store until finish, or until _install finds nothing due. Answer,
 * error and time-out all end in finish, and the first to get there wins.
 */
#include "state/MyDB.h"

#include <ctime>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/platform/DeviceProfile.h"
#include "state/IFStateRoot.h"
#include "state/MyHTTP.h"
#include "state/store/BaseSharedObject.h"
#include "util/Log.h"
#include "util/Random.h"

namespace {
const std::string kLogName = "MyDB";

// Pads to two digits: 7 gives "07", 12 stays "12".
std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

MyDB::MyDB(IFStateRoot* root) : root_(root) {}

MyDB::~MyDB() = default;

std::string MyDB::dateLabel(double wallMs) {
    std::time_t t = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 read as "2024-01".
    return std::to_string(local.tm_year + 1900) + "-" + two(local.tm_mon + 1) + "-" +
           two(local.tm_mday);
}

void MyDB::_install(BaseSharedObject* so) {
    if (runFlg_ == 1 || !so) return;
    runFlg_ = 1;
    // Only the pointer is kept, and complete writes through it later, so the store has to outlive
    // the ping.
    so_ = so;
    const IFStateRoot::Identity app = root_ ? root_->identity() : IFStateRoot::Identity{};
    const std::string os =
        rt::DeviceProfile::current().manufacturer.find("iOS") != std::string::npos ? "1" : "2";
    const std::string appID = root_ ? std::to_string(app.appID) : "";
    const std::string url = MyHTTP::hostRoot(app.domain) + "install/" + app.appPrefix +
                            "_install.php?ram=" + std::to_string(Random::range(1, 99999)) +
                            "&os=" + os;
    if (so->data.get("install").toInt() == 1) {
        const std::string today = dateLabel(rt::Clock::wallMs());
        const Value& installDate = so->data.get("install_date_label");
        const std::string installLabel = installDate.isNothing() ? "" : installDate.toText();
        // The days are compared for difference, not order, so a clock set back also makes a ping
        // due. Without an installation date none is sent.
        if (so->data.get("active_label").toText() != today && !installLabel.empty()) {
            send(url + "&mode=act&app_id=" + appID +
                 "&install_date=" + rt::percentEncode(installLabel));
        } else {
            // No request was started, so finish will not run; left at 1, the flag would block
            // every later call.
            runFlg_ = 0;
        }
        return;
    }
    send(url + "&mode=ini&app_id=" + appID);
}

void MyDB::send(const std::string& url) {
    loader_ = std::make_unique<rt::URLLoader>(life_.token());
    loader_->maxBytes = 1024 * 1024;  // the body is never read
    loader_->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { complete(); });
    auto failed = [this](rt::Event&) { finish(); };
    loader_->addEventListener(rt::ErrorEvent::IO_ERROR, failed);
    loader_->addEventListener(rt::ErrorEvent::SECURITY_ERROR, failed);
    timer_ = std::make_unique<rt::Timer>(TIMEOUT_MS, 1);
    timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) { finish(); });
    timer_->start();
    loader_->load(rt::URLRequest(url));
}

void MyDB::complete() {
    const int status = loader_->status;
    // COMPLETE alone is no success, since an error status can arrive with it. Returning before the
    // marks are written leaves the ping due.
    if (status < 200 || status >= 300) {
        Log::logWarning(kLogName, "The ping was answered with status " + std::to_string(status) +
                                      "; it is sent again at the next start.");
        return finish();
    }
    const std::string label = dateLabel(rt::Clock::wallMs());
    // The installation date is written once and later pings move only active_label. The first ping
    // sets both, so no activity ping follows on the same day.
    if (so_->data.get("install").toInt() == 0) {
        so_->data["install"] = 1;
        so_->data["install_date_label"] = label;
    }
    so_->data["active_label"] = label;
    so_->flush();
    finish();
}

void MyDB::finish() {
    // After the first ending both pointers are empty, so a second one must stop here before using
    // them.
    if (runFlg_ == 0) return;
    runFlg_ = 0;
    timer_->stop();
    loader_->close();
    // Both may be inside their own dispatch: they go after it.
    std::shared_ptr<rt::URLLoader> loader(loader_.release());
    std::shared_ptr<rt::Timer> timer(timer_.release());
    // The empty callback exists to hold the last references until it has run.
    rt::callLater(0, [loader, timer] {});
}
