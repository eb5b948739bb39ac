// The picture book and records list opened from the HUD of the real game, and the tempura and
// record detail pages opened from its cells: what each page shows for the game's progress,
// paging and tabs, the looks of a level, records marked seen, hints and their video.
#include "ads/VideoAdResult.h"
#include "clips/JissekiMC.h"
#include "clips/Tenpura.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "screens/DougaMissPop.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/SharePop.h"
#include "screens/ZukanPop.h"
#include "screens/ZukanSyousaiPop.h"
#include "state/BitmapDataMaster.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/SoundStarts.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/Sutility.h"

namespace {
// Drives the running scene by tapping display objects and stepping frames, then reads back what
// the popups show. Tests set progress straight in the status manager behind sm(). Cell numbers
// here are positions 1 to 12 on the page being shown, not level or record numbers: position 2 on
// page 2 is number 14. A value changed while a page is open needs a pageUpdate, a page turn or a
// tab press before the cells are read.
class ScreensZukanTest : public MainSceneFixture {
  protected:
    // Opens the book from the HUD button and waits until it rests open.
    ZukanPop* openBook() {
        scene()->keikaFrame = 0;
        stagewalk::tap(stagewalk::find(scene(), "zukanButton/mc/dummy"));
        step();
        EXPECT_EQ(startedSounds(*root, {"se_button"}).size(), 1u);
        // With the step that served the tap this makes twelve frames, the same wait the tests use
        // after opening a popup directly with open().
        step(11);
        EXPECT_NE(book(), nullptr);
        // EXPECT does not stop the test, so the null case has to be handled here; callers assert
        // on the returned pointer before using it.
        EXPECT_EQ(book() ? book()->currentFrame() : 0, Popup::OPEN_STOP);
        return book();
    }
    // These three look the popup up on each call, so they give null before it opens and again once
    // its closing has finished. Don't keep the pointer across a close; the popup list's held()
    // gives a shared one for that.
    ZukanPop* book() { return scene()->popups().get<ZukanPop>(); }
    ZukanSyousaiPop* detail() { return scene()->popups().get<ZukanSyousaiPop>(); }
    JissekiSyousaiPop* record() { return scene()->popups().get<JissekiSyousaiPop>(); }
    // A tap on a popup's control, then one step for its bit to be served.
    void press(Popup& pop, const std::string& control) {
        stagewalk::tap(pop.control(control));
        step();
    }
    // The tap areas are objects apart from the drawn cells, and both tabs use the same twelve.
    // Whether a cell can be opened is therefore read from its area's mouseEnabled, not from the
    // cell clip.
    rt::DisplayObject* area(int cell) {
        return stagewalk::find(book(), "mc/koumoku" + std::to_string(cell));
    }
    void tapCell(int cell) {
        stagewalk::tap(area(cell));
        step();
    }
    rt::Clip* cell(const std::string& kind, int i) {
        return dynamic_cast<rt::Clip*>(stagewalk::find(book(), "mc/" + kind + std::to_string(i)));
    }
    // The two tabs have their own sets of cells with the number text at different paths, so the
    // tab on show decides where to look. A number that isn't found reads as an empty string.
    std::string cellNo(int i) {
        const bool zukan = book()->isZukanTab();
        auto* t = dynamic_cast<rt::TextField*>(
            stagewalk::find(cell(zukan ? "tenpura" : "jisseki", i),
                            zukan ? "tenpuraNoText" : "jissekiNoWaku/jissekiNoText"));
        return t ? t->text() : "";
    }
    // The result may be null, which shown() accepts; check that before reading the piece's
    // pictures.
    Tenpura* cellPiece(int i) {
        return dynamic_cast<Tenpura*>(stagewalk::find(cell("tenpura", i), "tenpura"));
    }
    // Whether the picture is grey: every visible pixel has red = green = blue.
    static bool grey(const rt::BitmapData& b) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const std::uint32_t p = b.getPixel32(x, y);
                // A fully transparent pixel may hold any colour without it being seen, so it
                // doesn't count. 0xFF808080 passes, 0xFF808180 doesn't, and 0x00FF0000 is skipped.
                // A picture with nothing visible in it therefore counts as grey.
                if ((p >> 24) == 0) continue;
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
                if (r != g || g != bl) return false;
            }
        return true;
    }
    // Opens record n's detail straight from the records list's page and cell.
    JissekiSyousaiPop* openRecord(int n) {
        // n must be from 1 to 80. Record 33 is on page (33 - 1) / 12 + 1 = 3, in cell (33 - 1) %
        // 12 + 1 = 9. A number past the last page would keep the paging loop below from ending.
        if (!book()) openBook();
        // Pressing the tab also goes back to page 1, even when the records are already on show.
        // The loop below pages only forward, so it depends on this.
        press(*book(), "jissekiChangeButton");
        while (book()->getPageNo() < (n - 1) / 12 + 1) press(*book(), "nextButton");
        tapCell((n - 1) % 12 + 1);
        step(11);
        EXPECT_NE(record(), nullptr);
        return record();
    }
    // A hidden field and a missing one both read as empty, so a test can ask for "" without caring
    // which way the page leaves a text out. The record popup must be open.
    std::string recordText(const std::string& name) {
        auto* t = record()->text(name);
        return t && t->visible() ? t->text() : "";
    }
    // The notice flag is what makes a record achieved on these pages: 0 is not achieved, 1
    // achieved and new, 2 achieved and looked at. Progress alone, as with record 3 in the records
    // test, leaves the badge in its unachieved picture. Call this before the page is drawn, or
    // redraw it afterwards.
    void achieve(int n) {
        sm()->jissekiTassei[n] = 1000000;
        sm()->jissekiNoticeFlg[n] = 1;
    }
    // Null counts as not shown, so the result of a lookup can be passed in directly.
    static bool shown(const rt::DisplayObject* o) { return o && o->visible(); }
};
}  // namespace

TEST_F(ScreensZukanTest, BookCellsFollowWhatWasMadeAndBought) {
    // A fresh game: level 1 made and bought.
    ZukanPop* pop = openBook();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isZukanTab());
    EXPECT_EQ(cellNo(1), "NO.001");
    EXPECT_EQ(cell("tenpura", 1)->currentFrame(), 1);
    EXPECT_TRUE(area(1)->mouseEnabled());
    EXPECT_TRUE(shown(cellPiece(1)));
    for (int i = 2; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cellNo(i), "NO." + std::string(i < 10 ? "00" : "0") + std::to_string(i));
        EXPECT_EQ(cell("tenpura", i)->currentFrame(), 2) << "locked";
        EXPECT_FALSE(shown(cellPiece(i))) << "empty";
        EXPECT_FALSE(area(i)->mouseEnabled());
    }
    EXPECT_FALSE(shown(pop->control("prevButton")));
    EXPECT_TRUE(shown(pop->control("nextButton")));

    // Bought up to 5, made up to 9: 1-5 in colour and open, 6-9 grey and locked, 10-12 empty.
    sm()->tenpuraBuyMaxLevel = 5;
    sm()->tenpuraMaxLevel = 9;
    // The two limits were written behind the open page's back, so it has to be drawn again before
    // its cells are read.
    pop->pageUpdate();
    BitmapDataMaster& bitmaps = *root->bitmapDataMaster;
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        Tenpura* piece = cellPiece(i);
        const bool made = i <= 9, bought = i <= 5;
        EXPECT_EQ(shown(piece), made);
        EXPECT_EQ(cell("tenpura", i)->currentFrame(), bought ? 1 : 2);
        EXPECT_EQ(area(i)->mouseEnabled(), bought);
        // Cells 10 to 12 have no piece on show, and the checks below dereference it.
        if (!made) continue;
        EXPECT_TRUE(shown(piece->tenpuraB)) << "the fried look";
        EXPECT_FALSE(shown(piece->tenpuraA));
        const auto& shownPicture = piece->tenpuraBitmapB->bitmapData;
        ASSERT_NE(shownPicture, nullptr);
        // This compares the pointers, not the pixels. A bought level uses the shared picture
        // itself, while a grey one must have its own copy, since greying the shared picture would
        // drain the colour wherever else it is used.
        EXPECT_EQ(shownPicture == bitmaps.getTenpuraB(i), bought) << "a fresh copy when grey";
        EXPECT_EQ(grey(*shownPicture), !bought);
    }
    EXPECT_FALSE(grey(*bitmaps.getTenpuraB(7))) << "the shared picture stays in colour";

    // The last page: NO.193 to NO.200 and four hidden cells that take no taps.
    sm()->tenpuraBuyMaxLevel = 200;
    sm()->tenpuraMaxLevel = 200;
    // Sixteen presses lead from page 1 to 17. The sixteen full pages hold 16 * 12 = 192 levels,
    // which leaves 8 of the 200 for the last one.
    for (int p = 1; p < ZukanPop::ZUKAN_PAGE_MAX; ++p) press(*pop, "nextButton");
    EXPECT_EQ(pop->getPageNo(), 17);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(cell("tenpura", i)), i <= 8);
        EXPECT_EQ(area(i)->mouseEnabled(), i <= 8);
        if (i <= 8) {
            EXPECT_EQ(cellNo(i), "NO." + std::to_string(192 + i));
        }
    }
    EXPECT_FALSE(shown(pop->control("nextButton")));
    EXPECT_TRUE(shown(pop->control("prevButton")));
    shootStage("zukan_book_page17");
}

TEST_F(ScreensZukanTest, RecordsPagesBadgesAndMarks) {
    achieve(2);
    sm()->jissekiTassei[3] = 5;  // under way, not reached
    achieve(75);
    // Has to come after achieve(75), which sets this flag to 1.
    sm()->jissekiNoticeFlg[75] = 2;  // already looked at
    ZukanPop* pop = openBook();
    EXPECT_TRUE(shown(stagewalk::find(pop, "mc/notice"))) << "record 2 is new";
    press(*pop, "jissekiChangeButton");
    EXPECT_FALSE(pop->isZukanTab());
    EXPECT_EQ(pop->getPageNo(), 1);
    BitmapDataMaster& bitmaps = *root->bitmapDataMaster;
    auto badge = [&](int i) {
        return dynamic_cast<JissekiMC*>(stagewalk::find(cell("jisseki", i), "jissekiMC"));
    };
    // Reads by position on the current page, so the same call means different records: picture(3)
    // is record 3 on page 1 and record 75 on page 7.
    auto picture = [&](int i) { return badge(i)->child<rt::Bitmap>("bitmap")->bitmapData; };
    EXPECT_EQ(picture(2), bitmaps.getJissekiA(2));
    EXPECT_EQ(picture(3), bitmaps.getJissekiB(3));
    EXPECT_DOUBLE_EQ(badge(2)->scaleX(), ZukanPop::JISSEKI_SCALE);
    EXPECT_TRUE(shown(stagewalk::find(cell("jisseki", 2), "notice")));
    EXPECT_FALSE(shown(stagewalk::find(cell("jisseki", 3), "notice")));
    // Unlike levels that aren't bought, records not yet achieved can be opened too, as their
    // detail page is where the hint is offered.
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(area(i)->mouseEnabled()) << i;
    // Page 7: NO.073 to NO.080, four hidden cells; the next button goes.
    for (int p = 1; p < 10; ++p) press(*pop, "nextButton");
    // Six of the nine presses turn the page, from 1 to 7; the other three must change nothing.
    EXPECT_EQ(pop->getPageNo(), ZukanPop::JISSEKI_PAGE_MAX);
    EXPECT_FALSE(shown(pop->control("nextButton")));
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(cell("jisseki", i)), i <= 8);
        EXPECT_EQ(area(i)->mouseEnabled(), i <= 8);
        if (i <= 8) {
            EXPECT_EQ(cellNo(i), "NO.0" + std::to_string(72 + i));
        }
    }
    EXPECT_EQ(picture(3), bitmaps.getJissekiA(75));
    EXPECT_FALSE(shown(stagewalk::find(cell("jisseki", 3), "notice"))) << "seen before";
    shootStage("zukan_records_page7");
    // A tab press, also the one shown, returns to page 1.
    press(*pop, "jissekiChangeButton");
    EXPECT_EQ(pop->getPageNo(), 1);
    EXPECT_FALSE(pop->isZukanTab());
    // Leaves page 1 first, so that the tab press after it has a page to reset.
    press(*pop, "nextButton");
    press(*pop, "zukanChangeButton");
    EXPECT_TRUE(pop->isZukanTab());
    EXPECT_EQ(pop->getPageNo(), 1);
    EXPECT_EQ(cellNo(1), "NO.001");
}

TEST_F(ScreensZukanTest, ATempuraDetailPagesThroughTheBoughtLevelsAndShares) {
    // Page 2 starts at level 13, so its cell 2 is level 14, and the levels made above it, 15 to
    // 20, must stay out of reach of the detail's paging.
    sm()->tenpuraBuyMaxLevel = 14;
    sm()->tenpuraMaxLevel = 20;
    ZukanPop* pop = openBook();
    press(*pop, "nextButton");
    tapCell(2);  // level 14, the highest bought
    ASSERT_NE(detail(), nullptr);
    EXPECT_LT(scene()->getChildIndex(pop), scene()->getChildIndex(detail())) << "over the book";
    EXPECT_EQ(pop->stat, 1) << "the book stays open";
    step(11);
    ZukanSyousaiPop& d = *detail();
    Tables& tables = *root->pro->tables;
    EXPECT_EQ(d.getPageNo(), 14);
    EXPECT_EQ(d.text("tenpuraNoText")->text(), "NO.014");
    EXPECT_EQ(d.text("tenpuraNameText")->text(), tables.getTenpuraData(14, 1));
    EXPECT_FALSE(shown(d.control("nextButton"))) << "nothing bought above";
    EXPECT_TRUE(shown(d.control("prevButton")));
    EXPECT_TRUE(d.showsFried());
    press(d, "tenpuraChangeABButton");
    EXPECT_FALSE(d.showsFried());
    press(d, "tenpuraChangeABButton");
    EXPECT_TRUE(d.showsFried());
    // The third press leaves the page on the look that isn't fried; otherwise the return to the
    // fried look after paging would prove nothing.
    press(d, "tenpuraChangeABButton");
    press(d, "prevButton");
    EXPECT_EQ(d.getPageNo(), 13);
    EXPECT_TRUE(d.showsFried()) << "a new page opens on the fried look";
    EXPECT_TRUE(shown(d.control("nextButton")));
    auto* setsumei = d.text("tenpuraSetsumeiText");
    EXPECT_EQ(setsumei->text().find('@'), std::string::npos);
    EXPECT_GT(setsumei->numLines(), 1) << tables.getTenpuraData(13, 4);
    // Twelve presses go from level 13 to 1, and the last two must leave it there.
    for (int i = 0; i < 14; ++i) press(d, "prevButton");
    EXPECT_EQ(d.getPageNo(), 1);
    EXPECT_FALSE(shown(d.control("prevButton")));
    shootStage("zukan_tempura_detail_1");
    // The camera shares this level over the detail, which stays open.
    press(d, "cameraButton");
    ASSERT_TRUE(scene()->popups().has<SharePop>());
    EXPECT_EQ(scene()->popups().get<SharePop>()->getPictureType(),
              StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_ZUKAN);
    // A higher child index is drawn further in front.
    EXPECT_LT(scene()->getChildIndex(&d),
              scene()->getChildIndex(scene()->popups().get<SharePop>()));
    // A stat of 1 and a frame before CLOSE_FROM together show that the detail hasn't begun to
    // close.
    EXPECT_EQ(d.stat, 1);
    EXPECT_LT(d.currentFrame(), Popup::CLOSE_FROM);
}

TEST_F(ScreensZukanTest, WithEverythingBoughtPagingForwardEndsAt200) {
    sm()->tenpuraBuyMaxLevel = 200;
    sm()->tenpuraMaxLevel = 200;
    scene()->popups().open<ZukanSyousaiPop>(198);
    step(12);
    ZukanSyousaiPop& d = *detail();
    press(d, "nextButton");
    press(d, "nextButton");
    EXPECT_EQ(d.getPageNo(), 200);
    EXPECT_FALSE(shown(d.control("nextButton")));
    // Calls the method past the hidden button, so the limit has to hold in nextPage itself and not
    // just through the button's visibility.
    d.nextPage();
    EXPECT_EQ(d.getPageNo(), 200);
}

TEST_F(ScreensZukanTest, ACellOfALevelNotBoughtOpensNothing) {
    // The bought limit stays at the fresh game's 1, so level 2 is made but not bought.
    sm()->tenpuraMaxLevel = 3;
    ZukanPop* pop = openBook();
    tapCell(2);
    EXPECT_EQ(detail(), nullptr) << "its area takes no taps";
    // Even a stale cell bit for it is not served.
    pop->onButtonNo = 2;
    pop->onButtonFlg = ZukanPop::BTN_KOUMOKU;
    step();
    EXPECT_EQ(detail(), nullptr);
    tapCell(1);
    EXPECT_NE(detail(), nullptr);
}

TEST_F(ScreensZukanTest, AnAchievedRecordShowsItsTextsAndIsSeenOnceDrawn) {
    achieve(33);
    achieve(34);
    JissekiSyousaiPop* r = openRecord(33);
    ASSERT_NE(r, nullptr);
    Tables& tables = *root->pro->tables;
    EXPECT_EQ(recordText("jissekiNoWaku.jissekiNoText"), "NO.033");
    EXPECT_EQ(recordText("jissekiNameText"), tables.getJissekiData(33, 1));
    const std::string desc = tables.getJissekiData(33, 3);
    // The page swaps this leading word for a gap that the mascot picture fills. The assertion
    // guards the substr below, which cuts off as many bytes as the word has and would give a
    // meaningless text if the table's wording changed.
    ASSERT_EQ(desc.find("だいこん"), 0u) << desc;
    EXPECT_EQ(recordText("jissekiSetsumeiText"),
              "\u3000 " + desc.substr(std::string("だいこん").size()));
    EXPECT_EQ(recordText("jissekiHintText"), "");
    EXPECT_FALSE(shown(r->control("dougaButton")));
    EXPECT_TRUE(shown(r->control("cameraButton")));
    auto* rare = dynamic_cast<rt::Clip*>(stagewalk::find(r, "mc/jissekiRare"));
    EXPECT_TRUE(shown(rare));
    EXPECT_EQ(rare->currentFrame(), 1) << tables.getJissekiData(33, 2);
    auto* badge = dynamic_cast<JissekiMC*>(stagewalk::find(r, "mc/jissekiMC"));
    EXPECT_DOUBLE_EQ(badge->scaleX(), 1);
    EXPECT_DOUBLE_EQ(badge->y(), JissekiSyousaiPop::BADGE_Y);
    rt::DisplayObject* mascot = stagewalk::find(r, "mc/zadizozir");
    EXPECT_TRUE(shown(mascot));
    EXPECT_DOUBLE_EQ(mascot->x(), -99);
    EXPECT_DOUBLE_EQ(mascot->y(), 144);
    EXPECT_EQ(sm()->jissekiNoticeFlg[33], 2) << "seen";
    // Opening record 33 must mark that one alone, although 34 is in the same list page and also
    // new.
    EXPECT_EQ(sm()->jissekiNoticeFlg[34], 1) << "not opened yet";
    shootStage("zukan_record_33");
    // Paging onto an achieved record marks it seen too; the rarity follows the word.
    press(*r, "nextButton");
    EXPECT_EQ(sm()->jissekiNoticeFlg[34], 2);
    EXPECT_EQ(rare->currentFrame(), 2) << tables.getJissekiData(34, 2);
    EXPECT_DOUBLE_EQ(mascot->x(), -106);
    // The list's marks stay until the detail closes, then go with the book's own mark.
    ZukanPop* pop = book();
    EXPECT_TRUE(shown(stagewalk::find(cell("jisseki", 10), "notice")));
    // The press runs a single step, so the marks must go as the closing starts; the popup itself
    // is gone after ten more steps. Cells 9 and 10 of page 3 are records 33 and 34.
    press(*r, "closeButton");
    EXPECT_FALSE(shown(stagewalk::find(cell("jisseki", 9), "notice")));
    EXPECT_FALSE(shown(stagewalk::find(cell("jisseki", 10), "notice")));
    EXPECT_FALSE(shown(stagewalk::find(pop, "mc/notice")));
    step(10);
    EXPECT_EQ(record(), nullptr);
}

TEST_F(ScreensZukanTest, TheMascotPictureStandsOverTheGapOnlyForItsRecords) {
    // One record in one of three states: achieved, hint bought, or neither, which shows the offer.
    // The position is compared only where the picture shows, so the zeros in the other rows are
    // fillers.
    struct Case {
        int n;
        bool achieved, hint;
        bool shows;
        double x, y;
    };
    // The place depends on the text as well as the record: 33 has the picture at (-99, 144) in its
    // description and at (-25, 72) in its hint. Records 37 and 70 have it with the description but
    // not with the hint.
    const std::vector<Case> cases = {
        {33, true, false, true, -99, 144},  {35, true, false, true, -113, 144},
        {37, true, false, true, -151, 144}, {38, true, false, true, -158, 144},
        {39, true, false, true, -128, 144}, {40, true, false, true, -116, 144},
        {41, true, false, true, -55, 144},  {43, true, false, true, -55, 144},
        {70, true, false, true, -170, 144}, {36, true, false, false, 0, 0},
        {1, true, false, false, 0, 0},      {33, false, true, true, -25, 72},
        {35, false, true, true, -25, 72},   {40, false, true, true, -104, 103},
        {42, false, true, true, -80, 72},   {37, false, true, false, 0, 0},
        {70, false, true, false, 0, 0},     {33, false, false, false, 0, 0},
    };
    scene()->popups().open<JissekiSyousaiPop>(1);
    step(12);
    JissekiSyousaiPop& r = *record();
    rt::DisplayObject* mascot = stagewalk::find(&r, "mc/zadizozir");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n
                                        << (c.achieved ? " achieved"
                                            : c.hint   ? " hint"
                                                       : " offer"));
        // Both flags are written for each row because records come back in other states: drawing
        // 33 as achieved turns its flag to 2, which would otherwise still hold in its hint and
        // offer rows.
        sm()->jissekiNoticeFlg[c.n] = c.achieved ? 1 : 0;
        sm()->jissekiHint[c.n] = c.hint ? 1 : 0;
        while (r.getPageNo() < c.n) r.nextPage();
        while (r.getPageNo() > c.n) r.prevPage();
        // Draws once more, so that a row for the record already on show, where neither loop runs,
        // would also be read with its new flags.
        r.pageUpdate();
        EXPECT_EQ(shown(mascot), c.shows);
        if (c.shows) {
            EXPECT_DOUBLE_EQ(mascot->x(), c.x);
            EXPECT_DOUBLE_EQ(mascot->y(), c.y);
        }
        // A text under the picture has its gap; no text shows a gap without the picture.
        const std::string t = recordText(c.achieved ? "jissekiSetsumeiText" : "jissekiHintText");
        EXPECT_EQ(t.find("\u3000 ") != std::string::npos, c.shows) << t;
        if (c.n == 40 && c.hint) shootStage("zukan_record_40_hint");
        if (c.n == 41 && c.achieved) shootStage("zukan_record_41");
    }
}

TEST_F(ScreensZukanTest, AnUnachievedRecordOffersItsHintAndTheVideoRevealsIt) {
    JissekiSyousaiPop* r = openRecord(5);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(recordText("jissekiNameText"), "");
    EXPECT_EQ(recordText("jissekiSetsumeiText"), "");
    EXPECT_FALSE(shown(stagewalk::find(r, "mc/jissekiRare")));
    EXPECT_FALSE(shown(r->control("cameraButton")));
    EXPECT_EQ(recordText("jissekiHintText"), "動画をみてくれたら\rこのシールのヒントを教えるヨ");
    EXPECT_DOUBLE_EQ(r->text("jissekiHintText")->y(), JissekiSyousaiPop::OFFER_Y);
    // The offer and the hint share one text field, so its height on the page tells them apart
    // along with its words. The badge likewise moves between BADGE_OFFER_Y and BADGE_Y.
    auto* badge = dynamic_cast<JissekiMC*>(stagewalk::find(r, "mc/jissekiMC"));
    EXPECT_DOUBLE_EQ(badge->scaleX(), JissekiSyousaiPop::BADGE_SMALL_SCALE);
    EXPECT_DOUBLE_EQ(badge->y(), JissekiSyousaiPop::BADGE_OFFER_Y);
    EXPECT_EQ(badge->child<rt::Bitmap>("bitmap")->bitmapData,
              root->bitmapDataMaster->getJissekiB(5));
    EXPECT_TRUE(shown(r->control("dougaButton")));
    // Drawing an unachieved record must not write 2 here, since any value other than 0 would make
    // it count as achieved.
    EXPECT_EQ(sm()->jissekiNoticeFlg[5], 0) << "nothing to mark seen";
    shootStage("zukan_record_offer");

    // Cancelled and failed: the offer stays; a failure brings the notice up.
    press(*r, "dougaButton");
    EXPECT_TRUE(r->isVideoPending());
    // The test reports the video's result itself. After a cancel the page must be ready to ask
    // again, which the next press relies on.
    ad()->finishedRewardedAdCallback(VideoAdResult::CANCELED);
    EXPECT_TRUE(shown(r->control("dougaButton")));
    press(*r, "dougaButton");
    ad()->finishedRewardedAdCallback(VideoAdResult::FAILED);
    EXPECT_TRUE(scene()->popups().has<DougaMissPop>());
    EXPECT_EQ(sm()->jissekiHint[5], 0);
    // Lets the notice open fully, then closes it and waits for it to go before the video is asked
    // for a third time.
    step(12);
    press(*scene()->popups().get<DougaMissPop>(), "closeButton");
    step(12);

    // Watched: the hint shows at once, the page stays open and takes taps.
    press(*r, "dougaButton");
    ad()->finishedRewardedAdCallback(VideoAdResult::FINISHED);
    // Checked without a step in between: the callback itself saves the hint, counts it and redraws
    // the page.
    EXPECT_EQ(sm()->jissekiHint[5], 1);
    EXPECT_EQ(sm()->logRewardJissekiHintNum, 1);
    EXPECT_FALSE(shown(r->control("dougaButton")));
    const std::string hint = root->pro->tables->getJissekiData(5, 4);
    EXPECT_EQ(recordText("jissekiHintText"), Sutility::kaigyo_henkan(hint));
    EXPECT_DOUBLE_EQ(r->text("jissekiHintText")->y(), JissekiSyousaiPop::HINT_Y);
    EXPECT_DOUBLE_EQ(badge->y(), JissekiSyousaiPop::BADGE_Y);
    step();
    EXPECT_EQ(r->stat, 1);
    EXPECT_LT(r->currentFrame(), Popup::CLOSE_FROM);
    shootStage("zukan_record_hint");
    // The next record without a hint offers the video again, and it asks.
    press(*r, "nextButton");
    EXPECT_EQ(r->getPageNo(), 6);
    EXPECT_TRUE(shown(r->control("dougaButton")));
    // Asking again on record 6 shows that the finished request for record 5 left nothing behind
    // that blocks a new one.
    press(*r, "dougaButton");
    EXPECT_TRUE(r->isVideoPending());
    EXPECT_EQ(ad()->pendingRewardEvent(), "JissekiHint");
}

TEST_F(ScreensZukanTest, AHintGoesToTheRecordAskedForAndAClosedPageIsLeftAlone) {
    scene()->popups().open<JissekiSyousaiPop>(7);
    step(12);
    // Holds shared ownership, so the popup can still be used here after close() has been called on
    // it.
    std::shared_ptr<JissekiSyousaiPop> asker = scene()->popups().held<JissekiSyousaiPop>();
    press(*asker, "dougaButton");
    ASSERT_TRUE(asker->isVideoPending());
    // The page turns and starts to close before the result (nothing the player could do, but
    // the grant must not follow the page).
    asker->nextPage();
    asker->close();
    // Set after the page turn, because drawing an achieved record changes its flag from 1 to 2.
    // Page 8 was drawn while the flag was 0, so a 1 that survives the callback proves that the
    // closing page wasn't drawn again.
    sm()->jissekiNoticeFlg[8] = 1;
    ad()->finishedRewardedAdCallback(VideoAdResult::FINISHED);
    // The grant must go to the record noted when the video was asked for, 7, and not to the 8 the
    // page has since turned to.
    EXPECT_EQ(sm()->jissekiHint[7], 1) << "the record asked for";
    EXPECT_EQ(sm()->jissekiHint[8], 0);
    EXPECT_EQ(sm()->jissekiNoticeFlg[8], 1) << "the closing page was not drawn again";
}

TEST_F(ScreensZukanTest, RecordEndsHideTheirPageButtons) {
    scene()->popups().open<JissekiSyousaiPop>(80);
    step(12);
    EXPECT_FALSE(shown(record()->control("nextButton")));
    EXPECT_TRUE(shown(record()->control("prevButton")));
    // Calls the method directly, past the button: 79 calls go from 80 to 1 and the last one must
    // do nothing.
    for (int i = 0; i < 80; ++i) record()->prevPage();
    EXPECT_EQ(record()->getPageNo(), 1);
    EXPECT_FALSE(shown(record()->control("prevButton")));
    EXPECT_TRUE(shown(record()->control("nextButton")));
    // Sharing an achieved record.
    achieve(1);
    // The camera button is hidden on an unachieved record, so the page must be drawn with the new
    // flag before the button can be pressed.
    record()->pageUpdate();
    press(*record(), "cameraButton");
    ASSERT_TRUE(scene()->popups().has<SharePop>());
    EXPECT_EQ(scene()->popups().get<SharePop>()->getPictureType(),
              StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_JISSEKI);
}
