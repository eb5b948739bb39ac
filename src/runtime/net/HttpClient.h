#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/loop/Scheduler.h"
#include "runtime/net/URLRequest.h"

namespace rt {

// How one transfer ended.
struct HttpResult {
    enum Kind { ANSWERED, IO_ERROR, SECURITY_ERROR };
    Kind kind = IO_ERROR;
    int status = 0;        // the answer's status code; 0 when none arrived
    std::string body;      // the answer's body (ANSWERED)
    std::string finalURL;  // where the answer came from, after redirects
    std::string error;     // the failure's text
};

// Every HTTP transfer of the program, on the curl multi interface. Transfers run on the
// program's one thread: a poll task on the runtime's scheduler drives them while any is
// under way, so no request blocks a frame and answers arrive between ticks, also while the
// frame rate is 0. HTTPS peers and host names are always verified; only http and https are
// spoken, redirects included (an https request is never redirected to plain http).
class HttpClient {
  public:
    using Id = std::uint64_t;
    using Done = std::function<void(HttpResult)>;

    static HttpClient& get();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The cap of a transfer whose caller names none.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 1024 * 1024;

    // Starts a transfer. `done` runs once, from a later scheduler task (never inside start),
    // unless the transfer is cancelled first. Every answer's body is capped, at maxBytes or,
    // for 0, at DEFAULT_MAX_BYTES: a longer answer is dropped as it arrives, logged once with
    // its cap, and fails as an input/output error.
    Id start(const URLRequest& request, std::size_t maxBytes, Done done);
    // Stops a transfer; its `done` never runs. Unknown ids are ignored.
    void cancel(Id id);
    std::size_t activeCount() const { return transfers_.size(); }
    // Waits in real time while a transfer that started less than budgetMs of real time ago
    // is still under way, driving the transfers meanwhile; what ends is delivered as a poll
    // delivers it. The headless driver calls it before each step, so that on virtual time a
    // peer that answers at once (a local fake) is heard in the next step whatever the load of
    // the machine, and a slow one holds the run up only once, for the budget.
    void settle(double budgetMs);
    // While on, answers are delivered only by settle(), never by a poll task that falls due
    // inside a step: whether a fast peer's answer had arrived by such a poll depended on how
    // the machine scheduled the two processes, so the same run could hear it a step apart.
    void deliverOnlyOnSettle(bool on);

    // Milliseconds between polls while transfers are under way.
    static constexpr double POLL_MS = 4;

  private:
    HttpClient();
    struct Transfer;
    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user);
    void fail(Id id, HttpResult::Kind kind, std::string error);
    void schedulePoll(double delayMs);
    void stopPolling();
    void poll();
    void finish(Id id);

    void* multi_ = nullptr;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
    Id next_ = 1;
    // Lives as long as the posted poll task does (a runtime reset drops the task with it).
    std::weak_ptr<int> pollMark_;
    TaskId pollTask_ = 0;
    bool onlyOnSettle_ = false;
};

}  // namespace rt
