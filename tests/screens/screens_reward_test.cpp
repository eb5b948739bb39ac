// Reward videos through the ad facade's callbacks: every placement grants on "finished" (after
// the video's suspension and resume), gives its control back on "canceled", and brings the one
// video-failed notice to the top on "failed" and "timeout".
#include <functional>

#include "ads/VideoAdResult.h"
#include "clips/Gacha.h"
#include "clips/MiniGameMC.h"
#include "screens/DougaMissPop.h"
#include "screens/GachaDougaPop.h"
#include "screens/HouchiBonusPop.h"
#include "screens/HouchiBonusRewardKanryouPop.h"
#include "screens/ItemPop.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"

namespace {
class ScreensRewardTest : public MainSceneFixture {
  protected:
    struct Offer {
        const char* placement;
        // Opens the popup that offers the video; it rests open when this returns.
        std::function<Popup*(ScreensRewardTest&)> open;
        // Asks for the video, as the player does.
        std::function<void(ScreensRewardTest&, Popup&)> ask;
        const char* log;
        std::function<int(ScreensRewardTest&)> count;
        // What the grant gives beyond its counters.
        std::function<void(ScreensRewardTest&, Popup&)> granted;
    };

    template <class T, class... A>
    Popup* openReal(A... args) {
        scene()->popups().open<T>(args...);
        step(12);
        return scene()->popups().get<T>();
    }
    void tapControl(Popup& pop, const std::string& name) {
        stagewalk::tap(pop.control(name));
        step();
    }
    bool controlLive(Popup& pop) {
        rt::Clip* c = pop.control(pop.videoControl());
        return c && c->mouseEnabled() && pop.mc->mouseChildren();
    }
    void closeNotice() {
        auto notice = scene()->popups().held<DougaMissPop>();
        ASSERT_NE(notice, nullptr);
        step(12);
        stagewalk::tap(notice->control("closeButton"));
        for (int i = 0; i < 30 && scene()->popups().get<DougaMissPop>(); ++i) step();
        ASSERT_FALSE(scene()->popups().has<DougaMissPop>());
    }
    int logCount(const std::string& event, int num) {
        int n = 0;
        for (std::size_t i = 0; i < sm()->logEvent.size(); ++i)
            n += sm()->logEvent[i] == event && sm()->logNum[i] == num;
        return n;
    }

    static std::vector<Offer> offers();
    void play(const Offer& o);
};

std::vector<ScreensRewardTest::Offer> ScreensRewardTest::offers() {
    auto tapVideo = [](ScreensRewardTest& t, Popup& p) { t.tapControl(p, p.videoControl()); };
    return {
        {"HouchiBonus",
         [](ScreensRewardTest& t) -> Popup* {
             t.sm()->houchiMoney = 1000;
             t.sm()->houchiPopOpenFlg = true;
             t.step(12);
             return t.scene()->popups().get<HouchiBonusPop>();
         },
         tapVideo, "動画リワード：放置ボーナス",
         [](ScreensRewardTest& t) { return t.sm()->logRewardHouchiBonusNum; },
         [](ScreensRewardTest& t, Popup& p) {
             EXPECT_DOUBLE_EQ(t.sm()->houchiMoney, 2000);
             EXPECT_NE(t.scene()->popups().get<HouchiBonusRewardKanryouPop>(), nullptr);
             EXPECT_GE(p.currentFrame(), Popup::CLOSE_FROM);
         }},
        {"JissekiHint", [](ScreensRewardTest& t) { return t.openReal<JissekiSyousaiPop>(5); },
         tapVideo, "動画リワード：実績ヒント",
         [](ScreensRewardTest& t) { return t.sm()->logRewardJissekiHintNum; },
         [](ScreensRewardTest& t, Popup& p) {
             EXPECT_EQ(t.sm()->jissekiHint[5], 1);
             EXPECT_EQ(p.stat, 1) << "the record page stays open";
             EXPECT_LT(p.currentFrame(), Popup::CLOSE_FROM);
             EXPECT_FALSE(p.control("dougaButton")->visible()) << "the hint shows instead";
             EXPECT_TRUE(p.mc->mouseChildren()) << "the page takes touches again";
         }},
        {"Kisekae", [](ScreensRewardTest& t) { return t.openReal<KisekaeDougaPop>(1, 10); },
         tapVideo, "動画リワード：着せ替え",
         [](ScreensRewardTest& t) { return t.sm()->logRewardKisekaeNum; },
         [](ScreensRewardTest& t, Popup& p) {
             EXPECT_EQ(t.sm()->kisekaeItems1[10], 1) << "owned, not worn";
             EXPECT_EQ(t.sm()->jissekiTassei[31], 1);
             EXPECT_GE(p.currentFrame(), Popup::CLOSE_FROM);
         }},
        {"Gacha", [](ScreensRewardTest& t) { return t.openReal<GachaDougaPop>(); }, tapVideo,
         "動画リワード：ガチャ", [](ScreensRewardTest& t) { return t.sm()->logRewardGachaNum; },
         [](ScreensRewardTest& t, Popup& p) {
             EXPECT_EQ(t.sm()->gachaFlg, 2);
             for (const char* part : {"mc/gachaMain", "mc/sw/ball"}) {
                 auto* look = dynamic_cast<rt::Clip*>(stagewalk::find(t.scene()->gacha, part));
                 ASSERT_NE(look, nullptr) << part;
                 EXPECT_EQ(look->currentFrame(), 2) << part;
             }
             EXPECT_GE(p.currentFrame(), Popup::CLOSE_FROM);
         }},
        {"KonaKaifuku",
         [](ScreensRewardTest& t) {
             t.sm()->tenpuraStock = 0;
             t.sm()->konaInterval = 899;
             t.openReal<KonaKaifukuPop>();
             return t.openReal<KonaKaifukuDougaKakuninPop>();
         },
         tapVideo, "動画リワード：粉補充",
         [](ScreensRewardTest& t) { return t.sm()->logRewardKonaKaifukuNum; },
         [](ScreensRewardTest& t, Popup& p) {
             EXPECT_EQ(t.sm()->konaInterval, 0);
             EXPECT_EQ(t.sm()->tenpuraStock, t.sm()->getTenpuraStockMax());
             EXPECT_EQ(t.sm()->jissekiTassei[13], 1);
             EXPECT_GE(p.currentFrame(), Popup::CLOSE_FROM);
             EXPECT_GE(t.scene()->popups().get<KonaKaifukuPop>()->currentFrame(),
                       Popup::CLOSE_FROM);
         }},
        {"MiniGameTicket", [](ScreensRewardTest& t) { return t.openReal<ItemPop>(); },
         [](ScreensRewardTest& t, Popup& p) {
             t.scene()->requestRewardVideo(p, {"MiniGameTicket"});
         },
         "動画リワード：ミニゲームチケット",
         [](ScreensRewardTest& t) { return t.sm()->logRewardMiniGameTicketNum; },
         [](ScreensRewardTest& t, Popup& p) {
             EXPECT_EQ(t.sm()->itemVec[StatusManager::ITEM_TYPE_MINI_GAME_TICKET], 0);
             EXPECT_EQ(t.sm()->jissekiTassei[78], 1);
             EXPECT_GE(p.currentFrame(), Popup::CLOSE_FROM) << "the item list closes";
             EXPECT_NE(t.scene()->miniGameMC, nullptr) << "the mini game starts";
         }},
    };
}

void ScreensRewardTest::play(const Offer& o) {
    SCOPED_TRACE(o.placement);
    Popup* pop = o.open(*this);
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->currentFrame(), Popup::OPEN_STOP);
    shootStage(std::string("popup_offer_") + o.placement);
    const double money = sm()->money;
    auto asks = [&] {
        o.ask(*this, *pop);
        EXPECT_EQ(ad()->pendingRewardEvent(), o.placement);
        EXPECT_TRUE(pop->isVideoPending());
        EXPECT_FALSE(controlLive(*pop)) << "it cannot ask twice";
    };
    // Cancelled: the control is usable again, nothing else.
    asks();
    ad()->finishedRewardedAdCallback(VideoAdResult::CANCELED);
    EXPECT_TRUE(controlLive(*pop));
    EXPECT_FALSE(scene()->popups().has<DougaMissPop>());
    // Failed and timed out: the notice on top of the popups, the control usable again.
    for (const std::string& bad : {VideoAdResult::FAILED, VideoAdResult::TIMEOUT}) {
        SCOPED_TRACE(bad);
        asks();
        if (bad == VideoAdResult::TIMEOUT) {
            advanceClock(AdManager::REWARD_LOADING_TIMEOUT_MS / 1000 - 1);
            EXPECT_FALSE(scene()->popups().has<DougaMissPop>());
            advanceClock(1);
        } else {
            ad()->finishedRewardedAdCallback(bad);
        }
        ASSERT_TRUE(scene()->popups().has<DougaMissPop>());
        EXPECT_EQ(scene()->getChildIndex(scene()->popups().get<DougaMissPop>()),
                  scene()->getChildIndex(scene()->layerPopDummy) - 1);
        EXPECT_TRUE(controlLive(*pop));
        if (bad == VideoAdResult::TIMEOUT) {
            step(12);
            shootStage(std::string("popup_douga_miss_over_") + o.placement);
        }
        closeNotice();
    }
    EXPECT_EQ(o.count(*this), 0);
    EXPECT_EQ(sm()->jissekiTassei[24], 0);
    EXPECT_DOUBLE_EQ(sm()->money, money);
    // Finished: the video takes the game out of play, the result comes after the resume.
    asks();
    ad()->willPlayRewardedAdCallback();  // the driver shows the video: the game leaves play
    EXPECT_EQ(root->chudanFlg, 1);
    ad()->finishedRewardedAdCallback(VideoAdResult::FINISHED);
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_EQ(o.count(*this), 1);
    EXPECT_EQ(logCount(o.log, 1), 1);
    EXPECT_EQ(sm()->jissekiTassei[24], 1);
    EXPECT_FALSE(pop->isVideoPending());
    step();
    o.granted(*this, *pop);
}
}  // namespace

TEST_F(ScreensRewardTest, EveryPlacementGrantsOnFinishedAndOffersAgainOtherwise) {
    const auto all = offers();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) {
            relaunch(true);
            enterGame();
        }
        play(all[i]);
        if (HasFatalFailure()) return;
    }
}
