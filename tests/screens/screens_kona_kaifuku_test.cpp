// The powder refill: with the stock empty the dish's refill button opens the popup; each stir
// of the bowl takes 3 s off the wait, and a stir that ends the wait fills the stock and closes.
#include "runtime/display/TextField.h"
#include "screens/KonaKaifukuPop.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/MySound.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"
#include "ui/Sutility.h"

namespace {
class ScreensKonaKaifukuTest : public MainSceneFixture {
  protected:
    // Fires the last piece of the stock and opens the refill popup from the dish's button.
    void emptyTheStockAndOpen() {
        step(6);
        sm()->tenpuraStock = 1;
        fire();
        ASSERT_EQ(sm()->tenpuraStock, 0);
        rt::DisplayObject* button = stagewalk::find(scene(), "tenpuraStockKaifukuButton/mc/dummy");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(scene()->tenpuraStockKaifukuButton->visible());
        stagewalk::tap(button);
        step();
        ASSERT_NE(pop(), nullptr);
        step(11);
        ASSERT_EQ(pop()->currentFrame(), Popup::OPEN_STOP);
    }
    KonaKaifukuPop* pop() { return scene()->popups().get<KonaKaifukuPop>(); }
    rt::Clip* bowl() { return pop()->control("bowl"); }
    std::string waitText() {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(pop(), "mc/konaIntervalText"));
        return t ? t->text() : "";
    }
    double meter() { return stagewalk::find(pop(), "mc/meterWaku/meter")->scaleX(); }
    // One stir, in a frame of its own and without a second of the game passing meanwhile.
    void stir() {
        scene()->keikaFrame = 0;
        stagewalk::tap(bowl());
        step();
    }
};
}  // namespace

TEST_F(ScreensKonaKaifukuTest, AStirTakesThreeSecondsOffTheWaitAndStirsTheBowl) {
    emptyTheStockAndOpen();
    const int wait = sm()->konaInterval;
    EXPECT_GT(wait, StatusManager::KONA_INTERVAL_MAX - 5);
    EXPECT_EQ(waitText(), "あと " + Sutility::secHenkan(wait));
    EXPECT_DOUBLE_EQ(meter(), wait / 900.0);
    shootStage("popup_kona_kaifuku");
    const int stirs = sm()->jissekiTassei[6];
    auto lastPlayed = [&](const char* id) {
        return root->soundMaster->sm->mySoundSEArr.at(id)->lastPlayTime();
    };
    const double mazeru = lastPlayed("se_mazeru"), yureru = lastPlayed("se_konaYureru");
    stir();
    EXPECT_GT(lastPlayed("se_mazeru"), mazeru) << "the stir's two sounds";
    EXPECT_GT(lastPlayed("se_konaYureru"), yureru);
    EXPECT_EQ(sm()->konaInterval, wait - 3);
    EXPECT_EQ(waitText(), "あと " + Sutility::secHenkan(wait - 3));
    EXPECT_DOUBLE_EQ(meter(), (wait - 3) / 900.0);
    for (int n : {6, 7, 8}) EXPECT_EQ(sm()->jissekiTassei[n], stirs + 1) << n;
    step();
    EXPECT_GE(bowl()->currentFrame(), 3) << "the stir plays from the popup's next step";
    // The whisk follows the bowl's frame.
    const int f = bowl()->currentFrame();
    rt::DisplayObject* whisk = stagewalk::find(bowl(), "awadateki");
    step();
    EXPECT_DOUBLE_EQ(whisk->x(), KonaKaifukuPop::AWADATEKI_X[static_cast<std::size_t>(f + 1)]);
    shootStage("popup_kona_kaifuku_stir");
}

TEST_F(ScreensKonaKaifukuTest, TenTapsDuringOneStirTakeThirtySecondsAndPlayOneStir) {
    emptyTheStockAndOpen();
    const int wait = sm()->konaInterval;
    int starts = 0;
    int last = bowl()->currentFrame();
    for (int i = 0; i < 10; ++i) {
        stir();
        const int f = bowl()->currentFrame();
        starts += f == 3 && last != 3;
        last = f;
    }
    EXPECT_EQ(sm()->konaInterval, wait - 30);
    EXPECT_EQ(starts, 1);
    // The next tap that lands while the bowl rests starts the next stir.
    for (int i = 0; i < 30 && !pop()->bowlAtRest(); ++i) step();
    ASSERT_TRUE(pop()->bowlAtRest());
    stir();
    step();
    EXPECT_EQ(bowl()->currentFrame(), 3);
}

TEST_F(ScreensKonaKaifukuTest, AStirWithTwoSecondsLeftFillsTheStockAndCloses) {
    emptyTheStockAndOpen();
    sm()->konaInterval = 2;
    stir();
    EXPECT_EQ(sm()->konaInterval, 0);
    EXPECT_EQ(sm()->tenpuraStock, sm()->getTenpuraStockMax());
    EXPECT_GE(pop()->currentFrame(), Popup::CLOSE_FROM);
    EXPECT_EQ(sm()->jissekiTassei[6], 1) << "the closing stir counts too";
}

TEST_F(ScreensKonaKaifukuTest, TheWaitMovesOnceASecondWithoutATapAndRunsOnAfterClose) {
    emptyTheStockAndOpen();
    const int wait = sm()->konaInterval;
    scene()->keikaFrame = 0;
    step(root->fps);
    EXPECT_EQ(sm()->konaInterval, wait - 1);
    EXPECT_EQ(waitText(), "あと " + Sutility::secHenkan(wait - 1));
    stagewalk::tap(pop()->control("closeButton"));
    for (int i = 0; i < 30 && pop(); ++i) step();
    EXPECT_EQ(pop(), nullptr);
    scene()->keikaFrame = 0;
    step(root->fps);
    EXPECT_EQ(sm()->konaInterval, wait - 2);
}
