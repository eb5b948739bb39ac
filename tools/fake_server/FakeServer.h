#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A fake of the maker's servers on 127.0.0.1, on a port chosen at start: the install ping, the
// six save-transfer endpoints, with real storage of sent saves by key and id, the review-mode
// version, the ad unit ids, the usage-event upload, the attribution switch, the push server's
// token and device registrations and the pages of the maker's own ads; a fault switch per
// endpoint; a path it does not serve answers its 404 page. Each request, once answered, can go
// to a log as one line. Tests run it in-process; pelmora_fake_server runs it alone.
class FakeServer {
  public:
    enum class Fault {
        NONE,
        NO_ANSWER,     // the status line comes, then the connection drops: no complete answer
        SLOW,          // the answer comes only after slowMs
        SERVER_ERROR,  // status 500
        MALFORMED,     // status 200 with a body that is not URL-encoded pairs
        NOT_FOUND,     // status 404 with the server's "404 Not Found" page
        ENDLESS,       // status 200 and a body that goes on until the client stops reading
    };
    // The endpoints by their path under the root.
    static inline const std::string PING = "/install/pelmora_install.php";
    static inline const std::string GET_SAVEKEY = "/ikou_ver2/get_savekey.php";
    static inline const std::string SAVE_JSON = "/ikou_ver2/save_json.php";
    static inline const std::string SAVE_CAN = "/ikou_ver2/save_can.php";
    static inline const std::string SAVE_GET = "/ikou_ver2/save_get.php";
    static inline const std::string SAVE_CHECK = "/ikou_ver2/save_check.php";
    static inline const std::string SAVE_COMP = "/ikou_ver2/save_comp.php";
    // The version under store review, answered as "sinsei_v_no=<version>".
    static inline const std::string GET_SHINSEI = "/api_v1/get_shinsei.php";
    // The ad unit ids of both platforms, as URL-encoded pairs.
    static inline const std::string GET_MAX = "/api_v1/get_max.php";
    // The usage-event upload: answers "ok"; the record keeps every event it got.
    static inline const std::string SEND_EVENT = "/api_v1/send_event_ver2.php";
    // The push server: a token upload (POST, the values in the query) and an iOS device
    // registration (GET); each answers "ok", which the game never reads.
    static inline const std::string PUSH_TOKEN = "/api/v1/firebase_token";
    static inline const std::string APN_REGIST = "/APN/regist.php";
    // The attribution switch: "1" (on) unless told otherwise.
    static inline const std::string TENJIN_STAT = "/tenjin/get_tenjin_stat.php";
    // The maker's own ads: the full-screen ad's page and the app wall, small HTML pages with a
    // title and links (an https page, the two app stores).
    static inline const std::string ZENGAMEN_PAGE = "/app_cm/300x250_disp_ver2.php";
    static inline const std::string WALL_PAGE = "/prof/index_ver3.php";
    static inline const std::string ZENGAMEN_TITLE = "ぺるもら↑ おすすめアプリ";
    static inline const std::string WALL_TITLE = "おすすめアプリ一覧";
    static inline const std::string NOT_FOUND_PAGE =
        "<!DOCTYPE html><html><head><title>404 Not Found</title></head><body><h1>Not Found</h1>"
        "</body></html>";
    // The version GET_SHINSEI names unless told otherwise: one no build carries.
    static inline const std::string SHINSEI_VERSION = "0.0.0";
    // The ids GET_MAX answers unless told otherwise, by key.
    static const std::vector<std::pair<std::string, std::string>>& maxIds();

    // One request as it arrived: method, path, the target as sent, and query and form values
    // together.
    struct Request {
        std::string method;
        std::string path;
        std::string target;
        std::multimap<std::string, std::string> params;
        // The status it was answered with: 0 while unanswered and for an answer cut off.
        int status = 0;
        std::string get(const std::string& name) const {
            auto it = params.find(name);
            return it == params.end() ? "" : it->second;
        }
    };

    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT", the value of the game's host setting.
    std::string host() const;

    void setFault(const std::string& path, Fault fault);
    // A scripted answer body (status 200) for an endpoint, in place of its own; the empty
    // body too.
    void setAnswer(const std::string& path, std::string body);
    // The endpoint answers on its own again.
    void clearAnswer(const std::string& path);
    // Ends every fault and scripted answer.
    void clearFaults();
    // How long a slow answer waits, in real milliseconds.
    void setSlowMs(int ms);

    // The stored upload of a key and id (the Base64 text as sent); empty when none.
    std::string upload(const std::string& savekey, const std::string& randId) const;
    // Puts an upload in place, as if a device had sent it (tests of what a download brings).
    void putUpload(const std::string& savekey, const std::string& randId, std::string jsonStr);
    // The key and id that the next key request grants (otherwise drawn at random).
    void setNextKey(std::string savekey, std::string randId);

    // Every request from now on, once answered, as its log line (logLine): called from the
    // server's threads, one line at a time, in the order the answers end. Null: no log.
    void setLog(std::function<void(const std::string&)> sink);
    // "METHOD PATH FIELDS -> STATUS": the query and form fields URL-encoded in name order
    // ("-" for none), each value of more than 80 bytes cut there with its whole length
    // ("...(N bytes)"); the status, or "cut off" for an answer that never completed.
    static std::string logLine(const Request& request);

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    // The event names ("prefix") of the uploads answered with status 200, in arrival order.
    std::vector<std::string> eventsReceived() const;
    void clearRequests();

  private:
    using Handler = std::function<std::string(const Request&)>;
    void route(const std::string& path, const std::string& method, Handler handler);
    // Any other path and method: the 404 page, recorded and logged like the rest.
    void routeUnknown();
    // Records a request as it arrived (query and form values together); its index.
    std::size_t record(const httplib::Request& in, const std::string& form, Request& out);
    // Stores the status the recorded request was answered with, and logs it.
    void finish(std::size_t at, int status);
    // A POST body read whole (the library's own form parsing refuses bodies over 8 KB, and a
    // save is larger).
    static std::string bodyOf(const httplib::ContentReader& reader);
    // Answers and returns the status given (0 for an answer cut off).
    int answer(const std::string& path, const Request& req, const Handler& handler,
               httplib::Response& res);
    void routeOwnAdPages();
    std::string grantKey();
    static std::string pairs(const std::vector<std::pair<std::string, std::string>>& values);

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int slowMs_ = 6000;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::string> answers_;
    std::map<std::pair<std::string, std::string>, std::string> uploads_;
    std::map<std::pair<std::string, std::string>, bool> granted_;
    std::pair<std::string, std::string> nextKey_;
    std::vector<Request> requests_;
    std::mutex logMutex_;
    std::function<void(const std::string&)> log_;
    unsigned seed_ = 12345;
};
