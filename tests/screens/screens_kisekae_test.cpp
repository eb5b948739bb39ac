// The dress-up screen opened from the HUD of the real game, and the three popups its cells open
// for an item not owned yet: paging and tabs, the cell's marks choosing the popup, wearing on
// the preview and on the scene's radish, the buy at one hour of income, the unlock condition
// with its progress, and the video unlock.
#include "ads/AdManager.h"
#include "ads/VideoAdResult.h"
#include "clips/KisekaeItem.h"
#include "clips/Zadizozir.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "screens/KisekaeBuyPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KisekaeKaihouJoukenPop.h"
#include "screens/KisekaePop.h"
#include "state/BitmapDataMaster.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/SoundStarts.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/Sutility.h"

namespace {
// Drives the dress-up screen inside a running main scene by tapping display objects and stepping
// frames, then reads the results from the save state and the display tree. A test opens the
// screen, sets flags, money or records straight in the state, taps a cell and waits for the popup
// to open or close. State written behind the screen's back shows only after a redraw, so such
// writes are followed by pageUpdate or made before openScreen.
class ScreensKisekaeTest : public MainSceneFixture {
  protected:
    // Opens the screen from the HUD button and waits until it rests open.
    KisekaePop* openScreen() {
        stagewalk::tap(stagewalk::find(scene(), "kisekaeButton/dummy"));
        step();
        // The sound is checked after a single step, before the eleven further steps that let the
        // opening play out.
        EXPECT_EQ(startedSounds(*root, {"se_button"}).size(), 1u);
        step(11);
        EXPECT_NE(screen(), nullptr);
        EXPECT_EQ(screen() ? screen()->currentFrame() : 0, KisekaePop::KISEKAE_OPEN_STOP);
        return screen();
    }
    // Null while the screen isn't open, which the tests use to tell that it has been released
    // after closing.
    KisekaePop* screen() { return scene()->popups().get<KisekaePop>(); }
    // A tap takes effect here with one step. It is sent even when the control is hidden or
    // disabled, so tests also use it to show that such a press does nothing.
    void press(Popup& pop, const std::string& control) {
        stagewalk::tap(pop.control(control));
        step();
    }
    // The cell showing item `no` of the shown tab, after paging there.
    KisekaeItem* cellOf(int no) {
        while (screen()->getPageNo() < (no - 1) / 12 + 1) screen()->nextPage();
        while (screen()->getPageNo() > (no - 1) / 12 + 1) screen()->prevPage();
        // Items count from 1, twelve to a page: item 43 is on page 42 / 12 + 1 = 4, in cell 42 %
        // 12 = 6. The number must lie within the shown tab's pages, because nextPage stays put on
        // the last page and the loop above would never end.
        return screen()->kisekaeItems[static_cast<std::size_t>((no - 1) % 12)];
    }
    void tapItem(int tab, int no) {
        // The tab is pressed only when it differs, since pressing the current one jumps back to
        // its first page.
        if (screen()->getTabNo() != tab)
            press(*screen(), "kisekaeList.kisekaeTabButton" + std::to_string(tab));
        // Looked up after the tab change, because cellOf pages within whichever tab is shown.
        stagewalk::tap(cellOf(no)->getChildByName("dummy"));
        step();
    }
    // Waits out the closing of a popup and its release.
    template <class T>
    void closed() {
        // Null when no such popup is open; the helper then returns at once, so it may be called
        // for popups that never opened. One already in its closing frames is only waited for, not
        // closed a second time.
        T* held = scene()->popups().get<T>();
        if (held && held->currentFrame() < held->frames().closeFrom) held->close();
        for (int i = 0; i < 30 && scene()->popups().has<T>(); ++i) step();
        ASSERT_FALSE(scene()->popups().has<T>());
    }
    static bool shown(rt::DisplayObject* o) { return o && o->visible(); }
    // A missing object or one that isn't a text field gives an empty string, so a check for
    // expected text fails instead of crashing.
    static std::string textIn(rt::DisplayObject* root, const std::string& path) {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(root, path));
        return t ? t->text() : "";
    }
    // The picture on a clothing layer is its first child; an empty layer or another kind of child
    // gives null.
    static rt::BitmapDataPtr worn(rt::Container* layer) {
        auto* b = layer && layer->numChildren() ? dynamic_cast<rt::Bitmap*>(layer->getChildAt(0))
                                                : nullptr;
        return b ? b->bitmapData : nullptr;
    }
    BitmapDataMaster& bm() { return *root->bitmapDataMaster; }
};
}  // namespace

TEST_F(ScreensKisekaeTest, TheHudOpensTheScreenWithSixSixAndFourPagesAndTheMoney) {
    sm()->money = 1234.5;
    KisekaePop* pop = openScreen();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getTabNo(), 1);
    EXPECT_EQ(pop->getPageNo(), 1);
    // A find result of 0 means the text starts with these characters; whatever follows the number
    // is left open. An empty text gives npos and fails.
    EXPECT_EQ(textIn(pop, "mc/moneyText").find("  1.23"), 0u) << textIn(pop, "mc/moneyText");
    // The preview: idle, no oil, no bubble.
    Zadizozir* preview = pop->preview();
    ASSERT_NE(preview, nullptr);
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(preview->meterWaku), preview->oil, preview->oilNakami,
          static_cast<rt::DisplayObject*>(preview->fukidashiButton)})
        EXPECT_FALSE(shown(o));
    EXPECT_TRUE(preview->isIdle());
    shootStage("kisekae_screen");

    struct Tab {
        int tab, pages;
    } const tabs[] = {{1, 6}, {2, 6}, {3, 4}};
    for (const Tab& t : tabs) {
        SCOPED_TRACE("tab " + std::to_string(t.tab));
        press(*pop, "kisekaeList.kisekaeTabButton" + std::to_string(t.tab));
        EXPECT_EQ(pop->getTabNo(), t.tab);
        EXPECT_EQ(pop->getPageNo(), 1);
        // The list clip has a frame for each tab, so its frame number must equal the tab number.
        EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(pop, "mc/kisekaeList"))->currentFrame(),
                  t.tab);
        EXPECT_FALSE(shown(pop->control("prevButton")));
        // The button is hidden here, yet pressed all the same to show that the page number holds
        // at 1.
        press(*pop, "prevButton");
        EXPECT_EQ(pop->getPageNo(), 1) << "no page before the first";
        // Starting at 2 gives one press fewer than there are pages: five for a tab of six, three
        // for a tab of four.
        for (int p = 2; p <= t.pages; ++p) press(*pop, "nextButton");
        EXPECT_EQ(pop->getPageNo(), t.pages);
        EXPECT_EQ(textIn(pop, "mc/kisekaeList/pageNoText"), std::to_string(t.pages));
        EXPECT_FALSE(shown(pop->control("nextButton"))) << "the last page";
        EXPECT_TRUE(shown(pop->control("prevButton")));
        // Called directly, past the hidden button, to show that the method itself stops at the
        // last page.
        pop->nextPage();
        EXPECT_EQ(pop->getPageNo(), t.pages);
        // The last cell of the last page is the tab's last item.
        EXPECT_EQ(pop->itemNoOf(11), t.pages * 12);
    }
    // The current tab pressed again goes back to its first page.
    press(*pop, "prevButton");
    // The loop left tab 3 on page 4 and the previous button moved it to page 3, so page 1 can only
    // come from this press.
    press(*pop, "kisekaeList.kisekaeTabButton3");
    EXPECT_EQ(pop->getPageNo(), 1);

    // The money counts on while the screen is open.
    sm()->money = 5000;
    step(31);
    EXPECT_EQ(textIn(pop, "mc/moneyText").find("  5.00"), 0u) << textIn(pop, "mc/moneyText");
    press(*pop, "closeButton");
    // Closing plays over several frames; the loop ends as soon as the screen is gone and gives up
    // after ten steps.
    for (int i = 0; i < 10 && screen(); ++i) step();
    EXPECT_EQ(screen(), nullptr) << "released after its closing";
}

TEST_F(ScreensKisekaeTest, ACellTapOpensThePopupItsMarksCallFor) {
    enum Opens { Buy, Douga, Jouken };
    struct Case {
        const char* what;
        int tab, no, record, missions;
        Opens opens;
    } const cases[] = {
        {"a video item", 1, 7, 1, 0, Douga},
        {"a level item before its level", 1, 3, 4, 0, Jouken},
        {"a level item once its level is made", 1, 3, 5, 0, Buy},
        {"a later level item at the same record", 2, 4, 7, 0, Jouken},
        {"a mission item before its count", 3, 43, 1, 4, Jouken},
        {"a mission item after its count", 3, 43, 1, 5, Buy},
        {"a secret item", 1, 25, 200, 99, Jouken},
    };
    KisekaePop* pop = openScreen();
    ASSERT_NE(pop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one open screen, so a mark raised by an earlier case, such as item 3 of
        // tab 1, must not carry over into the next.
        sm()->kisekaeItems1NoticeFlg.fill(0);
        sm()->kisekaeItems2NoticeFlg.fill(0);
        sm()->kisekaeItems3NoticeFlg.fill(0);
        sm()->tenpuraMaxLevel = c.record;
        sm()->missionCompleteNum = c.missions;
        // The flags the scene raises for a record or a mission count met.
        const bool met = (c.no >= 3 && c.no <= 6 && c.record >= 5 * (c.no - 2)) ||
                         (c.tab == 3 && c.no == 43 && c.missions >= 5);
        // The level rule asks for a record of 5 * (no - 2): item 3 needs 5, so record 4 fails and
        // 5 passes; item 4 needs 10, so record 7 fails. The flag arrays are indexed by the item
        // number itself, and 1 marks a new notice.
        if (met) sm()->kisekaeItemsNoticeFlg(c.tab)[static_cast<std::size_t>(c.no)] = 1;
        // Redraws the cells from the flags just written; without it the tap would meet the marks
        // of the case before.
        pop->pageUpdate();
        tapItem(c.tab, c.no);
        // The three checks together require the expected popup to be open and the other two to be
        // absent.
        EXPECT_EQ(scene()->popups().has<KisekaeBuyPop>(), c.opens == Buy);
        EXPECT_EQ(scene()->popups().has<KisekaeDougaPop>(), c.opens == Douga);
        EXPECT_EQ(scene()->popups().has<KisekaeKaihouJoukenPop>(), c.opens == Jouken);
        KisekaeItemPop* opened =
            c.opens == Buy ? static_cast<KisekaeItemPop*>(scene()->popups().get<KisekaeBuyPop>())
            : c.opens == Douga
                ? static_cast<KisekaeItemPop*>(scene()->popups().get<KisekaeDougaPop>())
                : static_cast<KisekaeItemPop*>(scene()->popups().get<KisekaeKaihouJoukenPop>());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getKisekaeItemType(), c.tab);
        EXPECT_EQ(opened->getKisekaeItemNo(), c.no);
        EXPECT_GT(scene()->getChildIndex(opened), scene()->getChildIndex(pop)) << "above the list";
        // A new mark is seen by the tap, and stays on the cell until the list is redrawn.
        if (met) {
            // 2 means the notice has been seen, while 1 means it is still new.
            EXPECT_EQ(sm()->kisekaeItemsNoticeFlg(c.tab)[static_cast<std::size_t>(c.no)], 2);
            EXPECT_TRUE(shown(cellOf(c.no)->getChildByName("notice")));
        }
        // Just one of the three is open; the calls for the others return without stepping.
        closed<KisekaeBuyPop>();
        closed<KisekaeDougaPop>();
        closed<KisekaeKaihouJoukenPop>();
        // The page is already the right one, so cellOf doesn't turn it: the mark went away with
        // the popup's closing.
        EXPECT_FALSE(shown(cellOf(c.no)->getChildByName("notice")));
        // In the item arrays 1 is owned and 2 is worn; anything from 0 down is locked.
        EXPECT_LE(sm()->kisekaeItems(c.tab)[static_cast<std::size_t>(c.no)], 0) << "still locked";
    }
}

TEST_F(ScreensKisekaeTest, AnOwnedItemIsWornOnThePreviewAndTheRadishOnce) {
    // Owned but not worn, with a new notice, so the tap has both a wearing and a mark to deal
    // with. Both are set before the screen opens and draws its first page.
    sm()->kisekaeItems2[5] = 1;
    sm()->kisekaeItems2NoticeFlg[5] = 1;
    KisekaePop* pop = openScreen();
    ASSERT_NE(pop, nullptr);
    const int counted = sm()->jissekiTassei[36];
    tapItem(2, 5);
    EXPECT_EQ(sm()->kisekaeItems2[1], 1) << "the item worn before is only owned now";
    EXPECT_EQ(sm()->kisekaeItems2[5], 2);
    // Each tab wears a single item, so the value 2 may occur only once in its array.
    EXPECT_EQ(std::count(sm()->kisekaeItems2.begin(), sm()->kisekaeItems2.end(), 2), 1);
    EXPECT_EQ(sm()->jissekiTassei[36], counted + 1);
    // The preview and the scene's radish are separate objects, and one tap has to dress both.
    for (Zadizozir* z : {pop->preview(), scene()->zadizozir}) {
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(worn(z->kisekaeItem2), bm().getKisekaeItem2(5));
    }
    KisekaeItem* cell = cellOf(5);
    EXPECT_TRUE(shown(cell->getChildByName("kisekaeItemSoubi")));
    EXPECT_FALSE(shown(cellOf(1)->getChildByName("kisekaeItemSoubi")));
    // Seen after the wearing redrew the page: the mark stays until the next redraw.
    EXPECT_EQ(sm()->kisekaeItems2NoticeFlg[5], 2);
    EXPECT_TRUE(shown(cell->getChildByName("notice")));
    shootStage("kisekae_worn");

    // Worn already: nothing changes, nothing is counted; the redraw takes the mark.
    tapItem(2, 5);
    // Tapping a worn item doesn't take it off.
    EXPECT_EQ(sm()->kisekaeItems2[5], 2);
    EXPECT_EQ(sm()->jissekiTassei[36], counted + 1);
    EXPECT_FALSE(shown(cell->getChildByName("notice")));
    // The other tabs keep what they wear.
    EXPECT_EQ(sm()->kisekaeItems1[1], 2);
    EXPECT_EQ(sm()->kisekaeItems3[1], 2);
}

TEST_F(ScreensKisekaeTest, TheBuyPopupPricesOneHourOfIncomeAndItsButtonFollowsTheMoney) {
    struct Price {
        double spec;
        int oilTime;
        double price;
    } const prices[] = {{0, 0, 0}, {2.5, 0, 9000}, {25, 30, 9000}};
    // 2.5 a second over 3600 seconds is 9000. With oil time running, ten times the income gives
    // the same price: 25 / 10 * 3600 = 9000, so the temporary boost doesn't raise it.
    for (const Price& p : prices)
        EXPECT_DOUBLE_EQ(KisekaeBuyPop::priceFor(p.spec, p.oilTime), p.price) << p.spec;

    // Level item 3, its level made: for sale.
    sm()->tenpuraMaxLevel = 5;
    sm()->kisekaeItems1NoticeFlg[3] = 1;
    sm()->spec = 1;
    // One short of the price, which is 1 * 3600 at this income.
    sm()->money = 3599;
    KisekaePop* pop = openScreen();
    ASSERT_NE(pop, nullptr);
    tapItem(1, 3);
    // Lets the popup finish opening before its controls are read or pressed.
    step(12);
    KisekaeBuyPop* buy = scene()->popups().get<KisekaeBuyPop>();
    ASSERT_NE(buy, nullptr);
    EXPECT_DOUBLE_EQ(buy->getPrice(), 3600);
    EXPECT_EQ(textIn(buy, "mc/waku/kisekaeItemPriceText").find("  3.60"), 0u)
        << textIn(buy, "mc/waku/kisekaeItemPriceText");
    EXPECT_EQ(textIn(buy, "mc/kisekaeItemNameText"), root->pro->tables->getKisekaeItem1Data(3, 1));
    // The button's frame tells its state: 1 can buy, 2 cannot.
    EXPECT_EQ(buy->control("buyButton")->currentFrame(), 2);
    press(*buy, "buyButton");
    EXPECT_EQ(sm()->kisekaeItems1[3], 0) << "too little money: the button takes no touches";

    // The income reaches the price: the button is usable within a second; the price stays.
    sm()->money = 3600;
    sm()->spec = 50;
    // Long enough for the popup's periodic look at the money. The price was fixed on opening;
    // worked out afresh from an income of 50 it would be 180000.
    step(31);
    EXPECT_EQ(buy->control("buyButton")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(buy->getPrice(), 3600);
    shootStage("kisekae_buy");
    // Kept as a baseline, so that the checks below measure what this one purchase adds.
    const int got31 = sm()->jissekiTassei[31], got32 = sm()->jissekiTassei[32];
    press(*buy, "buyButton");
    // The money equals the price exactly, so this also shows that an equal amount is enough.
    EXPECT_DOUBLE_EQ(sm()->money, 0);
    EXPECT_EQ(sm()->kisekaeItems1[3], 1) << "owned, not worn";
    EXPECT_EQ(sm()->kisekaeItems1[1], 2);
    EXPECT_EQ(sm()->jissekiTassei[31], got31 + 1);
    EXPECT_EQ(sm()->jissekiTassei[32], got32 + 1);
    // The purchase closes the popup by itself, with no press on its close button.
    EXPECT_GE(buy->currentFrame(), Popup::CLOSE_FROM);
    EXPECT_FALSE(shown(cellOf(3)->getChildByName("kisekaeItemMisyoji"))) << "the list redrawn";
    closed<KisekaeBuyPop>();

    // Offered, then the money gone before the press: nothing is bought or paid.
    sm()->kisekaeItems1NoticeFlg[4] = 1;
    sm()->tenpuraMaxLevel = 10;
    // Income back to 1 makes the price 3600 again, which 4000 covers when the offer opens.
    sm()->spec = 1;
    sm()->money = 4000;
    pop->pageUpdate();
    tapItem(1, 4);
    step(12);
    buy = scene()->popups().get<KisekaeBuyPop>();
    ASSERT_NE(buy, nullptr);
    sm()->money = 100;
    // Pressed right after the money drops, before a periodic refresh can be relied on, so the
    // press itself has to compare 100 with 3600. It also switches the button to its cannot-buy
    // frame.
    press(*buy, "buyButton");
    EXPECT_EQ(sm()->kisekaeItems1[4], 0);
    EXPECT_DOUBLE_EQ(sm()->money, 100);
    EXPECT_EQ(buy->control("buyButton")->currentFrame(), 2);
}

TEST_F(ScreensKisekaeTest, TheConditionPopupShowsTheConditionAndTheProgressOrASecret) {
    // These two values reappear in the progress texts: 7 for the level item, 12 for the mission
    // items. Record 7 also keeps item 4, which needs 10, locked.
    sm()->tenpuraMaxLevel = 7;
    sm()->missionCompleteNum = 12;
    KisekaePop* pop = openScreen();
    ASSERT_NE(pop, nullptr);
    struct Case {
        int tab, no;
        const char* progress;
    } const cases[] = {{2, 4, "（現在7番目まで発見済み）"},
                       {1, 68, "（現在12回達成済み）"},
                       {3, 45, "（現在12回達成済み）"},
                       {3, 34, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "-" + std::to_string(c.no));
        tapItem(c.tab, c.no);
        step(12);
        KisekaeKaihouJoukenPop* jouken = scene()->popups().get<KisekaeKaihouJoukenPop>();
        ASSERT_NE(jouken, nullptr);
        // Each tab has its own table; column 3 holds the condition, as column 1 holds the name.
        const std::string condition = c.tab == 1 ? root->pro->tables->getKisekaeItem1Data(c.no, 3)
                                      : c.tab == 2
                                          ? root->pro->tables->getKisekaeItem2Data(c.no, 3)
                                          : root->pro->tables->getKisekaeItem3Data(c.no, 3);
        EXPECT_FALSE(condition.empty());
        // The progress is appended after the line-break conversion, so only the table's text goes
        // through it. The secret item has no progress and shows the condition alone.
        EXPECT_EQ(textIn(jouken, "mc/kaihouJoukenText"),
                  Sutility::kaigyo_henkan(condition) + c.progress);
        // Taken from the game's own rule instead of the case list, so a case follows whatever that
        // rule says of the item.
        const bool secret = KisekaeItem::isSecret(c.tab, c.no);
        const std::string name = textIn(jouken, "mc/kisekaeItemNameText");
        if (secret) {
            EXPECT_EQ(name, "？？？？");
            rt::DisplayObject* picture =
                stagewalk::find(jouken, "mc/kisekaeItem/kisekaeItemBitmapMC");
            ASSERT_NE(picture, nullptr);
            EXPECT_DOUBLE_EQ(picture->scaleX(), 0.6) << "drawn at the list's scale";
            shootStage("kisekae_secret");
        } else {
            EXPECT_EQ(name.find('@'), std::string::npos);
            EXPECT_NE(name, "？？？？");
        }
        // The popup reuses the list's cell as a plain picture, so its lock, frame, touch area and
        // notice must all be hidden.
        for (const char* part : {"kisekaeItemMisyoji", "kisekaeButtonWaku", "dummy", "notice"})
            EXPECT_FALSE(shown(stagewalk::find(jouken, std::string("mc/kisekaeItem/") + part)));
        press(*jouken, "closeButton");
        // The close button has already started the closing; this waits for the release, so the
        // next case's tap meets the list and not this popup.
        closed<KisekaeKaihouJoukenPop>();
    }
}

TEST_F(ScreensKisekaeTest, AVideoUnlockOwnsTheItemOfItsRequestAndRedrawsTheList) {
    KisekaePop* pop = openScreen();
    ASSERT_NE(pop, nullptr);
    tapItem(1, 8);
    step(12);
    KisekaeDougaPop* douga = scene()->popups().get<KisekaeDougaPop>();
    ASSERT_NE(douga, nullptr);
    EXPECT_EQ(textIn(douga, "mc/kisekaeItemNameText").find('@'), std::string::npos);
    shootStage("kisekae_douga");
    press(*douga, "dougaButton");
    // The request stays pending under this name until a result arrives. The test delivers that
    // result itself through the callback below.
    EXPECT_EQ(ad()->pendingRewardEvent(), "Kisekae");
    ad()->finishedRewardedAdCallback(VideoAdResult::FINISHED);
    step();
    EXPECT_EQ(sm()->kisekaeItems1[8], 1) << "owned, not worn";
    EXPECT_EQ(sm()->logRewardKisekaeNum, 1);
    // The reward closes the popup that asked for it.
    EXPECT_GE(douga->currentFrame(), Popup::CLOSE_FROM);
    EXPECT_FALSE(shown(cellOf(8)->getChildByName("kisekaeItemMisyoji"))) << "the list redrawn";
    closed<KisekaeDougaPop>();
    // The next tap wears it.
    tapItem(1, 8);
    EXPECT_EQ(sm()->kisekaeItems1[8], 2);
    // The scene's radish must carry the same picture as the one the bitmap store holds for item 8.
    EXPECT_EQ(worn(scene()->zadizozir->kisekaeItem1), bm().getKisekaeItem1(8));

    // Asked for item 9, whose offer is gone when the video ends while item 10's is open: item
    // 9 is granted, item 10's offer is left as it is.
    tapItem(1, 9);
    step(12);
    ASSERT_TRUE(scene()->popups().has<KisekaeDougaPop>());
    // The request for item 9 is made here and outlives its popup, which is closed next without a
    // result having come.
    press(*scene()->popups().get<KisekaeDougaPop>(), "dougaButton");
    closed<KisekaeDougaPop>();
    // (The video's loading notice covers the list meanwhile: the other offer is opened here.)
    scene()->popups().open<KisekaeDougaPop>(1, 10);
    step(12);
    KisekaeDougaPop* other = scene()->popups().get<KisekaeDougaPop>();
    ASSERT_NE(other, nullptr);
    // Delivers the result of the request for item 9, though the open popup offers item 10. The
    // grant has to follow the item stored with the request, not the popup on screen.
    ad()->finishedRewardedAdCallback(VideoAdResult::FINISHED);
    step();
    EXPECT_EQ(sm()->kisekaeItems1[9], 1);
    EXPECT_EQ(sm()->kisekaeItems1[10], 0);
    // Still at rest in its open frame: a reward for another item must not start this popup's
    // closing.
    EXPECT_EQ(other->currentFrame(), Popup::OPEN_STOP);
    EXPECT_TRUE(shown(other->control("dougaButton")));
}
