/*
 * Runs one HTTP request at a time and turns each way it can end into one MyHTTPAnswer. start sets
 * running_, stores the callback and hooks up the loader and timer; completion, failure and
 * time-out each fill an answer and pass it to end. end lets only the first through, clears the
 * state and then calls back. The addresses build on baseURL_, which rootDir can move to a folder
 * below the root.
 */
#include "state/MyHTTP.h"

#include <cmath>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/net/HostSetting.h"
#include "util/Log.h"
#include "util/Random.h"

namespace {
const std::string kLogName = "MyHTTP";

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto from = s.find_first_not_of(ws);
    // A text of whitespace alone ends here, so the length below is never worked out from npos.
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(ws) - from + 1);
}
}  // namespace

std::string MyHTTP::hostRoot(const std::string& domain) {
    return rt::HostSetting::parse(domain).root();
}

MyHTTP::MyHTTP(const std::string& domain) : root_(hostRoot(domain)), baseURL_(root_) {
    // An empty setting stays quiet; the warning is for one that was given but refused.
    if (root_.empty() && !domain.empty())
        Log::logWarning(kLogName, "The app API host setting is not a usable https host.");
}

MyHTTP::~MyHTTP() = default;

void MyHTTP::rootDir(const std::string& folder) {
    baseURL_ = folder.empty() || root_.empty() ? root_ : root_ + folder + "/";
}

std::string MyHTTP::address(const std::string& path) const {
    // The random number and the time make repeated addresses differ. The time needs the 64-bit
    // cast, as milliseconds since the epoch do not fit 32 bits.
    return baseURL_ + path + "?xram=" + std::to_string(Random::range(1, 10000)) +
           "&xtime=" + std::to_string(static_cast<long long>(std::floor(rt::Clock::wallMs())));
}

bool MyHTTP::_request(const std::string& path, const rt::URLVariables& fields, Callback callback) {
    return start(rt::URLRequestMethod::POST, path, fields, std::move(callback));
}

void MyHTTP::_request_post(const std::string& path, const rt::URLVariables& fields,
                           Callback callback) {
    // The result is dropped here: a call made while a request runs sends nothing, and its callback
    // is never called.
    _request(path, fields, std::move(callback));
}

bool MyHTTP::_request_get(const std::string& path, const rt::URLVariables& fields,
                          Callback callback) {
    return start(rt::URLRequestMethod::GET, path, fields, std::move(callback));
}

bool MyHTTP::start(const std::string& method, const std::string& path,
                   const rt::URLVariables& fields, Callback callback) {
    // Tested before anything is changed, so a refused call leaves the running request's callback
    // in place.
    if (running_) return false;
    running_ = true;
    callback_ = std::move(callback);

    // Each request gets a loader and a timer of its own: nothing of an earlier one can arrive.
    loader_ = std::make_unique<rt::URLLoader>(life_.token());
    loader_->maxBytes = MAX_ANSWER_BYTES;
    rt::URLLoader* loader = loader_.get();
    loader->addEventListener(rt::Event::COMPLETE, [this, loader](rt::Event&) {
        MyHTTPAnswer a;
        // This says only that an answer came: a 404 also gets 1, with its status beside it and no
        // values, so ok() is false.
        a.as_stat = 1;
        a.http_stat = "complete";
        a.status = loader->status;
        const std::string body = trimmed(loader->data);
        if (a.status >= 200 && a.status < 300 && !body.empty()) {
            if (auto values = rt::URLVariables::decode(body))
                a.values = std::move(*values);
            else
                Log::logWarning(kLogName, "The answer is not in name=value form; ignored.");
        } else if (a.status < 200 || a.status >= 300) {
            Log::logWarning(kLogName,
                            "The host answered with status " + std::to_string(a.status) + ".");
        }
        end(std::move(a));
    });
    auto failed = [this](rt::Event&) {
        // The struct's defaults already say failed, so only the status is filled in.
        MyHTTPAnswer a;
        a.status = loader_ ? loader_->status : 0;
        end(std::move(a));
    };
    loader->addEventListener(rt::ErrorEvent::IO_ERROR, failed);
    loader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, failed);

    timer_ = std::make_unique<rt::Timer>(TIMEOUT_MS, 1);
    timer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
        MyHTTPAnswer a;
        a.as_stat = 8;
        a.http_stat = "timeout";
        end(std::move(a));
    });

    rt::URLRequest req(address(path));
    req.method = method;
    req.data = fields;
    // Started before load: should load report a failure before it returns, end has already
    // released timer_, and starting it afterwards would go through a null pointer.
    timer_->start();
    loader->load(req);
    return true;
}

void MyHTTP::end(MyHTTPAnswer answer) {
    if (!running_) return;
    running_ = false;
    timer_->stop();
    loader_->close();
    // The loader and timer may be inside their own dispatch: they go after it.
    std::shared_ptr<rt::URLLoader> oldLoader(loader_.release());
    std::shared_ptr<rt::Timer> oldTimer(timer_.release());
    rt::callLater(0, [oldLoader, oldTimer] {});
    // Moved to a local, with running_ already cleared, so that the callback may start the next
    // request, which stores a new callback_ while this one still runs.
    Callback cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(answer);
}
