// The platform services through the real `pelmora`, headless from a storage folder with the
// fake of the maker's servers as its app API and push hosts: on the desktop the opt-in
// completes in its constructor and again with the dummy identifier, which starts the ads (the
// banner in the screenshot); on the phone profiles, which carry none of the phone's services,
// the game takes their missing paths, asks the attribution switch, counts the iOS conversion
// value up to 63 and sends no push registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "runtime/display/BitmapData.h"
#include "support/FakeAdHost.h"
#include "support/ProgramFixture.h"

namespace {

const std::string kCompletion = "[MainShori] initAfterOptIn() @ オプトイン完了後の初期化処理";

class ServicesProgramTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        setenv("PELMORA_PUSH_HOST", host.server.host().c_str(), 1);
        host.noTitleAd();
    }
    void TearDown() override {
        unsetenv("PELMORA_PUSH_HOST");
        ProgramFixture::TearDown();
    }
    static size_t at(const ProgramRun& run, const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    }
    static size_t count(const ProgramRun& run, const std::string& line) {
        return std::count(run.lines.begin(), run.lines.end(), line);
    }
    std::string file(const std::string& name) const { return folder + "/" + name; }
    void keep(const std::string& name) {
        if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
            std::filesystem::copy_file(file(name), std::string(dir) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    FakeAdHost host;
};

TEST_F(ServicesProgramTest, OnTheDesktopTheOptInCompletesAtStartAndAgainWithTheDummyIdentifier) {
    // A game past the opening, which would keep the banner away.
    pastTutorials();
    host.server.clearRequests();
    std::vector<std::string> script = launches(0);
    script.push_back("240 screenshot " + file("services_desktop_banner.png"));
    script.push_back("240 dump " + file("main.json"));
    script.push_back("241 quit");
    ProgramRun run = play(script);
    ASSERT_EQ(run.exitCode, 0);
    keep("services_desktop_banner.png");

    // First inside the constructor, before any scene: no identifier yet, so no ads.
    const size_t first = at(run, kCompletion);
    const size_t title = at(run, "[Main] appStartCallback() @ アプリ起動。");
    ASSERT_LT(first, run.lines.size());
    EXPECT_LT(first, title);
    EXPECT_EQ(run.lines[first - 1], "[MyOptIn] callNextOptIn() @ オプトイン完了");
    EXPECT_EQ(run.lines[first + 5],
              "[AppLovinMax] initSDK() @ スキップ: IDFA を取得できていない。");
    // A second later, during the title, the dummy identifier completes it again.
    const size_t idfa = at(run, "[MyIDFA] getIDFA() @ IDFA: dummy-idfa");
    ASSERT_LT(idfa, run.lines.size());
    EXPECT_GT(idfa, title);
    EXPECT_LT(idfa, at(run, "[Main] 前のシーン: TitleScene")) << "before the title was left";
    EXPECT_EQ(count(run, kCompletion), 2u);
    EXPECT_EQ(run.lines[idfa + 1], "[MyOptIn] callNextOptIn() @ オプトイン完了");
    const size_t sdk =
        at(run,
           "[AppLovinMax] initSDK() @ SDK 初期化開始 IS: is_and_182, RV: rv_and_182, "
           "BN: ban_and_182, MR: rec_and_182");
    ASSERT_LT(sdk, run.lines.size()) << "the identifier, the ids and the stub's consent";
    EXPECT_GT(sdk, idfa);

    // The banner of the stub stands at the bottom of the main scene.
    nlohmann::json main = dump(file("main.json"));
    const nlohmann::json* banner = object(main, "Max_AdLayer/Max_320x50/innerBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE((*banner)["shown"]);
    rt::BitmapDataPtr shot = rt::BitmapData::loadPng(file("services_desktop_banner.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixel32(110, 1080), 0xFFDDDDDDu) << "the banner's face";

    // The desktop asks the attribution switch as "other" and sends no push registration.
    const auto stat = host.server.requestsTo(FakeServer::TENJIN_STAT);
    ASSERT_EQ(stat.size(), 1u);
    EXPECT_EQ(stat[0].get("os"), "other");
    EXPECT_TRUE(host.server.requestsTo(FakeServer::PUSH_TOKEN).empty());
    EXPECT_TRUE(host.server.requestsTo(FakeServer::APN_REGIST).empty());
    EXPECT_TRUE(run.linesStartingWith("[MyUMP] <").empty());
    EXPECT_TRUE(run.linesStartingWith("[unknown] <ERROR>").empty());
    Rows rows = rowsOf(live());
    EXPECT_EQ(rows.count("System.FCMToken"), 0u);
    EXPECT_EQ(rows.count("conversionValue"), 0u) << "counted on iOS only";
}

TEST_F(ServicesProgramTest, OnIosWithoutThePhonesServicesTheOptInCompletesWhenTheTitleIsLeft) {
    std::vector<std::string> script = launches(0);
    script.push_back("200 quit");
    ProgramRun run = play(script, "s", {"--platform", "ios"});
    ASSERT_EQ(run.exitCode, 0);
    // No consent extension: the refresh is never answered, so the chain is built by the call.
    const size_t call = at(run, "[MyOptIn] call() @ オプトインフロー開始");
    ASSERT_LT(call, run.lines.size());
    EXPECT_GT(call, at(run, "[Main] 前のシーン: TitleScene"));
    EXPECT_LT(call, at(run, kCompletion));
    EXPECT_EQ(count(run, kCompletion), 2u) << "at the build, and when the fetch failed";
    EXPECT_TRUE(
        run.logged("[MyIDFA] <ERROR> getIDFA() @ IDFA の取得に失敗: the tracking service "
                   "is not available"));
    EXPECT_FALSE(run.logged("[AppLovinMax] onSdkInitialized() @ SDK 初期化完了"))
        << "no identifier, no ads";
    EXPECT_TRUE(
        run.logged("[MyPushNotifications] initialize() @ この端末はサポートされていません。"));
    const auto stat = host.server.requestsTo(FakeServer::TENJIN_STAT);
    ASSERT_EQ(stat.size(), 1u);
    EXPECT_EQ(stat[0].get("os"), "ios");
    EXPECT_TRUE(host.server.requestsTo(FakeServer::APN_REGIST).empty());
    EXPECT_EQ(rowsOf(live())["conversionValue"], "1") << "launch 0 asked for value 0";
}

TEST_F(ServicesProgramTest, TheIosConversionCounterStopsAt63) {
    std::vector<std::string> script{"40 quit"};
    ASSERT_EQ(play(script, "s", {"--platform", "ios"}).exitCode, 0);
    seed(live(), "conversionValue", "62");
    std::vector<std::string> values;
    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_EQ(play(script, "s", {"--platform", "ios"}).exitCode, 0);
        values.push_back(rowsOf(live())["conversionValue"]);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"63", "63"}));
    // Android keeps no counter.
    ASSERT_EQ(play(script, "a", {"--platform", "android"}).exitCode, 0);
    EXPECT_EQ(rowsOf(live("a")).count("conversionValue"), 0u);
    EXPECT_EQ(host.server.requestsTo(FakeServer::TENJIN_STAT).back().get("os"), "android");
}

}  // namespace
