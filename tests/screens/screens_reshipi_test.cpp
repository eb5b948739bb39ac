// The recipe book opened from the HUD of the real game: the range it shows for a page, the
// page steps of plus and minus, the knob on the scroll bar (its mapping as a table), the next
// ingredient and the buy button, and the page kept only when the book closes.
#include "runtime/display/TextField.h"
#include "screens/ReshipiPop.h"
#include "state/BitmapDataMaster.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "support/MainSceneFixture.h"
#include "support/SoundStarts.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/Tutility.h"

namespace {
using Book = ReshipiPop;

class ScreensReshipiTest : public MainSceneFixture {
  protected:
    // Opens the book from the HUD with B levels bought, record R, the saved page and money.
    ReshipiPop* openBook(int bought, int record, int page, double money = 0) {
        sm()->tenpuraBuyMaxLevel = bought;
        sm()->tenpuraMaxLevel = record;
        sm()->reshipiPageNo = page;
        sm()->money = money;
        scene()->keikaFrame = 0;
        stagewalk::tap(stagewalk::find(scene(), "reshipiButton/mc/dummy"));
        step();
        EXPECT_TRUE(startedSounds(*root, {"se_button"}).size() == 1);
        step(11);
        EXPECT_NE(book(), nullptr);
        EXPECT_EQ(book() ? book()->currentFrame() : 0, Popup::OPEN_STOP);
        return book();
    }
    ReshipiPop* book() { return scene()->popups().get<ReshipiPop>(); }
    std::string text(const std::string& name) { return book()->text(name)->text(); }
    double knobX() { return stagewalk::find(book(), "mc/scrollCurrentPosition")->x(); }
    // A press and release on a control's hit area, a frame each.
    void pressAndRelease(rt::DisplayObject* control) {
        const rt::Point p = stagewalk::centre(stagewalk::find(control, "dummy"));
        rt::PointerInput::get().press(p.x, p.y);
        step();
        pressedSounds = startedSounds(*root, {"se_button"});
        pressedFrame = dynamic_cast<rt::Clip*>(control)->currentFrame();
        rt::PointerInput::get().release(p.x, p.y);
        step(2);
    }
    double barY() { return stagewalk::centre(stagewalk::find(book(), "mc/scrollBar")).y; }
    void closeBook() {
        stagewalk::tap(book()->control("closeButton"));
        for (int i = 0; i < 14 && book(); ++i) step();
        ASSERT_EQ(book(), nullptr);
    }
    std::vector<std::string> pressedSounds;
    int pressedFrame = 0;
};
}  // namespace

TEST(ScreensReshipiKnobTest, TheKnobsPlaceAndThePageItReadsBackAsATable) {
    struct Case {
        double x;
        int bought, page, want;
    };
    const std::vector<Case> cases = {
        // Six or fewer levels bought: one page, the knob at its left end.
        {100, 6, 6, 6},
        {300, 6, 6, 6},
        {600, 4, 4, 4},
        {135, 1, 1, 1},
        // Seven: only the ends decide; between them the page stays.
        {135, 7, 7, 6},
        {120, 7, 7, 6},
        {505, 7, 6, 7},
        {600, 7, 6, 7},
        {300, 7, 6, 6},
        {300, 7, 7, 7},
        {504.9, 7, 6, 6},
        // Ten: pages 7 to 9 in three equal parts of the open stretch.
        {135.1, 10, 6, 7},
        {258.3, 10, 6, 7},
        {258.4, 10, 6, 8},
        {381.6, 10, 6, 8},
        {381.7, 10, 6, 9},
        {504.9, 10, 6, 9},
        {505, 10, 6, 10},
        {-50, 10, 9, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Book::pageAt(c.x, c.bought, c.page), c.want)
            << "x " << c.x << " B " << c.bought << " page " << c.page;
    struct Place {
        int page, bought;
        double x;
    };
    for (const Place& p : std::vector<Place>{{3, 3, 135},
                                             {6, 6, 135},
                                             {6, 7, 135},
                                             {7, 7, 505},
                                             {8, 10, 320},
                                             {9, 10, 412.5},
                                             {6, 200, 135},
                                             {200, 200, 505},
                                             {103, 200, 135 + 370.0 * 97 / 194}})
        EXPECT_DOUBLE_EQ(Book::knobX(p.page, p.bought), p.x) << p.page << " of " << p.bought;
    // A knob put at a page's place reads back as that page, for every page of these books.
    for (int bought : {7, 8, 10, 57, 200})
        for (int page = Book::RANGE_MAX; page <= bought; ++page)
            EXPECT_EQ(Book::pageAt(Book::knobX(page, bought), bought, -1), page)
                << page << " of " << bought;
}

TEST_F(ScreensReshipiTest, ThePageShowsItsRangeCentredAtNinetyPercent) {
    struct Case {
        int page;
        std::vector<double> xs;
    };
    for (const Case& c : std::vector<Case>{{1, {320}},
                                           {3, {239, 320, 401}},
                                           {5, {158, 239, 320, 401, 482}},
                                           {6, {117, 198, 279, 360, 441, 522}},
                                           {12, {117, 198, 279, 360, 441, 522}}}) {
        SCOPED_TRACE(c.page);
        openBook(20, 20, c.page);
        const int n = static_cast<int>(c.xs.size());
        const int lowest = c.page - n + 1;
        for (int slot = 0; slot < 6; ++slot) {
            auto* piece = dynamic_cast<Tenpura*>(
                stagewalk::find(book(), "mc/tenpura" + std::to_string(slot)));
            auto* label = stagewalk::find(book(), "mc/tenpuraLevelMC" + std::to_string(slot));
            ASSERT_EQ(piece->visible(), slot < n) << slot;
            EXPECT_EQ(label->visible(), slot < n) << slot;
            if (slot >= n) continue;
            const double x = c.xs[static_cast<std::size_t>(slot)];
            EXPECT_DOUBLE_EQ(piece->x(), x);
            EXPECT_DOUBLE_EQ(label->x(), x);
            EXPECT_DOUBLE_EQ(piece->scaleX(), 0.9);
            EXPECT_EQ(piece->tenpuraBitmapA->bitmapData,
                      root->bitmapDataMaster->getTenpuraA(lowest + slot));
            EXPECT_EQ(text("tenpuraLevelMC" + std::to_string(slot) + ".tenpuraLevelText"),
                      std::to_string(lowest + slot));
        }
        EXPECT_EQ(text("tenpuraLevelHaniMinText"), std::to_string(lowest));
        EXPECT_EQ(text("tenpuraLevelHaniMaxText"), std::to_string(c.page));
        closeBook();
    }
}

TEST_F(ScreensReshipiTest, PlusAndMinusStepThePageWithinSixToBAndMoveTheKnob) {
    openBook(10, 10, 10);
    EXPECT_DOUBLE_EQ(knobX(), 505);
    pressAndRelease(book()->plusButton());
    EXPECT_TRUE(pressedSounds.empty()) << "plus at page B does nothing";
    EXPECT_EQ(pressedFrame, 1);
    EXPECT_EQ(book()->nextPageNo, 10);
    pressAndRelease(book()->minusButton());
    EXPECT_EQ(pressedSounds, std::vector<std::string>{"se_button"});
    EXPECT_EQ(pressedFrame, 2) << "pressed and stepping";
    EXPECT_EQ(book()->minusButton()->currentFrame(), 1) << "released";
    EXPECT_EQ(book()->nextPageNo, 9);
    EXPECT_DOUBLE_EQ(knobX(), 412.5);
    EXPECT_EQ(text("tenpuraLevelHaniMinText"), "4");
    for (int i = 0; i < 5; ++i) pressAndRelease(book()->minusButton());
    EXPECT_EQ(book()->nextPageNo, 6);
    EXPECT_TRUE(pressedSounds.empty()) << "minus at page 6 does nothing";
    EXPECT_DOUBLE_EQ(knobX(), 135);
    pressAndRelease(book()->plusButton());
    EXPECT_EQ(book()->nextPageNo, 7);
    // The page is the game's only once the book closes.
    EXPECT_EQ(sm()->reshipiPageNo, 10);
    closeBook();
    EXPECT_EQ(sm()->reshipiPageNo, 7);
    EXPECT_EQ(dynamic_cast<rt::TextField*>(
                  stagewalk::find(scene(), "reshipiButton/mc/reshipiTenpuraMaxLevelText"))
                  ->text(),
              "7");
    openBook(10, 10, sm()->reshipiPageNo);
    EXPECT_EQ(book()->nextPageNo, 7);
    EXPECT_DOUBLE_EQ(knobX(), Book::knobX(7, 10));
}

TEST_F(ScreensReshipiTest, ASmallBookIgnoresItsPageControlsAndItsBar) {
    openBook(4, 4, 4);
    pressAndRelease(book()->plusButton());
    EXPECT_TRUE(pressedSounds.empty());
    pressAndRelease(book()->minusButton());
    EXPECT_TRUE(pressedSounds.empty());
    auto& in = rt::PointerInput::get();
    in.press(400, barY());
    step();
    in.release(400, barY());
    step(2);
    EXPECT_EQ(book()->nextPageNo, 4);
    EXPECT_DOUBLE_EQ(knobX(), 135);
    EXPECT_EQ(text("tenpuraLevelHaniMaxText"), "4");
}

TEST_F(ScreensReshipiTest, TheKnobFollowsADragAlongTheBarAndThePageFollowsTheKnob) {
    openBook(10, 10, 8);
    auto& in = rt::PointerInput::get();
    const double y = barY();
    // A press beyond the bar's ends puts the knob at that end.
    in.press(110, y);
    step();
    EXPECT_DOUBLE_EQ(knobX(), 135);
    EXPECT_TRUE(book()->scrollBarDownFlg);
    EXPECT_FALSE(book()->plusButton()->mouseEnabled()) << "a drag owns the finger";
    step();
    EXPECT_EQ(book()->nextPageNo, 6);
    // The finger moves: the drag poll reports it within the frame, the scene moves the knob
    // on the next, and the page follows the knob a frame after that.
    for (double x : {200.0, 300.0, 400.0}) {
        in.move(x, y);
        step(2);
        EXPECT_DOUBLE_EQ(knobX(), x);
    }
    step();
    EXPECT_EQ(book()->nextPageNo, 9);
    EXPECT_DOUBLE_EQ(knobX(), 400) << "the knob stays where the finger left it";
    in.move(530, y);
    step(3);
    EXPECT_DOUBLE_EQ(knobX(), 505);
    EXPECT_EQ(book()->nextPageNo, 10);
    in.release(530, y);
    step();
    EXPECT_FALSE(book()->scrollBarDownFlg);
    EXPECT_TRUE(book()->plusButton()->mouseEnabled());
    // Moves after the release change nothing.
    in.move(200, y);
    step(2);
    EXPECT_EQ(book()->nextPageNo, 10);
    shootStage("reshipi_pop");
}

TEST_F(ScreensReshipiTest, TheBuyButtonIsSetFromMoneyPriceAndRecordAtOpening) {
    const double price = Value(root->pro->tables->getTenpuraData(8, 3)).toNumber();
    const double spec = Value(root->pro->tables->getTenpuraData(8, 2)).toNumber();
    struct Case {
        double money;
        int record;
        bool canBuy;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{
             {price, 8, true, root->pro->tables->getTenpuraData(8, 1)},
             {price - 1, 8, false, root->pro->tables->getTenpuraData(8, 1)},
             {price * 10, 7, false, "まだアゲてないよ"},
         }) {
        SCOPED_TRACE(c.money);
        openBook(7, c.record, 7, c.money);
        rt::Clip* buy = book()->control("nextTenpuraBuyButton");
        EXPECT_TRUE(buy->visible());
        EXPECT_EQ(buy->currentFrame(), c.canBuy ? 1 : 2);
        EXPECT_EQ(buy->mouseEnabled(), c.canBuy);
        EXPECT_EQ(text("nextTenpuraNameText"), c.name);
        EXPECT_EQ(book()->nextTenpuraLevel, 8);
        EXPECT_DOUBLE_EQ(book()->nextTenpuraPrice, price);
        EXPECT_EQ(text("nextTenpuraLevelMC.tenpuraLevelText"), "8");
        auto m = Tutility::convertMoneyStyle(spec, true);
        EXPECT_EQ(text("nextTenpuraSpecText"),
                  c.record >= 8 ? m[0] + "." + m[1] + m[2] + "/秒" : "－－－－");
        auto p = Tutility::convertMoneyStyle(price, true);
        EXPECT_EQ(text("nextTenpuraBuyButton.nextTenpuraPriceText"), p[0] + "." + p[1] + p[2]);
        auto* next = dynamic_cast<Tenpura*>(stagewalk::find(book(), "mc/nextTenpura"));
        EXPECT_TRUE(next->visible());
        EXPECT_EQ(next->tenpuraBitmapA->bitmapData, root->bitmapDataMaster->getTenpuraA(8));
        EXPECT_FALSE(stagewalk::find(book(), "mc/levelMaxMC")->visible());
        // Money earned while the book is open changes nothing.
        sm()->money = price * 100;
        step(2);
        EXPECT_EQ(buy->currentFrame(), c.canBuy ? 1 : 2);
        closeBook();
    }
    openBook(200, 200, 200, 1e150);
    EXPECT_FALSE(book()->control("nextTenpuraBuyButton")->visible());
    EXPECT_TRUE(stagewalk::find(book(), "mc/levelMaxMC")->visible());
    EXPECT_FALSE(stagewalk::find(book(), "mc/nextTenpura")->visible());
    EXPECT_EQ(text("nextTenpuraNameText"), "全部仕入れたヨ");
    EXPECT_EQ(text("nextTenpuraSpecText"), "－－－－");
    shootStage("reshipi_pop_all_bought");
}
