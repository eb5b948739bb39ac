// The maker's own full-screen ad and app wall through the real program, headless, against the
// fake app API host: dumps, screenshots, the host's record and the log.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/display/BitmapData.h"
#include "support/FakeAdHost.h"
#include "support/ProgramFixture.h"

namespace {

using Fault = FakeServer::Fault;

// A test sets what the host answers, plays a script to its end and only then reads what the run
// left in the folder, so whatever it checks must be dumped or shot before the script's quit line.
class AdsOwnAdsProgramTest : public ProgramFixture {
  protected:
    std::string file(const std::string& name) const { return folder + "/" + name; }
    // The checks here are EXPECTs, so a failing run still hands back its lines and the test goes
    // on to its own checks. Only <ERROR> lines of the two ads fail a run; a <WARNING>, as the wall
    // logs for a refused link, passes.
    ProgramRun run(const std::vector<std::string>& script) {
        ProgramRun r = play(script);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.linesStartingWith("[AdZengamen] <ERROR>").empty());
        EXPECT_TRUE(r.linesStartingWith("[AdAppJisha] <ERROR>").empty());
        return r;
    }
    // The order is x, y, width, height: the tests compare whole vectors, and take [0] for the left
    // edge alone.
    static std::vector<double> bounds(const nlohmann::json& o) {
        const auto& b = o["bounds"];
        return {b["x"], b["y"], b["width"], b["height"]};
    }
    // The whole path must be equal, so "WebView_Layer" is not found through its child
    // "WebView_Layer/WebView". The result points into the dump passed in: keep that dump in a
    // variable for as long as the pointer is read.
    static const nlohmann::json* exact(const nlohmann::json& d, const std::string& path) {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // The dump must hold at least one object, as back() has no meaning on an empty array.
    static std::string lastPath(const nlohmann::json& d) {
        return d["objects"].back()["path"].get<std::string>();
    }
    // The pixel of a screenshot, without alpha.
    std::uint32_t pixel(const std::string& shot, int x, int y) {
        // Masking drops the alpha byte, so 0xFFE07A28 compares as 0xE07A28. A picture that does
        // not load gives 0xDEAD, which equals none of the colours the tests look for.
        auto image = rt::BitmapData::loadPng(file(shot));
        return image ? image->getPixel32(x, y) & 0xFFFFFF : 0xDEADu;
    }
    void keep(const std::string& name) {
        // Without the variable nothing is copied. Overwriting matters on a second run, where
        // copy_file would otherwise throw because the picture is already there.
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
            std::filesystem::copy_file(file(name), std::string(dir) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The title's ad closed, the intro skipped, the game entered.
    static std::vector<std::string> intoTheGame() {
        // The first tap is the middle of the ad's close button: its bounds are 210, 772, 220 x 52,
        // so 210 + 110 = 320 and 772 + 26 = 798. Move the button and this tap has to move with it.
        return {"30 tap 320 798", "40 tap 320 820", "43 tap 320 820"};
    }

    // One host serves the whole test, so its record of requests runs on over several plays until
    // it is cleared.
    FakeAdHost host;
};

TEST_F(AdsOwnAdsProgramTest, TheTitleShowsTheAdForItsPageAndItsButtonClosesIt) {
    // Both are taken at step 20, ten steps before the tap that closes the ad.
    std::vector<std::string> script = {"20 dump " + file("ad.json"),
                                       "20 screenshot " + file("own_ad_zengamen.png")};
    for (const auto& l : intoTheGame()) script.push_back(l);
    // Step 31 is the one right after the closing tap, so the ad has to be gone at once. Step 120
    // leaves 77 steps after the last tap for the game to come up.
    script.insert(script.end(),
                  {"31 dump " + file("closed.json"), "120 dump " + file("main.json"), "121 quit"});
    ProgramRun r = run(script);
    keep("own_ad_zengamen.png");

    auto ad = dump(file("ad.json"));
    const auto* frame = object(ad, "/Zengamen/mc_adFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE((*frame)["shown"]);
    EXPECT_EQ(bounds(*object(ad, "/Zengamen/mc_adFrame/button_close")),
              (std::vector<double>{210, 772, 220, 52}));
    const auto* panel = exact(ad, "WebView_Layer/WebView");
    ASSERT_NE(panel, nullptr);
    // The dumped bounds reach one pixel past the panel on each side: 80 - 1 = 79 and 480 + 2 =
    // 482, likewise 359 and 402.
    EXPECT_EQ(bounds(*panel), (std::vector<double>{79, 359, 482, 402})) << "480 x 400 at 80, 360";
    EXPECT_EQ((*exact(ad, "WebView_Layer/WebView/title"))["text"], FakeServer::ZENGAMEN_TITLE);
    EXPECT_EQ((*exact(ad, "WebView_Layer/WebView/link0/text"))["text"],
              "▶ 新作「ぺるもら２」をチェック");
    // rfind with position 0 matches only at the start of the string, so this asks whether the last
    // dumped path begins with the layer's name.
    EXPECT_EQ(lastPath(ad).rfind("WebView_Layer", 0), 0u) << "above everything";
    EXPECT_EQ(pixel("own_ad_zengamen.png", 300, 650), 0xFFFFFFu) << "the page's panel";
    // x = 70 is left of the panel's edge at 79, so the frame around the page is what shows there.
    EXPECT_EQ(pixel("own_ad_zengamen.png", 70, 600), 0xE07A28u) << "the frame";

    auto closed = dump(file("closed.json"));
    EXPECT_EQ(object(closed, "/Zengamen"), nullptr) << "off the root";
    EXPECT_EQ(exact(closed, "WebView_Layer"), nullptr) << "the view parked off-screen";
    // The button exists only in the game, which the two later taps reach only if the closed ad no
    // longer holds them back.
    EXPECT_NE(object(dump(file("main.json")), "/MainScene/header/jishaWallButton"), nullptr)
        << "the title took its taps again";

    auto asked = host.server.requestsTo(FakeServer::ZENGAMEN_PAGE);
    ASSERT_EQ(asked.size(), 1u);
    // Only the start of the request is compared: the value after "xram=" is left open.
    EXPECT_EQ(asked[0].target.rfind(FakeServer::ZENGAMEN_PAGE +
                                        "?app_id=182&d_h=1120&d_w=640&v_no=1.0.0&airVer=33"
                                        "&platform=native&xram=",
                                    0),
              0u)
        << asked[0].target;
}

// A broken host's page with a title (and a link) of 100,000 characters: the title still plays at
// its own pace, and the panel shows the title's start, cut with "…".
TEST_F(AdsOwnAdsProgramTest, AVeryLongTitleIsCutAndTheTitleScreenKeepsItsPace) {
    std::string title;
    // Two characters 50,000 times make the 100,000, which is 300,000 bytes in UTF-8.
    for (int i = 0; i < 50000; ++i) title += "えび";
    host.server.setAnswer(FakeServer::ZENGAMEN_PAGE,
                          "<html><head><title>" + title +
                              "</title></head><body>"
                              "<a href=\"https://apps.example.com/pelmora2\">" +
                              title + "</a></body></html>");
    // This is real time around the whole run, so starting the program and writing the dump and the
    // picture count too.
    const auto start = std::chrono::steady_clock::now();
    ProgramRun r =
        run({"20 dump " + file("ad.json"), "20 screenshot " + file("long_title.png"), "100 quit"});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    keep("long_title.png");
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer slows the program down, so its build gets five times the limit.
    EXPECT_LT(seconds, 15.0);
#else
    EXPECT_LT(seconds, 3.0) << "100 steps";
#endif
    auto ad = dump(file("ad.json"));
    // Indexing a dump that is no object would throw, so the test stops here with a clear message
    // instead.
    ASSERT_TRUE(ad.is_object()) << "the run reached step 20";
    const auto* shown = exact(ad, "WebView_Layer/WebView/title");
    ASSERT_NE(shown, nullptr);
    const std::string text = (*shown)["text"];
    const std::string ellipsis = "…";
    // This keeps the subtractions below from wrapping round on a short text. It also asks for more
    // than 30 bytes, ten of these characters, before the "…", so an ellipsis alone does not pass.
    ASSERT_GT(text.size(), ellipsis.size() + 30);
    EXPECT_EQ(text.substr(text.size() - ellipsis.size()), ellipsis);
    // Sizes are in bytes: without its last three, the "…", the shown text must equal the title's
    // first bytes.
    EXPECT_EQ(
        title.compare(0, text.size() - ellipsis.size(), text, 0, text.size() - ellipsis.size()), 0)
        << "the title's start";
    const std::string link = (*exact(ad, "WebView_Layer/WebView/link0/text"))["text"];
    EXPECT_EQ(link.substr(link.size() - ellipsis.size()), ellipsis);
}

TEST_F(AdsOwnAdsProgramTest, A404PageFailsSilentlyAndTheTitleGoesOn) {
    host.server.setFault(FakeServer::ZENGAMEN_PAGE, Fault::NOT_FOUND);
    // There is no closing tap here, unlike in intoTheGame(): the two taps must reach the title
    // with the failed ad still on the root.
    ProgramRun r = run({"20 dump " + file("ad.json"), "40 tap 320 820", "43 tap 320 820",
                        "120 dump " + file("main.json"), "121 quit"});
    auto ad = dump(file("ad.json"));
    const auto* zengamen = object(ad, "/Zengamen");
    ASSERT_NE(zengamen, nullptr);
    // A failed ad is moved far off to the left, to x = -3400, while one closed by its button
    // leaves the root altogether.
    EXPECT_EQ(bounds(*zengamen)[0], -3000 - 400) << "parked";
    EXPECT_FALSE((*object(ad, "/Zengamen/mc_adFrame"))["shown"]);
    EXPECT_EQ(exact(ad, "WebView_Layer"), nullptr);
    // Stricter than run(): a line of the ad at any level fails this, not just an <ERROR>.
    EXPECT_TRUE(r.linesStartingWith("[AdZengamen]").empty()) << "silently";
    EXPECT_NE(object(dump(file("main.json")), "/MainScene/header/jishaWallButton"), nullptr);
    // One request over the whole play, so the failure is not followed by another try.
    EXPECT_EQ(host.server.requestsTo(FakeServer::ZENGAMEN_PAGE).size(), 1u);
}

TEST_F(AdsOwnAdsProgramTest, AnAdWhosePageIsSlowGivesUpThreeSecondsAfterTheTitleStarts) {
    host.server.setFault(FakeServer::ZENGAMEN_PAGE, Fault::SLOW);
    // The title starts at step 11: the give-up falls 90 steps later.
    ProgramRun r =
        run({"11 dump " + file("start.json"), "60 dump " + file("loading.json"),
             "60 screenshot " + file("own_ad_loading.png"), "100 dump " + file("last.json"),
             "101 dump " + file("gone.json"), "105 tap 320 820", "108 tap 320 820",
             "150 dump " + file("main.json"), "151 quit"});
    keep("own_ad_loading.png");
    ASSERT_NE(object(dump(file("start.json")), "/Zengamen"), nullptr);
    auto loading = dump(file("loading.json"));
    EXPECT_TRUE((*object(loading, "/Zengamen/anim_loading"))["shown"]);
    EXPECT_FALSE((*object(loading, "/Zengamen/mc_adFrame"))["shown"]);
    EXPECT_EQ(exact(loading, "WebView_Layer"), nullptr) << "the view waits off-screen";
    // pixel() has dropped the alpha, so the shift leaves red alone, which must be below half.
    EXPECT_LT(pixel("own_ad_loading.png", 320, 200) >> 16, 0x80u) << "the title darkened";
    EXPECT_NE(object(dump(file("last.json")), "/Zengamen"), nullptr);
    EXPECT_EQ(object(dump(file("gone.json")), "/Zengamen"), nullptr) << "given up";
    EXPECT_NE(object(dump(file("main.json")), "/MainScene/header/jishaWallButton"), nullptr);
}

TEST_F(AdsOwnAdsProgramTest, TheWallOpensFromTheHeaderComesBackWithoutALoadAndItsLinksOpenOutside) {
    pastTutorials();  // the header's buttons take taps at once
    // One link of each kind: a web address and a market address, which are handed outside, and a
    // script, which is refused with a warning.
    host.server.setAnswer(FakeServer::WALL_PAGE,
                          "<html><head><title>おすすめアプリ一覧</title></head><body>"
                          "<a href=\"https://apps.example.com/pelmora2\">ぺるもら２</a>"
                          "<a href=\"market://details?id=com.example.oden\">おでんの屋台</a>"
                          "<a href=\"javascript:alert(1)\">スクリプト</a></body></html>");
    std::vector<std::string> script = intoTheGame();
    script.insert(script.end(), {"120 tap 570 32", "122 dump " + file("wall.json"),
                                 "122 screenshot " + file("own_ad_wall.png"), "123 quit"});
    // This first play only finds out where the links and the close button stand; its log is not
    // needed beyond the checks in run().
    run(script);
    keep("own_ad_wall.png");
    auto wall = dump(file("wall.json"));
    const auto* panel = exact(wall, "WebView_Layer/WebView");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(bounds(*panel), (std::vector<double>{9, 109, 622, 1002})) << "620 x 1000 at 10, 110";
    EXPECT_EQ(pixel("own_ad_wall.png", 320, 700), 0xFFFFFFu) << "the page's panel";
    const auto* close = object(wall, "/Appjisha/button_close");
    const auto* link0 = exact(wall, "WebView_Layer/WebView/link0");
    const auto* link1 = exact(wall, "WebView_Layer/WebView/link1");
    const auto* link2 = exact(wall, "WebView_Layer/WebView/link2");
    // The taps below dereference all four, so a missing one has to end the test here.
    ASSERT_TRUE(close && link0 && link1 && link2);

    // The same play on, with taps found in its dump: the links, the close, the button again.
    host.server.clearRequests();
    // Takes off "123 quit", so that the second play repeats the first and then goes on.
    script.pop_back();
    // The close comes after the three links, as they can be tapped only while the wall is up. The
    // tap at 140 is the one from 120 again, and the dump follows a single step later, too soon to
    // hide a new load.
    script.insert(script.end(), {tapOn(124, *link0), tapOn(126, *link1), tapOn(128, *link2),
                                 tapOn(130, *close), "131 dump " + file("closed.json"),
                                 "140 tap 570 32", "141 dump " + file("again.json"), "142 quit"});
    ProgramRun r = run(script);
    EXPECT_TRUE(
        r.logged("[AdAppJisha] locationChangingHandler() @ 外部で開きます: "
                 "https://apps.example.com/pelmora2"));
    EXPECT_TRUE(
        r.logged("[AdAppJisha] locationChangingHandler() @ 外部で開きます: "
                 "market://details?id=com.example.oden"));
    EXPECT_TRUE(
        r.logged("[AdAppJisha] <WARNING> locationChangingHandler() @ "
                 "外部で開けないリンクです: javascript:alert(1)"));
    auto closed = dump(file("closed.json"));
    // Unlike the title's ad, the closed wall is only moved away, and so can come back with its
    // page.
    ASSERT_NE(object(closed, "/Appjisha"), nullptr) << "kept on the root";
    EXPECT_EQ(bounds(*object(closed, "/Appjisha/mc_in"))[0], -3000 + 10) << "parked";
    EXPECT_EQ(exact(closed, "WebView_Layer"), nullptr);
    auto again = dump(file("again.json"));
    EXPECT_NE(exact(again, "WebView_Layer/WebView"), nullptr) << "shown at once";
    EXPECT_FALSE((*object(again, "/Appjisha/anim_loading"))["shown"]);
    // The record was cleared between the plays, so this one request covers both openings of the
    // second play.
    EXPECT_EQ(host.server.requestsTo(FakeServer::WALL_PAGE).size(), 1u) << "loaded once";
}

}  // namespace
