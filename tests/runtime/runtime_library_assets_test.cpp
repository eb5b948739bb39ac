#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "runtime/platform/Paths.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {
// Every symbol the game code names, with the children and frame counts it relies on.
struct Need {
    const char* symbol;
    int frames;                         // 0: any
    std::vector<const char*> children;  // reachable at frame 1 ("a.b" walks down)
};

const std::vector<Need>& needs() {
    static const std::vector<Need> v = {
        {"Loading", 18, {"_in"}},
        {"LoadingIn", 2, {}},
        {"TitleScene",
         0,
         {"titleMC", "titleMC.startButton", "titleMC.startButton.dummy",
          "titleMC.privacyPolicyButton", "titleMC.friendButton", "titleMC.shareButton",
          "layerPopDummy"}},
        {"TitleMC", 105, {}},
        {"MainScene",
         0,
         {"header.moneyWaku.moneyText",
          "header.moneyWaku.specText",
          "header.moneyWaku.oilx10",
          "header.rankGauge.rankText",
          "header.rankGauge.gauge",
          "header.jishaWallButton.dummy",
          "header.menuButton.dummy",
          "footer",
          "nabe",
          "dish.dummy",
          "dish.nextTenpura0",
          "dish.nextTenpura1",
          "dish.nextTenpura2",
          "dish.nextTenpura3",
          "dish.nextTenpura4",
          "dish.konaIntervalMC.konaIntervalText",
          "dish.tenpuraStockBowl",
          "nabeCapacityFukidashi.mc.currentCapacityText",
          "nabeCapacityFukidashi.mc.maxCapacityText",
          "tenpuraStockMeter.mc.boostMC",
          "tenpuraStockMeter.mc.tenpuraStockText",
          "tenpuraStockMeter.mc.meter",
          "tenpuraStockMeter.mc.boostKonaTimeMC.meter",
          "gomiKanban",
          "levelHyoujiButton.dummy",
          "reshipiButton.mc.dummy",
          "reshipiButton.mc.nextTenpuraFukidashi.mc.nextTenpura",
          "reshipiButton.mc.nextTenpuraFukidashi.mc.nextTenpuraNameText",
          "reshipiButton.mc.nextTenpuraFukidashi.mc.nextTenpuraPriceText",
          "reshipiButton.mc.nextTenpuraFukidashi.mc.notice",
          "reshipiButton.mc.nextTenpuraFukidashi.mc.dummy",
          "reshipiButton.mc.boostTicketTimeMC.meter",
          "reshipiButton.mc.reshipiWaku",
          "reshipiButton.mc.boostMC",
          "reshipiButton.mc.reshipiTenpuraMin",
          "reshipiButton.mc.reshipiTenpuraMax",
          "reshipiButton.mc.reshipiTenpuraMinLevelText",
          "reshipiButton.mc.reshipiTenpuraMaxLevelText",
          "tenpuraStockKaifukuButton.mc.dummy",
          "missionKanban.tenpura.mc.tenpura0",
          "missionKanban.tenpura.mc.tenpura3",
          "missionKanban.tenpura.mc.comboText",
          "missionKanban.missionText",
          "missionKanban.missionSetText",
          "missionKanban.zadizozir",
          "missionKanban.dummy",
          "zukanButton.mc.dummy",
          "zukanButton.mc.notice",
          "kisekaeButton.dummy",
          "kisekaeButton.notice",
          "itemButton.mc.dummy",
          "itemButton.mc.miniGameTicketButton.dummy",
          "itemButton.mc.itemNumMC.itemNumText",
          "tenpuraTemp",
          "autoMergePlace",
          "tenpuraMergePlace0",
          "tenpuraMergePlace1",
          "tenpuraMergePlace2",
          "tenpuraMergePlace3",
          "tenpuraMergePlaceLevelHyouji0",
          "tenpuraMergePlaceLevelHyouji1",
          "tenpuraMergePlaceLevelHyouji2",
          "tenpuraMergePlaceLevelHyouji3",
          "comboFukidashi.mc1.comboText",
          "zadizozir.mc",
          "zadizozir.dummy",
          "gacha.dummy",
          "gacha.mc",
          "layerEnsyutsuDummy",
          "layerPopDummy",
          "layerNoticeDummy",
          "layerMiniGameDummy",
          "layerBoostEnsyutsuDummy",
          "layerExpMCsDummy",
          "layerTenpuraLevelHyoujiDummy",
          "layerMissionUeDummy",
          "layerTenpuraDummy",
          "layerMissionShitaDummy"}},
        {"MainNabe", 20, {}},
        {"MainDish", 2, {}},
        {"MainGomiKanban", 30, {}},
        {"MainNabeCapacityFukidashi", 0, {"mc"}},
        {"MainTenpuraStockMeter", 0, {"mc"}},
        {"MainTenpuraStockMeterMC", 2, {}},
        {"MainReshipiButton", 0, {"mc"}},
        {"MainReshipiWaku", 2, {}},
        {"MainNextTenpuraFukidashi", 0, {"mc"}},
        {"MainNextTenpuraFukidashiMC", 2, {}},
        {"MainKonaKaifukuButton", 0, {"mc"}},
        {"MainKonaKaifukuButtonMC", 2, {}},
        {"MainLevelHyoujiButton", 2, {}},
        {"MainZukanButton", 16, {}},
        {"MainItemButton", 16, {}},
        {"MainMissionKanbanTenpura", 6, {}},
        {"Tenpura",
         0,
         {"tenpuraA", "tenpuraB", "awa1", "awa2", "awa3", "kona", "gokou", "mergeMaeGokou",
          "newTenpuraGokou", "star", "abura", "bukubuku1", "bukubuku2", "bukubuku3", "dummy"}},
        {"LevelHyouji", 2, {"levelText"}},
        {"ExpMC", 0, {}},
        {"DummyMC", 0, {}},
        {"ComboFukidashi",
         61,
         {"mc1.comboText", "mc2.comboText", "comboBonus.comboBonusPriceText"}},
        {"Zadizozir",
         0,
         {"mc.kisekaeItem1", "mc.kisekaeItem2", "mc.kisekaeItem3", "mc.rightHand", "mc.leftHand",
          "mc.oil", "mc.oilNakami", "mc.tenpuraA.tenpura", "mc.tenpuraAMask", "mc.tenpuraB",
          "cancelButton.dummy", "fukidashiButton.dummy", "watasenaiMC", "meterWaku.meter",
          "dummy"}},
        {"ZadizozirBody", 452, {}},
        {"Gacha",
         0,
         {"dummy", "mc.sw.ball", "mc.gachaMain", "mc.lane1", "mc.lane2", "mc.lane3",
          "mc.keihin.gokou", "mc.keihin.keihin1.mc", "mc.keihin.keihin2.mc", "mc.keihin.keihin3",
          "mc.meterWaku.meter", "mc.junbi", "mc.nabeFull.nabeFullText", "mc.tapMC"}},
        {"LogScene", 0, {"mc", "mc.closeButton", "mc.container"}},
    };
    return v;
}

DisplayObject* walk(DisplayObject* o, const std::string& path) {
    size_t start = 0;
    while (o && start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto* c = dynamic_cast<Container*>(o);
        o = c ? c->getChildByName(part) : nullptr;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return o;
}
}  // namespace

using RuntimeLibraryAssetsTest = RuntimeFixture;

TEST_F(RuntimeLibraryAssetsTest, ShippedLibraryHoldsEverySymbolTheCodeNames) {
    std::string err;
    ASSERT_TRUE(Library::get().loadDir(Paths::assetDir() + "/library", &err)) << err;
    for (const Need& n : needs()) {
        SCOPED_TRACE(n.symbol);
        ASSERT_TRUE(Library::get().has(n.symbol));
        auto o = std::dynamic_pointer_cast<Clip>(Library::get().create(n.symbol));
        ASSERT_NE(o, nullptr);
        if (n.frames) {
            EXPECT_EQ(o->totalFrames(), n.frames);
        }
        for (const char* c : n.children) EXPECT_NE(walk(o.get(), c), nullptr) << c;
    }
}

TEST_F(RuntimeLibraryAssetsTest, CurtainKeepsItsFrameProtocol) {
    std::string err;
    ASSERT_TRUE(Library::get().loadDir(Paths::assetDir() + "/library", &err)) << err;
    auto curtain = std::static_pointer_cast<Clip>(Library::get().create("Loading"));
    EXPECT_FALSE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), -3000);
    Runtime::get().stage().addChild(curtain);
    curtain->gotoAndPlay(2);
    EXPECT_TRUE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), 320);
    frame(8);
    EXPECT_EQ(curtain->currentFrame(), 10);
    Rect cover = curtain->getBounds(&Runtime::get().stage());
    EXPECT_LE(cover.x, 0);
    EXPECT_LE(cover.y, 0);
    EXPECT_GE(cover.right(), 640);
    EXPECT_GE(cover.bottom(), 1120);
    frame(8);
    EXPECT_EQ(curtain->currentFrame(), 18);
    EXPECT_EQ(curtain->parent(), nullptr) << "frame 18 takes it off its parent";
    frame(2);
    EXPECT_EQ(curtain->currentFrame(), 18) << "and stops there";
}
