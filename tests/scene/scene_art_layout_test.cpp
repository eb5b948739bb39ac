/*
 * Checks the built MainScene layout against fixed names and numbers: stacking order, coordinates,
 * bounds at the stage edges and the frames on which clips come to rest. The fixture builds a fresh
 * scene for each test and puts it on the stage, and its helpers find children by name or by dotted
 * path. The clip tests jump a child to a frame, advance the runtime with frame() and read where
 * the playhead ended up. The screenshot tests fill the scene, or stop the title clip on a chosen
 * frame, and record the result with shoot().
 */
#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/TextField.h"
#include "support/ArtFixture.h"

namespace {
// Resolves a dotted path one name at a time: "dish.nextTenpura0" asks the root for dish, then dish
// for nextTenpura0. A missing name, or a step into something that is not a container, gives null
// and ends the loop, so a caller gets null and not the last object that was found.
rt::DisplayObject* walk(rt::DisplayObject* o, const std::string& path) {
    size_t start = 0;
    while (o) {
        size_t dot = path.find('.', start);
        auto* c = dynamic_cast<rt::Container*>(o);
        o = c ? c->getChildByName(path.substr(start, dot - start)) : nullptr;
        // On the last name the substr length is huge and is cut at the end of the string. Without
        // this break, start would become npos + 1, which wraps to 0, and the walk would begin the
        // path again.
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return o;
}

// Front to back.
const std::vector<std::string> kMarkers = {
    "layerEnsyutsuDummy",           "layerPopDummy",           "layerNoticeDummy",
    "layerMiniGameDummy",           "layerBoostEnsyutsuDummy", "layerExpMCsDummy",
    "layerTenpuraLevelHyoujiDummy", "layerMissionUeDummy",     "layerTenpuraDummy",
    "layerMissionShitaDummy"};

class SceneArtLayoutTest : public ArtFixture {
  protected:
    void SetUp() override {
        ArtFixture::SetUp();
        scene = rt::Library::get().createAs<rt::Clip>("MainScene");
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // scene without checking it again.
        ASSERT_NE(scene, nullptr);
        rt::Runtime::get().stage().addChild(scene);
    }
    // Position in the scene's child list, where a higher index is drawn further in front. A
    // missing child records a failure and returns -1, so the comparison in the caller still runs
    // without touching a null pointer.
    int depth(const std::string& name) {
        rt::DisplayObject* o = scene->getChildByName(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? scene->getChildIndex(o) : -1;
    }
    // Stage position of the object's own origin, not of its picture's corner. A path that leads
    // nowhere records a failure and yields a default point.
    rt::Point stageOf(const std::string& path) {
        rt::DisplayObject* o = walk(scene.get(), path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->localToGlobal({0, 0}) : rt::Point{};
    }
    std::shared_ptr<rt::Clip> scene;
};
}  // namespace

TEST_F(SceneArtLayoutTest, MarkersKeepTheirOrderAndTheHudLiesBehindThePopups) {
    // Comparing neighbours is enough to prove the whole order: the ten markers give nine pairs,
    // and greater-than carries along the chain.
    for (size_t i = 0; i + 1 < kMarkers.size(); ++i)
        EXPECT_GT(depth(kMarkers[i]), depth(kMarkers[i + 1])) << kMarkers[i];
    // The markers are placeholders that give a depth to insert at, so they must not be seen
    // themselves.
    for (const std::string& m : kMarkers) EXPECT_FALSE(scene->getChildByName(m)->visible()) << m;
    for (const char* hud :
         {"header", "missionKanban", "reshipiButton", "zukanButton", "kisekaeButton", "itemButton",
          "levelHyoujiButton", "tenpuraStockKaifukuButton", "zadizozir", "gacha", "dish"})
        EXPECT_LT(depth(hud), depth("layerPopDummy")) << hud;
    // The held copy shows in front of the boards, the boosts and the mini game it is dragged on.
    EXPECT_GT(depth("tenpuraTemp"), depth("layerMiniGameDummy"));
    // While the marker order above holds, the mini game marker is in front of these two, so both
    // follow from the previous check. They still name the layer concerned if that order changes.
    EXPECT_GT(depth("tenpuraTemp"), depth("layerBoostEnsyutsuDummy"));
    EXPECT_GT(depth("tenpuraTemp"), depth("layerMissionUeDummy"));
    EXPECT_FALSE(scene->getChildByName("tenpuraTemp")->visible());
    EXPECT_FALSE(scene->getChildByName("autoMergePlace")->visible());
}

TEST_F(SceneArtLayoutTest, PotAndRingStandWhereTheGeometryNeedsThem) {
    rt::Point pot = stageOf("nabe");
    EXPECT_DOUBLE_EQ(pot.x, 320);
    EXPECT_DOUBLE_EQ(pot.y, 554);
    // The pot's picture holds the whole put ring (outer radius 250) with a piece's half width.
    rt::Rect r = scene->getChildByName("nabe")->getBounds(scene.get());
    // With the pot centred on x = 320, the picture must start at 40 or less and end at 600 or
    // more.
    EXPECT_LE(r.x, 320 - 250 - 30);
    EXPECT_GE(r.right(), 320 + 250 + 30);
    // The five ring pieces stand on circle points 0, 6, 12, 18 and 24 of the dish's circle.
    auto* dish = scene->child<rt::Clip>("dish");
    const double pi = std::acos(-1.0);
    // Neighbouring points are 12 degrees apart, so six points are 72 degrees. Piece 0 belongs at
    // (0, -45) and piece 1 at about (47.55, -10.45), measured from the dish's origin; the circle's
    // centre is 5 below that origin. The 0.01 tolerance admits coordinates rounded to two
    // decimals.
    for (int k = 0; k < 5; ++k) {
        auto* t = dish->getChildByName("nextTenpura" + std::to_string(k));
        ASSERT_NE(t, nullptr);
        double a = 12.0 * 6 * k * pi / 180;
        EXPECT_NEAR(t->x(), 50 * std::sin(a), 0.01) << k;
        EXPECT_NEAR(t->y(), 5 - 50 * std::cos(a), 0.01) << k;
    }
    // The dish's tap area covers the ring.
    rt::Point top = stageOf("dish.nextTenpura0");
    // Piece 0 is the highest on the ring, and its origin, converted to stage coordinates, is the
    // point being probed.
    EXPECT_TRUE(walk(scene.get(), "dish.dummy")->hitTestPoint(top.x, top.y));
    // Frame 2 is the empty-stock look that the screenshot test switches to.
    EXPECT_EQ(dish->totalFrames(), 2);
}

TEST_F(SceneArtLayoutTest, HeaderAndFooterSitAtTheStageEdges) {
    auto* header = scene->getChildByName("header");
    auto* footer = scene->getChildByName("footer");
    EXPECT_DOUBLE_EQ(header->y(), 0);
    rt::Rect h = header->getBounds(scene.get());
    EXPECT_LE(h.y, 0);
    // Moved down by up to 75 on a tall display, the footer still reaches the display's foot.
    rt::Rect f = footer->getBounds(scene.get());
    EXPECT_GE(f.bottom(), 1120 + 75);
    // The footer's art begins exactly at its origin, so its y can be read as the top edge of the
    // band in the next check.
    EXPECT_DOUBLE_EQ(f.y, footer->y());
    EXPECT_LE(footer->y(), 1020);
    // Every touchable HUD control stands above the footer band and inside the stage.
    for (const char* area :
         {"header.menuButton.dummy", "header.jishaWallButton.dummy", "dish.dummy",
          "levelHyoujiButton.dummy", "reshipiButton.mc.dummy", "zukanButton.mc.dummy",
          "kisekaeButton.dummy", "itemButton.mc.dummy", "missionKanban.dummy"}) {
        rt::Rect b = walk(scene.get(), area)->getBounds(scene.get());
        EXPECT_GE(b.x, 0) << area;
        EXPECT_LE(b.right(), 640) << area;
        // The extra half unit tolerates bounds that end on a fraction just past 1020.
        EXPECT_LE(b.bottom(), 1020.5) << area;
    }
}

TEST_F(SceneArtLayoutTest, FullPotSignComesInStopsAndGoesBackToRest) {
    auto* sign = scene->child<rt::Clip>("gomiKanban");
    frame(2);
    EXPECT_EQ(sign->currentFrame(), 1);
    // From 3 to 17 takes 14 frames. Running 20 shows that the clip really stops there and is not
    // merely passing through.
    sign->gotoAndPlay(3);
    frame(20);
    EXPECT_EQ(sign->currentFrame(), 17) << "in, then held";
    sign->gotoAndPlay(18);
    // The clip's full length is more than what remains after 18, so the surplus frames would carry
    // it past frame 1 if it did not stop there.
    frame(sign->totalFrames());
    EXPECT_EQ(sign->currentFrame(), 1) << "out, then back where the next full pot can play it in";
    EXPECT_FALSE(sign->isPlaying());
}

TEST_F(SceneArtLayoutTest, ComboBubbleRestsHiddenAndEachSizeStopsHidden) {
    auto* combo = scene->child<rt::Clip>("comboFukidashi");
    frame(2);
    EXPECT_EQ(combo->currentFrame(), 2);
    EXPECT_FALSE(combo->visible());
    // The first element fixes the list's type as a pair of ints, and the plain braces after it
    // convert to that type. Each pair is the start and the end frame of one bubble size.
    for (auto [from, end] : {std::pair{3, 21}, {22, 41}, {42, 61}}) {
        // Every run ends with the clip hiding itself, so it has to be shown again before the next
        // size plays.
        combo->setVisible(true);
        combo->gotoAndPlay(from);
        frame(5);
        EXPECT_TRUE(combo->visible());
        // Together with the five frames before, this makes 45, well over the 19 steps of the
        // longest run (22 to 41), so the clip has had time to overrun its end frame if nothing
        // stops it.
        frame(40);
        EXPECT_EQ(combo->currentFrame(), end);
        EXPECT_FALSE(combo->visible()) << end;
    }
    for (const char* t : {"mc1.comboText", "mc2.comboText", "comboBonus.comboBonusPriceText"})
        EXPECT_NE(dynamic_cast<rt::TextField*>(walk(combo, t)), nullptr) << t;
}

TEST_F(SceneArtLayoutTest, ClipsPlayedByOtherClipsPassTheirCues) {
    // The boost clips wait for frame 16 and the last frame of these two.
    for (const char* name : {"tenpuraStockMeter", "reshipiButton"}) {
        auto* c = scene->child<rt::Clip>(name);
        frame(2);
        EXPECT_EQ(c->currentFrame(), 1) << name;
        c->gotoAndPlay(2);
        // One frame moves the playhead by one, so 14 frames from 2 land exactly on 16. A stop
        // anywhere in between would fail here.
        frame(14);
        EXPECT_EQ(c->currentFrame(), 16) << name;
        frame(c->totalFrames());
        EXPECT_EQ(c->currentFrame(), c->totalFrames()) << name;
    }
    // The item-use clips send these two away from 3 and back from 10.
    for (const char* name : {"zukanButton", "itemButton"}) {
        auto* c = scene->child<rt::Clip>(name);
        c->gotoAndPlay(3);
        // Frame 9 is six steps from 3; the other six frames show that the clip holds there and
        // does not run into the return part that starts at 10.
        frame(12);
        EXPECT_EQ(c->currentFrame(), 9) << name;
        c->gotoAndPlay(10);
        frame(12);
        EXPECT_EQ(c->currentFrame(), c->totalFrames()) << name;
        // The touch area must still exist on the last frame, or the button would be dead after its
        // return.
        EXPECT_NE(walk(c, "mc.dummy"), nullptr);
    }
    auto* nabe = scene->child<rt::Clip>("nabe");
    frame(1);
    EXPECT_EQ(nabe->currentFrame(), 2) << "normal look";
    nabe->gotoAndPlay(3);
    // Falling back to the normal look on frame 2 within these 40 frames would fail the check
    // below.
    frame(40);
    EXPECT_GE(nabe->currentFrame(), 3) << "the oil look runs on";
}

TEST_F(SceneArtLayoutTest, ScreenshotsOfTheLayout) {
    // The empty scene as the layout draws it, then with a full-looking pot, the HUD texts set
    // and the bubbles shown.
    shoot("main_layout");
    auto* dish = scene->child<rt::Clip>("dish");
    rt::Library& lib = rt::Library::get();
    for (int k = 0; k < 5; ++k) {
        auto* t = dish->child<Tenpura>("nextTenpura" + std::to_string(k));
        t->changeBitmapData(lib.bitmap("tenpura" + std::to_string(k + 1) + "a"),
                            lib.bitmap("tenpura" + std::to_string(k + 1) + "b"));
    }
    auto* marker = scene->getChildByName("layerTenpuraDummy");
    auto* labels = scene->getChildByName("layerTenpuraLevelHyoujiDummy");
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 25; ++i) {
        // 7 and 12 share no factor, so the levels run 1, 8, 3, 10 and so on through all twelve
        // before repeating. The 25 pieces thus show every level at least twice.
        int level = 1 + (i * 7) % 12;
        auto t = rt::make<Tenpura>();
        t->level = level;
        // Even pieces stand at radius 230 and odd ones at 170, which staggers them so that 25 fit
        // around the pot's centre at (320, 554).
        double a = i * 2 * pi / 25, r = i % 2 ? 170 : 230;
        t->setXY(320 + r * std::cos(a), 554 + r * std::sin(a));
        t->changeBitmapData(lib.bitmap("tenpura" + std::to_string(level) + "a"),
                            lib.bitmap("tenpura" + std::to_string(level) + "b"));
        t->tenpuraA->setVisible(false);
        t->tenpuraB->setVisible(true);
        t->setScaleX(0.9);
        t->setScaleY(0.9);
        // Inserting at the marker's index pushes the marker up by one, so the piece lands directly
        // behind it. The index is read anew each time because it has just moved.
        scene->addChildAt(t, scene->getChildIndex(marker));
        auto label = rt::make<LevelHyouji>();
        label->levelText->setText(std::to_string(level));
        label->setXY(t->x(), t->y() + 30);
        // A new label starts hidden.
        label->setVisible(true);
        if (level >= 11) label->gotoAndStop(2);
        // The label marker lies in front of the piece marker, so the numbers are drawn over every
        // piece, including those added later in the loop.
        scene->addChildAt(label, scene->getChildIndex(labels));
    }
    for (int i = 0; i < 2; ++i) {
        auto* place = scene->child<Tenpura>("tenpuraMergePlace" + std::to_string(i));
        place->changeBitmapData(lib.bitmap("tenpura9a"), lib.bitmap("tenpura9b"));
        place->tenpuraA->setVisible(false);
        place->tenpuraB->setVisible(true);
    }
    // ASSERT_NE needs a function returning void, and a failure leaves only this lambda: the test
    // goes on with the remaining texts.
    auto text = [&](const std::string& path, const std::string& html) {
        auto* tf = dynamic_cast<rt::TextField*>(walk(scene.get(), path));
        ASSERT_NE(tf, nullptr) << path;
        tf->setHtmlText(html);
    };
    text("header.moneyWaku.moneyText",
         "123.<font size=\"24\">45</font><font color=\"#EF5C38\">万</font>");
    text("header.moneyWaku.specText", "4.50<font color=\"#EF5C38\">万</font>/秒");
    text("header.rankGauge.rankText", "12");
    walk(scene.get(), "header.rankGauge.gauge")->setScaleY(0.6);
    text("nabeCapacityFukidashi.mc.currentCapacityText", "25");
    text("tenpuraStockMeter.mc.tenpuraStockText", "18");
    walk(scene.get(), "tenpuraStockMeter.mc.meter")->setScaleY(0.5);
    text("missionKanban.missionText", "皿の絵と同じ\n天ぷらを乗せよう");
    text("missionKanban.missionSetText", "あと<font color=\"#FF7B38\">2</font>セット");
    text("reshipiButton.mc.reshipiTenpuraMinLevelText", "Lv7");
    text("reshipiButton.mc.reshipiTenpuraMaxLevelText", "Lv12");
    for (const char* p :
         {"reshipiButton.mc.reshipiTenpuraMin", "reshipiButton.mc.reshipiTenpuraMax",
          "reshipiButton.mc.nextTenpuraFukidashi.mc.nextTenpura"}) {
        auto* t = dynamic_cast<Tenpura*>(walk(scene.get(), p));
        ASSERT_NE(t, nullptr) << p;
        // The last letter of the path picks the picture: Min ends in n and gets level 7, while Max
        // and nextTenpura get level 12, in line with the Lv7 and Lv12 texts.
        t->changeBitmapData(lib.bitmap(std::string(p).back() == 'n' ? "tenpura7a" : "tenpura12a"));
    }
    text("reshipiButton.mc.nextTenpuraFukidashi.mc.nextTenpuraPriceText",
         "1.20<font color=\"#EF5C38\">億</font>");
    walk(scene.get(), "zukanButton.mc.notice")->setVisible(true);
    auto* combo = scene->child<rt::Clip>("comboFukidashi");
    text("comboFukidashi.mc1.comboText", "5");
    text("comboFukidashi.mc2.comboText", "5");
    text("comboFukidashi.comboBonus.comboBonusPriceText",
         "+ 12.50<font color=\"#EF5C38\">万</font>");
    combo->setVisible(true);
    combo->gotoAndPlay(22);
    scene->child<rt::Clip>("gomiKanban")->gotoAndPlay(3);
    // Ten frames on from 22 is still short of 41, where the bubble hides itself.
    frame(10);
    shoot("layout_full_pot");
    // The empty-stock look: dish frame 2, its countdown and the refill button.
    dish->gotoAndStop(2);
    // Looked up after the jump to frame 2, the frame whose look it belongs to.
    dish->getChildByName("konaIntervalMC")->setVisible(true);
    for (int k = 0; k < 5; ++k)
        dish->getChildByName("nextTenpura" + std::to_string(k))->setVisible(false);
    scene->getChildByName("tenpuraStockKaifukuButton")->setVisible(true);
    scene->child<rt::Clip>("tenpuraStockKaifukuButton")->gotoAndPlay(2);
    frame(1);
    shoot("main_empty_stock");
}

using SceneArtTitleTest = ArtFixture;

// Uses the plain fixture, so no MainScene stands on the stage behind the title.
TEST_F(SceneArtTitleTest, ScreenshotOfTheTitle) {
    auto title = rt::Library::get().createAs<rt::Clip>("TitleScene");
    ASSERT_NE(title, nullptr);
    rt::Runtime::get().stage().addChild(title);
    auto* mc = title->child<rt::Clip>("titleMC");
    ASSERT_NE(mc, nullptr);
    mc->gotoAndStop(105);
    frame(1);
    shoot("title");
}
