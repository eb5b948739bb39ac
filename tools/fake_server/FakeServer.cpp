/*
 * Serves scripted and stateful HTTP answers on a local port and records what was asked. The
 * constructor registers the routes, binds the port and starts the listening thread; httplib then
 * runs the handlers on its own threads. A routed request passes through record(), then answer(),
 * where a fault or scripted body may replace the endpoint's handler, then finish(), which stores
 * the status and logs it. These threads and the caller share the maps, the request list and the
 * key seed under m_, while the log sink has logMutex_. Handlers lock m_ themselves, so it must be
 * free when they are called.
 */
#include "fake_server/FakeServer.h"

#include <chrono>
#include <optional>

#include "runtime/net/URLVariables.h"

// httplib takes the first registered route that matches, so routeUnknown(), which matches any
// path, has to come after the others. Listening starts last, when the whole table is in place.
FakeServer::FakeServer() {
    route(PING, "GET", [](const Request&) { return std::string("ok"); });
    route(GET_SAVEKEY, "POST", [this](const Request& r) {
        if (r.get("app_id").empty() || r.get("kv_user_id").empty())
            return pairs({{"res_stat", "ng"}});
        std::lock_guard<std::mutex> lock(m_);
        std::string key, id;
        // A pair from setNextKey() is used up by one grant, after which keys are drawn again. An
        // empty savekey means that no pair is waiting.
        if (!nextKey_.first.empty()) {
            key = nextKey_.first;
            id = nextKey_.second;
            nextKey_ = {};
        } else {
            key = grantKey().substr(0, 8);
            // Taken from seed_ after grantKey() has moved it on. The remainder is 0 to 8999, so
            // the id always has four digits, 1000 to 9999.
            id = std::to_string(1000 + seed_ % 9000);
        }
        // Only the entry's presence counts: save_json looks it up with count() and the value is
        // not read.
        granted_[{key, id}] = true;
        return pairs({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
    });
    route(SAVE_JSON, "POST", [this](const Request& r) {
        std::lock_guard<std::mutex> lock(m_);
        auto id = std::make_pair(r.get("savekey"), r.get("rand_id"));
        // An upload needs a granted pair and some text. The grant stays in place afterwards, so a
        // second upload for the pair replaces the first.
        if (!granted_.count(id) || r.get("jsonStr").empty()) return pairs({{"res_stat", "ng"}});
        uploads_[id] = r.get("jsonStr");
        return pairs({{"res_stat", "ok"}, {"savekey", id.first}, {"rand_id", id.second}});
    });
    route(SAVE_CAN, "POST", [this](const Request& r) {
        std::lock_guard<std::mutex> lock(m_);
        auto id = std::make_pair(r.get("savekey"), r.get("rand_id"));
        // A pair that was granted but never uploaded gets "ng" here and keeps its grant. A second
        // cancel gets "ng" too, as the first one removed the upload.
        if (!uploads_.count(id)) return pairs({{"res_stat", "ng"}});
        uploads_.erase(id);
        granted_.erase(id);
        return pairs({{"res_stat", "ok"}});
    });
    route(SAVE_GET, "POST", [this](const Request& r) {
        std::lock_guard<std::mutex> lock(m_);
        auto id = std::make_pair(r.get("savekey"), r.get("rand_id"));
        auto it = uploads_.find(id);
        if (it == uploads_.end()) return pairs({{"res_stat", "ng"}});
        return pairs({{"res_stat", "ok"},
                      {"savekey", id.first},
                      {"rand_id", id.second},
                      {"jsonStr", it->second}});
    });
    route(SAVE_CHECK, "POST", [this](const Request& r) {
        std::lock_guard<std::mutex> lock(m_);
        auto it = uploads_.find({r.get("savekey"), r.get("rand_id")});
        // The text must equal the stored upload byte for byte; a pair without an upload fails as
        // well.
        bool same = it != uploads_.end() && it->second == r.get("jsonStr");
        return pairs({{"res_stat", same ? "ok" : "ng"}});
    });
    route(SAVE_COMP, "POST", [this](const Request& r) {
        std::lock_guard<std::mutex> lock(m_);
        auto id = std::make_pair(r.get("savekey"), r.get("rand_id"));
        // Unlike a cancel, this answers "ok" whether or not the pair exists, so a client may
        // repeat it. With the grant gone, save_json refuses the pair until it is granted again.
        uploads_.erase(id);
        granted_.erase(id);
        return pairs({{"res_stat", "ok"}});
    });
    route(GET_SHINSEI, "GET", [](const Request&) { return "sinsei_v_no=" + SHINSEI_VERSION; });
    route(GET_MAX, "GET", [](const Request&) { return pairs(maxIds()); });
    route(SEND_EVENT, "GET", [](const Request&) { return std::string("ok"); });
    route(TENJIN_STAT, "GET", [](const Request&) { return std::string("1"); });
    route(PUSH_TOKEN, "POST", [](const Request&) { return std::string("ok"); });
    route(APN_REGIST, "GET", [](const Request&) { return std::string("ok"); });
    routeOwnAdPages();
    routeUnknown();
    server_.set_keep_alive_max_count(1);  // stop() need not wait for idle connections
    // port_ is set before the thread starts and not changed later, so port() and host() read it
    // without a lock. The loop at the end holds the constructor until the server runs, so a caller
    // can send requests at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Wakes and stops everything before the members go away, since the handlers use them through this.
// Without stopping_, join() could wait for a slow answer's full delay or for an endless body.
FakeServer::~FakeServer() {
    {
        // Set under the lock so that a waiting handler cannot miss the change between testing
        // stopping_ and going to sleep.
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
}

std::string FakeServer::host() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Stores the request before it is answered, with status 0, so requests() also shows those still in
// progress. The index is taken under the same lock as the push, so it belongs to this request even
// when others arrive at the same time.
std::size_t FakeServer::record(const httplib::Request& in, const std::string& form, Request& out) {
    out = Request{in.method, in.path, in.target, {}, 0};
    for (const auto& [k, v] : in.params) out.params.emplace(k, v);
    // A body that does not decode adds no fields, but the request is recorded all the same.
    if (auto values = rt::URLVariables::decode(form))
        for (const auto& [k, v] : values->values()) out.params.emplace(k, v);
    std::lock_guard<std::mutex> lock(m_);
    requests_.push_back(out);
    return requests_.size() - 1;
}

void FakeServer::finish(std::size_t at, int status) {
    Request done;
    {
        std::lock_guard<std::mutex> lock(m_);
        // Cleared meanwhile: nothing to store or log.
        if (at >= requests_.size()) return;
        requests_[at].status = status;
        // The copy lets m_ go before the sink runs, so a slow sink does not hold up other requests
        // and a sink may call requests() without a deadlock.
        done = requests_[at];
    }
    std::lock_guard<std::mutex> lock(logMutex_);
    if (log_) log_(logLine(done));
}

std::string FakeServer::bodyOf(const httplib::ContentReader& reader) {
    std::string body;
    // httplib delivers the body in pieces; returning true asks for the next one.
    reader([&](const char* data, size_t n) {
        body.append(data, n);
        return true;
    });
    return body;
}

// Wraps a handler in the record, answer, finish sequence. Any method other than "GET" is
// registered as POST.
void FakeServer::route(const std::string& path, const std::string& method, Handler handler) {
    // path and handler are captured by value because httplib keeps the lambda long after this call
    // has returned.
    auto serve = [this, path, handler](const httplib::Request& in, httplib::Response& res,
                                       const std::string& form) {
        Request req;
        const std::size_t at = record(in, form, req);
        // httplib sends the response only after this lambda returns, so a client that has its
        // answer will find the status already on record.
        finish(at, answer(path, req, handler, res));
    };
    if (method == "GET") {
        server_.Get(path, [serve](const httplib::Request& in, httplib::Response& res) {
            serve(in, res, "");
        });
        return;
    }
    server_.Post(path,
                 [serve](const httplib::Request& in, httplib::Response& res,
                         const httplib::ContentReader& reader) { serve(in, res, bodyOf(reader)); });
}

// Also catches a known path asked with the wrong method, such as a GET of save_get.php. It does
// not go through answer(), so faults and scripted answers have no effect here.
void FakeServer::routeUnknown() {
    auto notFound = [this](const httplib::Request& in, httplib::Response& res,
                           const std::string& form) {
        Request req;
        const std::size_t at = record(in, form, req);
        res.status = 404;
        res.set_content(NOT_FOUND_PAGE, "text/html");
        finish(at, 404);
    };
    // httplib reads a route's path as a regular expression, so this one matches whatever the
    // earlier routes left.
    const std::string any = ".*";
    server_.Get(any, [notFound](const httplib::Request& in, httplib::Response& res) {
        notFound(in, res, "");
    });
    server_.Post(any, [notFound](const httplib::Request& in, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
        notFound(in, res, bodyOf(reader));
    });
}

void FakeServer::setLog(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_ = std::move(sink);
}

std::string FakeServer::logLine(const Request& request) {
    constexpr std::size_t kShown = 80;
    std::string fields;
    for (const auto& [name, value] : request.params) {
        if (!fields.empty()) fields += "&";
        std::string shown = value;
        std::string cut;
        // For example, 40 characters of 3 bytes make 120 bytes. Byte 80 lies inside a character,
        // so the cut moves back to 78, and 26 whole characters are shown with "...(120 bytes)".
        if (value.size() > kShown) {
            // Cut at a character's start, not inside a UTF-8 sequence.
            std::size_t end = kShown;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
            shown = value.substr(0, end);
            cut = "...(" + std::to_string(value.size()) + " bytes)";
        }
        // The note is added after the encoding, so its brackets and space stay readable.
        fields += rt::percentEncode(name) + "=" + rt::percentEncode(shown) + cut;
    }
    const std::string status = request.status > 0 ? std::to_string(request.status) : "cut off";
    return request.method + " " + rt::percentEncode(request.path, "-_.~/") + " " +
           (fields.empty() ? "-" : fields) + " -> " + status;
}

// A fault comes before a scripted answer, and a scripted answer before the handler. Only NONE and
// SLOW reach the normal answer at the end; the other faults return from the switch.
int FakeServer::answer(const std::string& path, const Request& req, const Handler& handler,
                       httplib::Response& res) {
    Fault fault = Fault::NONE;
    int slowMs = 0;
    std::optional<std::string> scripted;
    {
        // The settings are copied and the lock released before the handler runs, because the
        // handler locks m_ again. A change made during a slow answer therefore applies to later
        // requests only.
        std::lock_guard<std::mutex> lock(m_);
        if (auto it = faults_.find(path); it != faults_.end()) fault = it->second;
        if (auto it = answers_.find(path); it != answers_.end()) scripted = it->second;
        slowMs = slowMs_;
    }
    switch (fault) {
        case Fault::NO_ANSWER:
            res.set_content_provider(64, "text/plain",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return 0;
        case Fault::SLOW: {
            std::unique_lock<std::mutex> lock(m_);
            // Waiting releases m_, so other requests go on meanwhile. The wait ends after slowMs
            // or as soon as the destructor sets stopping_, and the normal answer follows either
            // way.
            wake_.wait_for(lock, std::chrono::milliseconds(slowMs), [this] { return stopping_; });
            break;
        }
        case Fault::SERVER_ERROR:
            res.status = 500;
            // The body claims success, so a client that ignores the status would be caught out.
            res.set_content("res_stat=ok", "text/plain");
            return 500;
        case Fault::MALFORMED:
            res.set_content("<html>res_stat ok</html>&&==%zz", "text/html");
            return 200;
        case Fault::ENDLESS:
            // Bounded all the same: 4 GB at most, and it ends with the server. Not a text type, so
            // it goes out uncompressed, as fast as the client reads.
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 const std::string part(64 * 1024, 'x');
                                                 for (int i = 0; i < 64 * 1024; ++i) {
                                                     if (!sink.write(part.data(), part.size()))
                                                         return false;
                                                     // Locked between writes and not during them, so a
                                                     // client that reads slowly does not block the other
                                                     // handlers.
                                                     std::lock_guard<std::mutex> lock(m_);
                                                     if (stopping_) return false;
                                                 }
                                                 sink.done();
                                                 return true;
                                             });
            return 0;  // never completed
        case Fault::NOT_FOUND:
            res.status = 404;
            res.set_content(NOT_FOUND_PAGE, "text/html");
            return 404;
        case Fault::NONE:
            break;
    }
    // The optional tells an empty scripted body, which is sent as it is, from no script at all.
    const std::string body = scripted ? *scripted : handler(req);
    // rfind() with position 0 tests only whether the body starts with "<", which sends the HTML
    // pages and scripted HTML as text/html.
    res.set_content(body, body.rfind("<", 0) == 0 ? "text/html" : "text/plain");
    return 200;
}

// Builds both pages once and lets the handlers hold copies. Titles and links go in unescaped, so
// they must already be valid HTML.
void FakeServer::routeOwnAdPages() {
    auto page = [](const std::string& title, const std::string& links) {
        return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" + title +
               "</title></head>\n<body><h1>" + title + "</h1>\n" + links + "</body></html>\n";
    };
    const std::string zengamen = page(
        ZENGAMEN_TITLE,
        "<p><a href=\"https://apps.example.com/pelmora2\">新作「ぺるもら２」をチェック</a></p>\n"
        "<p><a href=\"market://details?id=com.example.pelmora2\">Google Play で見る</a></p>\n"
        "<p><a href=\"itms-apps://apps.apple.com/app/id1000000002\">App Store で見る</a></p>\n");
    const std::string wall = page(
        WALL_TITLE,
        "<ul>\n<li><a href=\"https://apps.example.com/pelmora2\">ぺるもら２ "
        "天ぷらをもっと揚げよう</a>\n"
        "<li><a href=\"https://apps.example.com/sushi\">すしころがし</a>\n"
        "<li><a href=\"market://details?id=com.example.oden\">おでんの屋台（Google Play）</a>\n"
        "<li><a href=\"itms-apps://apps.apple.com/app/id1000000004\">たこ焼きタワー（App "
        "Store）</a>\n"
        "</ul>\n");
    route(ZENGAMEN_PAGE, "GET", [zengamen](const Request&) { return zengamen; });
    route(WALL_PAGE, "GET", [wall](const Request&) { return wall; });
}

// The path must be the one given to route(), as answer() looks it up by that text. Setting NONE
// ends the fault for one path and leaves its scripted answer alone.
void FakeServer::setFault(const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(m_);
    faults_[path] = fault;
}

void FakeServer::setAnswer(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(m_);
    answers_[path] = std::move(body);
}

void FakeServer::clearAnswer(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_);
    answers_.erase(path);
}

// Built on first use and kept for the whole run, so the returned reference stays valid without any
// server object.
const std::vector<std::pair<std::string, std::string>>& FakeServer::maxIds() {
    static const std::vector<std::pair<std::string, std::string>> ids = {
        {"max_re_and", "rv_and_182"},   {"max_in_and", "is_and_182"},
        {"max_ban_and", "ban_and_182"}, {"max_rec_and", "rec_and_182"},
        {"max_re_ios", "rv_ios_182"},   {"max_in_ios", "is_ios_182"},
        {"max_ban_ios", "ban_ios_182"}, {"max_rec_ios", "rec_ios_182"}};
    return ids;
}

// Leaves the slow delay, the stored uploads and a waiting next key as they are.
void FakeServer::clearFaults() {
    std::lock_guard<std::mutex> lock(m_);
    faults_.clear();
    answers_.clear();
}

void FakeServer::setSlowMs(int ms) {
    std::lock_guard<std::mutex> lock(m_);
    slowMs_ = ms;
}

// An empty result means no upload, as save_json refuses empty text; only putUpload() can store an
// empty one.
std::string FakeServer::upload(const std::string& savekey, const std::string& randId) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = uploads_.find({savekey, randId});
    return it == uploads_.end() ? "" : it->second;
}

// Adds no grant: save_get, save_check and save_can work on the pair, but save_json refuses it
// unless it was also granted.
void FakeServer::putUpload(const std::string& savekey, const std::string& randId,
                           std::string jsonStr) {
    std::lock_guard<std::mutex> lock(m_);
    uploads_[{savekey, randId}] = std::move(jsonStr);
}

// Holds one pair only, so a second call before the next grant replaces the first.
void FakeServer::setNextKey(std::string savekey, std::string randId) {
    std::lock_guard<std::mutex> lock(m_);
    nextKey_ = {std::move(savekey), std::move(randId)};
}

// Returns a copy, so the caller can go through it while new requests arrive.
std::vector<FakeServer::Request> FakeServer::requests() const {
    std::lock_guard<std::mutex> lock(m_);
    return requests_;
}

std::vector<FakeServer::Request> FakeServer::requestsTo(const std::string& path) const {
    std::vector<Request> out;
    for (auto& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

// An upload answered with status 500 or cut off is left out. A malformed answer has status 200 and
// counts.
std::vector<std::string> FakeServer::eventsReceived() const {
    std::vector<std::string> out;
    for (auto& r : requestsTo(SEND_EVENT))
        if (r.status == 200) out.push_back(r.get("prefix"));
    return out;
}

void FakeServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_);
    requests_.clear();
}

// The caller must hold m_, since this changes seed_. The seed starts at a fixed value, so each new
// server draws the same sequence of keys.
std::string FakeServer::grantKey() {
    static const char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string key;
    for (int i = 0; i < 8; ++i) {
        seed_ = seed_ * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so higher ones choose the letter. The
        // first step from 12345 gives 3554416254; shifted by 16 that is 54236, whose remainder by
        // 32 is 28, the letter '6'.
        key += kLetters[(seed_ >> 16) % 32];
    }
    return key;
}

// Writes answers with the same class that record() uses to decode forms, so both directions share
// one format.
std::string FakeServer::pairs(const std::vector<std::pair<std::string, std::string>>& values) {
    rt::URLVariables v;
    for (const auto& [k, val] : values) v.set(k, val);
    return v.toString();
}
