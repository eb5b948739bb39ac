#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/backend/headless/HeadlessDriver.h"
#include "runtime/backend/headless/Script.h"
#include "runtime/loop/RtLog.h"
#include "runtime/loop/Scheduler.h"
#include "runtime/net/HTTPStatusEvent.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/URLLoader.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// A real HTTP peer on 127.0.0.1, on a port of its own.
class LocalServer {
  public:
    LocalServer() {
        server.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("あいう body", "text/plain; charset=utf-8");
        });
        server.Post("/text", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("posted", "text/plain");
        });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body " + std::string(req.matches[1]), "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'x'), "text/plain");
        });
        server.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string part(400, 'y');
                for (int i = 0; i < 3; ++i) sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
        // Answers until the client stops reading (at most 256 MB), uncompressed.
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t, httplib::DataSink& sink) {
                                                 const std::string part(16 * 1024, 'z');
                                                 for (int i = 0; i < 16 * 1024; ++i)
                                                     if (!sink.write(part.data(), part.size()))
                                                         return false;
                                                 sink.done();
                                                 return true;
                                             });
        });
        server.Get("/redirect", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(base() + "/text");
        });
        server.set_keep_alive_max_count(1);  // stop() need not wait for idle connections
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server.stop();
        thread.join();
    }
    // What the last request carried, for the checks.
    void record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(m);
        lastMethod = req.method;
        lastTarget = req.target;
        lastBody = req.body;
        lastContentType = req.get_header_value("Content-Type");
        lastParams.clear();
        for (auto& [k, v] : req.params) lastParams.emplace_back(k, v);
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex m;
    std::string lastMethod, lastTarget, lastBody, lastContentType;
    std::vector<std::pair<std::string, std::string>> lastParams;
};

// Records a loader's events in order.
struct Recorder {
    std::vector<std::string> events;
    void attach(URLLoader& l) {
        l.addEventListener(HTTPStatusEvent::HTTP_STATUS, [this](Event& e) {
            events.push_back("httpStatus " +
                             std::to_string(static_cast<HTTPStatusEvent&>(e).status));
        });
        l.addEventListener(Event::COMPLETE,
                           [this, &l](Event&) { events.push_back("complete " + l.data); });
        for (auto* type : {&ErrorEvent::IO_ERROR, &ErrorEvent::SECURITY_ERROR})
            l.addEventListener(*type, [this](Event& e) { events.push_back(e.type); });
    }
};

class RuntimeNetLoaderTest : public RuntimeFixture {
  protected:
    // Runs the runtime on virtual time until `done` holds or a real second has passed.
    bool runUntil(const std::function<bool()>& done, int realMs = 3000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Runtime::get().advanceTime(HttpClient::POLL_MS);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs for a stretch of real time, to see that nothing more arrives.
    void runFor(int realMs) {
        runUntil([] { return false; }, realMs);
    }
    void TearDown() override { EXPECT_EQ(HttpClient::get().activeCount(), 0u); }

    LocalServer server;
};

}  // namespace

TEST_F(RuntimeNetLoaderTest, GetReportsStatusThenCompleteWithTheBody) {
    URLLoader loader;
    Recorder rec;
    rec.attach(loader);
    URLRequest req(server.base() + "/text?x=1");
    req.data.set("name", "a b&c=d/é+");
    req.data.set("n", "2");
    loader.load(req);
    EXPECT_TRUE(rec.events.empty());  // never inside load()
    ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"httpStatus 200", "complete あいう body"}));
    EXPECT_EQ(loader.status, 200);
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(server.lastMethod, "GET");
    EXPECT_EQ(server.lastTarget, "/text?x=1&name=a%20b%26c%3Dd%2F%C3%A9%2B&n=2");
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(server.lastParams, (P{{"n", "2"}, {"name", "a b&c=d/é+"}, {"x", "1"}}));
}

TEST_F(RuntimeNetLoaderTest, PostSendsTheFormBodyOrQueryValuesWithoutABody) {
    struct Case {
        std::string path;
        URLVariables data;
        std::string target, body;
    };
    std::vector<Case> cases = {
        {"/text??xram=5&xtime=7",
         {{"jsonStr", "QUJD+/=="}, {"app_id", "182"}},
         "/text??xram=5&xtime=7",
         "jsonStr=QUJD%2B%2F%3D%3D&app_id=182"},
        {"/text?app_id=182&os=other", {}, "/text?app_id=182&os=other", ""},
    };
    for (auto& c : cases) {
        URLLoader loader;
        Recorder rec;
        rec.attach(loader);
        URLRequest req(server.base() + c.path);
        req.method = URLRequestMethod::POST;
        req.data = c.data;
        loader.load(req);
        ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; })) << c.path;
        EXPECT_EQ(rec.events.back(), "complete posted");
        EXPECT_EQ(server.lastMethod, "POST");
        EXPECT_EQ(server.lastTarget, c.target);
        EXPECT_EQ(server.lastBody, c.body);
        if (!c.body.empty()) {
            EXPECT_EQ(server.lastContentType, "application/x-www-form-urlencoded");
        }
    }
}

TEST_F(RuntimeNetLoaderTest, EveryAnswerCompletesAndItsStatusIsReported) {
    for (int code : {201, 404, 500, 503}) {
        URLLoader loader;
        Recorder rec;
        rec.attach(loader);
        loader.load(URLRequest(server.base() + "/status/" + std::to_string(code)));
        ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; })) << code;
        EXPECT_EQ(rec.events[0], "httpStatus " + std::to_string(code));
        EXPECT_EQ(rec.events[1], "complete status body " + std::to_string(code));
        EXPECT_EQ(loader.status, code);
    }
    // A redirect is followed and reported by the final answer.
    URLLoader loader;
    Recorder rec;
    rec.attach(loader);
    loader.load(URLRequest(server.base() + "/redirect"));
    ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"httpStatus 200", "complete あいう body"}));
}

TEST_F(RuntimeNetLoaderTest, FailuresArriveLaterAsErrorsWithoutStatus) {
    // A port that nothing listens on: bound and closed again.
    int deadPort = 0;
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), len);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        deadPort = ntohs(a.sin_port);
        ::close(fd);
    }
    struct Case {
        std::string url;
        std::string event;
    };
    std::vector<Case> cases = {
        {"https:///x", "ioError"},
        {"", "ioError"},
        {"http://", "ioError"},
        {"http://127.0.0.1:" + std::to_string(deadPort) + "/x", "ioError"},
        {"ftp://127.0.0.1/x", "securityError"},
        {"file:///etc/passwd", "securityError"},
    };
    for (auto& c : cases) {
        URLLoader loader;
        Recorder rec;
        rec.attach(loader);
        std::string text;
        loader.addEventListener(c.event,
                                [&](Event& e) { text = static_cast<ErrorEvent&>(e).text; });
        loader.load(URLRequest(c.url));
        EXPECT_TRUE(rec.events.empty()) << c.url;  // never inside load()
        ASSERT_TRUE(runUntil([&] { return !rec.events.empty(); })) << c.url;
        runFor(20);
        EXPECT_EQ(rec.events, std::vector<std::string>{c.event}) << c.url;
        EXPECT_FALSE(text.empty()) << c.url;
        EXPECT_EQ(loader.status, 0);
    }
}

TEST_F(RuntimeNetLoaderTest, AnswersOverTheCapFailWithOneLineNamingIt) {
    std::vector<std::string> lines;
    setRtLogSink([&](const std::string& l) { lines.push_back(l); });
    struct Case {
        std::string path;
        std::size_t cap;  // 0: the loader names none
        std::size_t named;
    };
    for (const Case& c : {Case{"/big", 100, 100}, Case{"/bigchunked", 100, 100},
                          Case{"/endless?token=secret", 64 * 1024, 64 * 1024},
                          Case{"/endless", 0, HttpClient::DEFAULT_MAX_BYTES}}) {
        lines.clear();
        URLLoader loader;
        loader.maxBytes = c.cap;
        Recorder rec;
        rec.attach(loader);
        std::string text;
        loader.addEventListener(ErrorEvent::IO_ERROR,
                                [&](Event& e) { text = static_cast<ErrorEvent&>(e).text; });
        loader.load(URLRequest(server.base() + c.path));
        ASSERT_TRUE(runUntil([&] { return !rec.events.empty() && rec.events.back() == "ioError"; }))
            << c.path;
        EXPECT_TRUE(loader.data.empty());
        EXPECT_EQ(text, "The answer is larger than its cap.");
        const std::string address = server.base() + c.path.substr(0, c.path.find('?'));
        EXPECT_EQ(lines,
                  std::vector<std::string>{"[HTTP] <WARNING> The answer of " + address +
                                           " is larger than its cap of " + std::to_string(c.named) +
                                           " bytes; it is dropped."})
            << c.path;
    }
    setRtLogSink(nullptr);
    URLLoader fits;
    fits.maxBytes = 1000;
    Recorder rec;
    rec.attach(fits);
    fits.load(URLRequest(server.base() + "/big"));
    ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(fits.data.size(), 1000u);
}

TEST_F(RuntimeNetLoaderTest, CloseStopsEveryLaterEvent) {
    // Closed while the answer is on its way; load() returns at once although the answer is slow.
    URLLoader loader;
    Recorder rec;
    rec.attach(loader);
    auto t0 = std::chrono::steady_clock::now();
    loader.load(URLRequest(server.base() + "/slow"));
    Runtime::get().advanceTime(HttpClient::POLL_MS);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    loader.close();
    EXPECT_FALSE(loader.loading());
    runFor(500);
    EXPECT_TRUE(rec.events.empty());

    // Closed by the status handler: no complete follows.
    URLLoader second;
    Recorder rec2;
    second.addEventListener(HTTPStatusEvent::HTTP_STATUS, [&](Event&) { second.close(); });
    rec2.attach(second);
    second.load(URLRequest(server.base() + "/text"));
    ASSERT_TRUE(runUntil([&] { return !rec2.events.empty(); }));
    runFor(50);
    EXPECT_EQ(rec2.events, std::vector<std::string>{"httpStatus 200"});

    // A failure already due when closed is dropped too.
    URLLoader third;
    Recorder rec3;
    rec3.attach(third);
    third.load(URLRequest("https:///x"));
    third.close();
    runFor(30);
    EXPECT_TRUE(rec3.events.empty());
}

TEST_F(RuntimeNetLoaderTest, ANewLoadReplacesTheRunningOne) {
    URLLoader loader;
    Recorder rec;
    rec.attach(loader);
    loader.load(URLRequest(server.base() + "/slow"));
    loader.load(URLRequest(server.base() + "/status/404"));
    ASSERT_TRUE(runUntil([&] { return rec.events.size() == 2; }));
    runFor(500);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"httpStatus 404", "complete status body 404"}));
}

TEST_F(RuntimeNetLoaderTest, ALoaderWhoseOwnerIsGoneDeliversNothing) {
    auto owner = std::make_shared<int>(1);
    URLLoader loader{LifeToken(owner)};
    Recorder rec;
    rec.attach(loader);
    loader.load(URLRequest(server.base() + "/text"));
    owner.reset();
    runFor(200);
    EXPECT_TRUE(rec.events.empty());

    // A loader released in flight, or by its own handler, stops cleanly.
    auto dropped = std::make_unique<URLLoader>();
    dropped->load(URLRequest(server.base() + "/slow"));
    dropped.reset();
    auto selfDrop = std::make_unique<URLLoader>();
    bool sawStatus = false, sawComplete = false;
    selfDrop->addEventListener(HTTPStatusEvent::HTTP_STATUS, [&](Event&) {
        sawStatus = true;
        selfDrop.reset();
    });
    selfDrop->addEventListener(Event::COMPLETE, [&](Event&) { sawComplete = true; });
    selfDrop->load(URLRequest(server.base() + "/text"));
    ASSERT_TRUE(runUntil([&] { return sawStatus; }));
    runFor(20);
    EXPECT_FALSE(sawComplete);
}

TEST_F(RuntimeNetLoaderTest, AnswersOfSeveralLoadersArriveWithoutTicks) {
    // No tick runs in this test: answers come between frames, at frame rate 0 too.
    std::vector<std::unique_ptr<URLLoader>> loaders;
    std::vector<std::string> done;
    for (int i = 0; i < 5; ++i) {
        auto l = std::make_unique<URLLoader>();
        l->addEventListener(Event::COMPLETE,
                            [&done, i](Event&) { done.push_back(std::to_string(i)); });
        l->load(URLRequest(server.base() + "/status/20" + std::to_string(i)));
        loaders.push_back(std::move(l));
    }
    ASSERT_TRUE(runUntil([&] { return done.size() == 5; }));
    EXPECT_EQ(Runtime::get().tickCount(), 0u);
}

namespace {
// A self-signed certificate for 127.0.0.1, made in memory.
struct SelfSigned {
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key;
    X509* cert;
};
}  // namespace

TEST_F(RuntimeNetLoaderTest, AnHttpsPeerThatCannotBeVerifiedIsRefused) {
    SelfSigned id;
    httplib::SSLServer tls(id.cert, id.key);
    ASSERT_TRUE(tls.is_valid());
    bool served = false;
    tls.Get("/text", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    int port = tls.bind_to_any_port("127.0.0.1");
    std::thread th([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    URLLoader loader;
    Recorder rec;
    rec.attach(loader);
    loader.load(URLRequest("https://127.0.0.1:" + std::to_string(port) + "/text"));
    bool arrived = runUntil([&] { return !rec.events.empty(); });
    tls.stop();
    th.join();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(rec.events, std::vector<std::string>{"securityError"});
    EXPECT_FALSE(served);
}

TEST_F(RuntimeNetLoaderTest,
       OnTheHeadlessDriverAFastAnswerIsHeardAtTheNextStepHoweverLateInTheStep) {
    // The request goes out from a timer inside step 1; later in that step the program stands
    // still long enough (as a loaded machine can make it) for the peer to have answered. The
    // answer is still heard when step 2 begins, never in step 1.
    URLLoader loader;
    int heardAt = 0;
    HeadlessDriver d(Script{}, 3);
    loader.addEventListener(Event::COMPLETE, [&](Event&) { heardAt = d.frame(); });
    callLater(1, [&] { loader.load(URLRequest(server.base() + "/text")); });
    callLater(10, [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    ASSERT_TRUE(d.step());
    EXPECT_EQ(heardAt, 0) << "heard inside the step that sent it";
    d.step();
    EXPECT_EQ(heardAt, 2);
    EXPECT_EQ(loader.data, "あいう body");
}
