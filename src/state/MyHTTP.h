#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "runtime/loop/Timer.h"
#include "runtime/net/URLLoader.h"
#include "runtime/net/URLVariables.h"

// How one request of MyHTTP ended. The transport's verdict stands apart from the host's
// values, so that no value in a body can pass for it.
struct MyHTTPAnswer {
    int as_stat = 9;                  // 1 answered, 8 timed out, 9 failed
    std::string http_stat = "error";  // "complete", "timeout" or "error"
    int status = 0;                   // the HTTP status code; 0 when none arrived
    rt::URLVariables values;          // the host's named values (a 2xx answer in pair form only)

    std::string get(const std::string& name) const { return values.get(name); }
    // The step succeeded: the host answered and said "ok".
    bool ok() const { return as_stat == 1 && values.get("res_stat") == "ok"; }
};

// A small client of the app API host: one form request at a time, a 5-second time-out, the
// answer handed back once as named values.
class MyHTTP {
  public:
    using Callback = std::function<void(const MyHTTPAnswer&)>;

    static constexpr double TIMEOUT_MS = 5000;
    // A cap on an answer: a whole save database in Base64 fits with room to spare.
    static constexpr std::size_t MAX_ANSWER_BYTES = 4 * 1024 * 1024;

    // The root address of a host setting: "https://host/", read as rt::HostSetting reads it
    // (http for this machine only, a local fake of the servers); a refused or empty setting
    // gives "" (requests then fail at once).
    static std::string hostRoot(const std::string& domain);

    explicit MyHTTP(const std::string& domain);
    ~MyHTTP();

    // A form POST to the base address + path; false, sending nothing, while one runs.
    bool _request(const std::string& path, const rt::URLVariables& fields, Callback callback);
    void _request_post(const std::string& path, const rt::URLVariables& fields, Callback callback);
    // As _request, as a GET with the fields in the query.
    bool _request_get(const std::string& path, const rt::URLVariables& fields, Callback callback);
    std::string getRootURL() const { return baseURL_; }
    bool is_setuzokuchu() const { return running_; }
    void rootDir(const std::string& folder);

  private:
    bool start(const std::string& method, const std::string& path, const rt::URLVariables& fields,
               Callback callback);
    void end(MyHTTPAnswer answer);
    std::string address(const std::string& path) const;

    std::string root_;
    std::string baseURL_;
    bool running_ = false;
    Callback callback_;
    std::unique_ptr<rt::URLLoader> loader_;
    std::unique_ptr<rt::Timer> timer_;
    rt::Lifetime life_;
};
