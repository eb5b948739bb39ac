// The share popup opened in the game: the message, picture and text of each picture type,
// the snapshot, and the rectangle ad of a sequence paused while the popup covers it.
#include "clips/CompleteEnsyutsu.h"
#include "clips/JissekiMC.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "runtime/display/TextField.h"
#include "screens/SharePop.h"
#include "state/BitmapDataMaster.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "util/Str.h"

namespace {
class ScreensShareTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        setenv("PELMORA_API_HOST", "api.pelmora.test", 1);
        MainSceneFixture::SetUp();
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        unsetenv("PELMORA_API_HOST");
    }
    SharePop* open(int type, int no, bool fromSequence = false) {
        scene()->openSharePop(type, no, fromSequence);
        step(11);
        return scene()->popups().get<SharePop>();
    }
    void closeShare() {
        stagewalk::tap(scene()->popups().get<SharePop>()->control("closeButton"));
        for (int i = 0; i < 14 && scene()->popups().get<SharePop>(); ++i) step();
        ASSERT_FALSE(scene()->popups().has<SharePop>());
    }
    std::string tenpuraName(int level) { return root->pro->tables->getTenpuraData(level, 1); }
    rt::DisplayObject* rectan600(StagedClip* seq) { return stagewalk::find(seq, "mc/rectan600"); }
    // A new-tempura card standing open, its rectangle ad shown.
    NewTenpuraEnsyutsu* openCard(int level) {
        scene()->openStaged(scene()->newTenpuraEnsyutsu, scene()->layerEnsyutsuDummy, level);
        step(20);
        return scene()->newTenpuraEnsyutsu.get();
    }
};
}  // namespace

TEST_F(ScreensShareTest, EachPictureTypeHasItsMessagePictureAndText) {
    sm()->vadAdeTicketHassyaScore = 12;
    sm()->vadAdeTicketMergeScore = 30;
    const std::string gap = "\u3000";
    struct Case {
        int type, no;
        std::string message;
        bool piece, badge;
    };
    const std::vector<Case> cases = {
        {1, 0, "現在プレイ中！", false, false},
        {2, 0, "現在プレイ中！", false, false},
        {3, 5, "天ぷらコレクション" + gap + "No.5「" + tenpuraName(5) + "」", true, false},
        {4, 42, "具材仕入れ" + gap + "No.42「" + tenpuraName(42) + "」", true, false},
        {5, 7, "NEW天ぷらきた↑" + gap + "No.7「" + tenpuraName(7) + "」", true, false},
        {6, 0, "天上フーズでバイト" + gap + "スコア0pt", false, false},
        {7, 3, "レコード" + gap + "No.3「" + root->pro->tables->getJissekiData(3, 1) + "」", false,
         true},
        {8, 0, "アゲアゲチケットスコア発表\nスコア：42（12発射・30くっつけ）", false, false},
        {9, 0,
         "コンプリートおめでとう！すべてのアゲボールを\n見つけて、伝説のアゲリストになったヨ！",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SharePop* pop = open(c.type, c.no);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->owner(), scene());
        EXPECT_LT(scene()->getChildIndex(pop), scene()->getChildIndex(scene()->layerPopDummy));
        // Four lines; the field gives every break back as a CR.
        const std::string want =
            SharePop::shareText("ぺるもら↑", "https://api.pelmora.test/kv-pelmora", c.message);
        EXPECT_EQ(pop->text("shareText")->text(), Str::replaceAll(want, "\n", "\r"));
        auto* picture = dynamic_cast<rt::Clip*>(stagewalk::find(pop, "mc/pictureMC/picture"));
        EXPECT_EQ(picture->currentFrame(), c.type);
        auto* piece = dynamic_cast<Tenpura*>(stagewalk::find(picture, "tenpura"));
        auto* badge = dynamic_cast<JissekiMC*>(stagewalk::find(picture, "jissekiMC"));
        EXPECT_EQ(piece->visible(), c.piece);
        EXPECT_EQ(badge->visible(), c.badge);
        if (c.piece) {
            for (const auto& place : SharePop::PIECE_PLACES)
                if (place.type == c.type) {
                    EXPECT_DOUBLE_EQ(piece->x(), place.x);
                    EXPECT_DOUBLE_EQ(piece->y(), place.y);
                }
            EXPECT_DOUBLE_EQ(piece->scaleX(), 2);
            EXPECT_EQ(piece->tenpuraBitmapB->bitmapData, root->bitmapDataMaster->getTenpuraB(c.no));
            EXPECT_TRUE(piece->tenpuraB->visible());
        }
        // The snapshot: the whole picture clip around its centre.
        rt::DisplayObject* pictureMC = stagewalk::find(pop, "mc/pictureMC");
        ASSERT_NE(pop->photoBitmapData, nullptr);
        EXPECT_EQ(pop->photoBitmapData->width(), static_cast<int>(pictureMC->width()));
        EXPECT_EQ(pop->photoBitmapData->height(), static_cast<int>(pictureMC->height()));
        if (c.type == 5) {
            shootStage("share_pop_type5");
            if (const char* dir = std::getenv("PELMORA_ART_SHOTS"))
                pop->photoBitmapData->savePng(std::string(dir) + "/share_photo_type5.png");
        }
        closeShare();
    }
}

TEST_F(ScreensShareTest, OverACardTheRectangleAdPausesAndComesBackOutsideReviewMode) {
    NewTenpuraEnsyutsu* card = openCard(5);
    ASSERT_TRUE(ad()->isShownRectan());
    ASSERT_TRUE(rectan600(card)->visible());
    SharePop* pop = open(StatusManager::SHARE_PICTURE_TYPE_NEW_TENPURA_ENSYUTSU, 5, true);
    // Over the card, below the sequence marker.
    EXPECT_GT(scene()->getChildIndex(pop), scene()->getChildIndex(card));
    EXPECT_LT(scene()->getChildIndex(pop), scene()->getChildIndex(scene()->layerEnsyutsuDummy));
    EXPECT_FALSE(ad()->isShownRectan());
    EXPECT_FALSE(rectan600(card)->visible());
    closeShare();
    EXPECT_TRUE(ad()->isShownRectan());
    EXPECT_TRUE(rectan600(card)->visible());

    // The completion certificate's share pauses no ad.
    open(StatusManager::SHARE_PICTURE_TYPE_COMPLETE_ENSYUTSU, 0, true);
    EXPECT_TRUE(ad()->isShownRectan());
    closeShare();
    EXPECT_TRUE(ad()->isShownRectan());
}

TEST_F(ScreensShareTest, InReviewModeTheCardsAdStaysClosedAfterTheShare) {
    FakeAdHost host;
    enterGameInReviewMode(host);
    step(6);
    NewTenpuraEnsyutsu* card = openCard(5);
    ASSERT_FALSE(ad()->isShownRectan());
    open(StatusManager::SHARE_PICTURE_TYPE_NEW_TENPURA_ENSYUTSU, 5, true);
    closeShare();
    EXPECT_FALSE(ad()->isShownRectan());
    EXPECT_FALSE(rectan600(card)->visible());
}
