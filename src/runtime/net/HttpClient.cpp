/*
 * Runs HTTP requests on one curl multi handle, driven by tasks on the runtime's scheduler. start
 * files a Transfer under an id and hands it to curl; poll moves the transfers on and records how
 * each ended; finish removes the entry and calls its callback. A request refused before it reaches
 * curl goes to finish through a task of its own, so the callback does not run inside start. settle
 * polls in a loop on real time, and deliverOnlyOnSettle turns the scheduled polls off.
 */
#include "runtime/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "runtime/loop/Clock.h"
#include "runtime/loop/RtLog.h"
#include "runtime/loop/Runtime.h"

namespace rt {

// State of one request, owned by transfers_. curl holds raw pointers to this object and its
// errorText, so it lives on the heap and must not move while the transfer runs.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    bool done = false;
    HttpResult result;
    Done callback;
    // Set for a refused request, whose finish is queued; 0 otherwise.
    TaskId task = 0;
    // Real time, not the runtime clock, so settle's budget runs out even while virtual time stands
    // still.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    // The easy handle must already be out of the multi handle; poll and cancel see to that. It
    // goes before the header list, which it still points to.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {
Scheduler& scheduler() {
    return Runtime::get().scheduler();
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The URL's scheme and whether it names a host; false when curl cannot read it at all.
bool readURL(const std::string& url, std::string& scheme, bool& hasHost) {
    CURLU* u = curl_url();
    // Without flags, curl fails a URL that has no scheme or one it does not support.
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    if (ok) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
            scheme = lower(part);
            curl_free(part);
        }
        part = nullptr;
        hasHost = curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part && *part;
        if (part) curl_free(part);
    }
    curl_url_cleanup(u);
    return ok;
}

// The address without its query and fragment, which may carry the request's values.
std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// Certificate failures and a forbidden protocol, such as a redirect to a scheme outside the
// allowed list, are reported as SECURITY_ERROR; other failures become IO_ERROR.
bool isSecurityFailure(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return true;
        default:
            return false;
    }
}
}  // namespace

std::size_t HttpClient::writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // A body of exactly maxBytes still passes. tooLarge records the reason, since curl itself
    // reports just a write error.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

HttpClient& HttpClient::get() {
    // Never destroyed: loaders held by long-lived objects may still close at exit.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::Id HttpClient::start(const URLRequest& request, std::size_t maxBytes, Done done) {
    Id id = next_++;
    auto t = std::make_unique<Transfer>();
    t->callback = std::move(done);
    t->maxBytes = maxBytes > 0 ? maxBytes : DEFAULT_MAX_BYTES;
    Transfer& tr = *t;
    // Filed before the checks below, because fail finds the transfer by its id.
    transfers_[id] = std::move(t);

    bool isPost = request.method == URLRequestMethod::POST;
    std::string url = request.url;
    // Data "x=1" turns "/a" into "/a?x=1" and "/a?b=2" into "/a?b=2&x=1".
    if (!isPost && !request.data.empty())
        url += (url.find('?') == std::string::npos ? "?" : "&") + request.data.toString();

    std::string scheme;
    bool hasHost = false;
    bool readable = readURL(url, scheme, hasHost);
    if (readable && scheme != "http" && scheme != "https") {
        fail(id, HttpResult::SECURITY_ERROR, "Refused URL scheme \"" + scheme + "\".");
        return id;
    }
    if (!readable || !hasHost) {
        fail(id, HttpResult::IO_ERROR, "Invalid URL: no host to connect to.");
        return id;
    }

    CURL* e = curl_easy_init();
    tr.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // The id, not a pointer, travels with the handle, so poll can look the transfer up and skip
    // one that is no longer there.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts on https may not be redirected down to http.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Stops an answer whose announced length is over the cap; writeBody catches those that
    // announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(tr.maxBytes));
    // No "Expect: 100-continue" wait before a large form body.
    tr.headers = curl_slist_append(tr.headers, "Expect:");
    if (isPost) {
        std::string body = request.data.toString();
        tr.headers =
            curl_slist_append(tr.headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // curl takes its own copy, as body ends with this block. The size is set first because the
        // copy is made by that length.
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // curl keeps the pointer and does not copy the list, so the Transfer holds it until the handle
    // is gone.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, tr.headers);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    schedulePoll(0);
    return id;
}

// The id must be in transfers_. Posting finish instead of calling it lets start return the id
// before the callback runs.
void HttpClient::fail(Id id, HttpResult::Kind kind, std::string error) {
    Transfer& t = *transfers_[id];
    t.done = true;
    t.result.kind = kind;
    t.result.error = std::move(error);
    t.task = scheduler().post(Clock::nowMs(), [this, id] { finish(id); });
}

// Drops the transfer without calling its callback; an unknown or finished id does nothing. The
// handle leaves the multi handle before the erase destroys it.
void HttpClient::cancel(Id id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& t = *it->second;
    if (t.easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    if (t.task) scheduler().cancel(t.task);
    transfers_.erase(it);
    if (transfers_.empty()) stopPolling();
}

void HttpClient::schedulePoll(double delayMs) {
    // The queued task holds the one lasting share of the mark, so an unexpired mark means a poll
    // is waiting. If the scheduler is cleared, the mark dies with the task and polling can start
    // again, where a plain flag would stay set.
    if (onlyOnSettle_ || !pollMark_.expired()) return;
    auto mark = std::make_shared<int>(0);
    pollMark_ = mark;
    pollTask_ = scheduler().post(Clock::nowMs() + delayMs, [this, mark] {
        // The running task still holds its mark; without this reset, the schedulePoll at the end
        // of poll would take it for a waiting one and polling would stop.
        pollMark_.reset();
        poll();
    });
}

void HttpClient::stopPolling() {
    if (pollMark_.expired()) return;
    scheduler().cancel(pollTask_);
    pollMark_.reset();
}

void HttpClient::poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<Id> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        Id id = static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv));
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        // Read before the handle is removed below, which makes msg invalid.
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        char* finalURL = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &finalURL);
        t.result.status = static_cast<int>(status);
        // Copied now, as the text belongs to the easy handle.
        t.result.finalURL = finalURL ? finalURL : "";
        if (code == CURLE_OK) {
            t.result.kind = HttpResult::ANSWERED;
            t.result.body = std::move(t.body);
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            t.result.kind = HttpResult::IO_ERROR;
            t.result.error = "The answer is larger than its cap.";
            rtWarn("HTTP", "The answer of " + withoutQuery(t.result.finalURL) +
                               " is larger than its cap of " + std::to_string(t.maxBytes) +
                               " bytes; it is dropped.");
        } else {
            t.result.kind =
                isSecurityFailure(code) ? HttpResult::SECURITY_ERROR : HttpResult::IO_ERROR;
            // The error buffer has the more detailed text, but curl may leave it empty.
            t.result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
        }
        curl_multi_remove_handle(multi, t.easy);
        t.done = true;
        ended.push_back(id);
    }
    // Callbacks may start or cancel transfers; each ended one is looked up again.
    for (Id id : ended) finish(id);
    // Looked at after the callbacks, so transfers they started count. Refused ones are done
    // already and need no poll.
    bool waiting = std::any_of(transfers_.begin(), transfers_.end(),
                               [](const auto& p) { return !p.second->done; });
    if (waiting) schedulePoll(POLL_MS);
}

// The budget applies to each transfer from its own start. With 200 ms, one started by a callback
// at 150 ms can keep the loop going until 350 ms. Transfers past their budget are not cancelled.
void HttpClient::settle(double budgetMs) {
    const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
    auto young = [&] {
        const auto now = std::chrono::steady_clock::now();
        return std::any_of(transfers_.begin(), transfers_.end(), [&](const auto& p) {
            return !p.second->done && now - p.second->started < budget;
        });
    };
    // What ended since the last step (a slow peer past its budget included) is heard now.
    if (!transfers_.empty()) poll();
    while (young()) {
        // Waits 2 ms at most for network activity, so the budget is checked often.
        curl_multi_wait(static_cast<CURLM*>(multi_), nullptr, 0, 2, nullptr);
        poll();
    }
}

void HttpClient::deliverOnlyOnSettle(bool on) {
    // While on, unfinished transfers move on in settle alone, though a refused request is still
    // delivered by its own task. Turning it off restarts polling if something is unfinished.
    onlyOnSettle_ = on;
    if (on) {
        stopPolling();
        return;
    }
    if (std::any_of(transfers_.begin(), transfers_.end(),
                    [](const auto& p) { return !p.second->done; }))
        schedulePoll(0);
}

void HttpClient::finish(Id id) {
    auto it = transfers_.find(id);
    // A callback earlier in the same batch may have cancelled this one.
    if (it == transfers_.end() || !it->second->done) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    // Erased before the callback, which may then start or cancel transfers freely; cancelling its
    // own id finds nothing.
    transfers_.erase(it);
    if (transfers_.empty()) stopPolling();
    if (t->callback) t->callback(std::move(t->result));
}

}  // namespace rt
