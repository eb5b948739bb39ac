// Experience and rank, the HUD refreshes, and the once-a-second update with its achievement
// checks.
#include <algorithm>
#include <array>
#include <set>

#include "clips/Gacha.h"
#include "clips/RankUpKanryouEnsyutsu.h"
#include "clips/Tenpura.h"
#include "clips/UseVadAde.h"
#include "clips/Zadizozir.h"
#include "scene/MainScene.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"

namespace {
// Gives null both when the path ends on nothing and when it ends on something other than a text
// field, because dynamic_cast yields null in either case. Each caller therefore tests the result
// before writing to it.
rt::TextField* text(rt::DisplayObject* o, std::initializer_list<const char*> names) {
    return dynamic_cast<rt::TextField*>(ClipHelpers::path(o, names));
}

rt::Clip* clip(rt::DisplayObject* o, std::initializer_list<const char*> names) {
    return dynamic_cast<rt::Clip*>(ClipHelpers::path(o, names));
}

// The result carries a font tag, so it has to go into a field through setHtmlText; setText would
// not treat the tag as markup.
std::string unit(const std::string& letters) {
    return "<font color=\"" + Tutility::UNIT_COLOR + "\">" + letters + "</font>";
}

// The pot levels that each of achievements 44 to 61 counts.
const std::array<std::set<int>, 18>& jissekiLevelSets() {
    // Built once, on the first call. The position in the array fixes the achievement: entry k
    // belongs to number 44 + k, so inserting or reordering a set shifts the meaning of those after
    // it. A level may stand in several sets. The last set contains the whole of the one before it,
    // so a pot that meets 60 also meets 61.
    static const std::array<std::set<int>, 18> sets = {{
        {78, 90, 96, 105, 132, 156, 178, 184, 199},
        {4,   5,   6,   9,   12,  13,  14,  15,  17,  22,  23,  27,  28,  32,  35,  37,
         41,  43,  44,  47,  59,  62,  71,  75,  77,  83,  88,  89,  93,  95,  98,  99,
         102, 104, 106, 112, 117, 119, 122, 128, 129, 130, 131, 136, 139, 140, 141, 142,
         143, 145, 148, 154, 161, 167, 173, 177, 179, 182, 183, 189, 196},
        {20, 29, 33, 39, 46, 53, 58, 113, 133, 137, 149, 181, 198},
        {36, 48, 68, 72, 81, 107, 126, 144, 152, 168, 172, 176, 180, 188, 190},
        {11, 16, 26, 40, 45, 50, 57, 64, 70, 74, 87},
        {51, 85, 102, 103, 115, 132, 159, 166, 175, 178, 185, 199},
        {3, 21, 56, 65, 80, 124, 151, 187, 193, 195, 197},
        {24, 94},
        {69, 123, 146, 158, 185},
        {76, 78, 111, 144},
        {22, 28, 47, 93, 122, 129, 136},
        {9, 32, 96, 140, 154, 176, 189},
        {59, 83, 110, 125, 134, 148},
        {6,   8,   12,  13,  17,  19,  20,  25,  26,  29,  31,  35,  39,  41,  47,  49,  55,
         59,  62,  63,  67,  70,  71,  75,  77,  80,  82,  83,  86,  89,  91,  92,  93,  94,
         95,  97,  98,  99,  104, 106, 109, 112, 117, 119, 120, 122, 128, 129, 130, 136, 139,
         145, 148, 150, 153, 159, 161, 167, 170, 173, 177, 179, 183, 189, 194, 195, 196, 198},
        {10, 61, 63, 109, 132, 159, 160, 171},
        {23, 53, 156, 190},
        {18, 30, 42, 54, 66, 100, 108, 120, 138, 191},
        {18, 30, 42, 54, 66, 100, 108, 120, 138, 150, 162, 174, 186, 191, 200},
    }};
    return sets;
}
}  // namespace

// The count is the index into the table: a combo of 1 gives 0 seconds, 2 gives 2, 5 gives 15.
int MainScene::comboBonusSeconds(int count) {
    static constexpr int kSeconds[] = {0, 0, 2, 4, 8, 15, 25, 40, 60, 80, 100};
    if (count <= 0) return 0;
    // Counts above 10 share the last entry, so 14 still gives 100; without the cap the read would
    // run past the table.
    return kSeconds[std::min(count, 10)];
}

rt::Clip* MainScene::hudClip(HudClip which) const {
    switch (which) {
        case HudClip::ReshipiButton:
            return reshipiButton;
        case HudClip::TenpuraStockMeter:
            return tenpuraStockMeter;
        case HudClip::ZukanButton:
            return zukanButton;
        case HudClip::ItemButton:
            return itemButton;
    }
    // Reached when the value matches none of the cases, so a caller has to be ready for null.
    return nullptr;
}

// Raises the rank by one step at most in a call and then redraws the gauge. It runs after each
// experience orb that lands, since expMCGotoTargetPoint adds one point and calls it at once.
void MainScene::rankUpdate() {
    if (!sm_) return;
    Tables* tables = main_->pro ? main_->pro->tables.get() : nullptr;
    // The last rank has no threshold: it is never left, and its gauge stays full.
    const bool last = sm_->rank >= StatusManager::RANK_MAX;
    // Zero stands for "no threshold", both at the last rank and when the tables are absent. The
    // tests for a positive threshold below then prevent a promotion at 0 experience and a division
    // by zero.
    const int threshold = last || !tables ? 0 : Value(tables->getRankData(sm_->rank, 1)).toInt();
    if (!last && threshold > 0 && sm_->exp >= threshold) {
        GameServices::playSE("se_rankUpKanryouEnsyutsu");
        ++sm_->rank;
        // Experience counts from zero within each rank; points beyond the threshold are not
        // carried over.
        sm_->exp = 0;
        sm_->addLog("アゲアゲランクアップ", sm_->rank);
        SysUtil::sendEventUnique("rank_" + MyUtil::formatZero(sm_->rank, 3));
        // A card still open keeps its place; the new rank shows on the gauge.
        openStaged(rankUpKanryouEnsyutsu, layerEnsyutsuDummy);
    }
    rt::DisplayObject* gauge = ClipHelpers::path(header, {"rankGauge"});
    if (auto* t = text(gauge, {"rankText"})) t->setText(std::to_string(sm_->rank));
    // The fill is the share of the threshold reached, capped at full: 30 points of 120 give a
    // scale of 0.25. With no threshold it is full at the last rank and empty when the tables are
    // absent.
    if (auto* fill = ClipHelpers::path(gauge, {"gauge"}))
        fill->setScaleY(threshold > 0 ? std::min(1.0, static_cast<double>(sm_->exp) / threshold)
                        : last        ? 1.0
                                      : 0.0);
}

// The converted value comes in three parts: the digits before the point, the digits after it and
// the unit letters. Only the letters get the unit colour; the tail, such as the per-second mark,
// follows outside that tag.
void MainScene::setMoneyText(rt::TextField* field, double value, const std::string& tail,
                             bool smallDecimals) const {
    if (!field) return;
    auto m = Tutility::convertMoneyStyle(value, true);
    const std::string decimals = smallDecimals ? "<font size=\"24\">" + m[1] + "</font>" : m[1];
    field->setHtmlText(m[0] + "." + decimals + unit(m[2]) + tail);
}

void MainScene::headerUpdate() {
    if (!sm_) return;
    rt::DisplayObject* waku = ClipHelpers::path(header, {"moneyWaku"});
    setMoneyText(text(waku, {"moneyText"}), sm_->money, "", true);
    // Has to run before the spec text below is written, so that the text shows the figure as it
    // stands after this call.
    sm_->specUpdate();
    if (auto* oil = ClipHelpers::path(waku, {"oilx10"})) oil->setVisible(sm_->oilTime > 0);
    setMoneyText(text(waku, {"specText"}), sm_->spec, "/秒", false);
    if (zadizozir) zadizozir->meterUpdate();
    vadAdeClockUpdate();
}

// Reached through headerUpdate. Each call with 3 or less left plays a sound, so an additional
// header refresh within the same second would be heard as a second beep.
void MainScene::vadAdeClockUpdate() {
    // Once the clip has passed CLOSE_FROM the clock is left alone; otherwise the start sound would
    // repeat for as long as the clip took to go.
    if (!useVadAde || useVadAde->currentFrame() > UseVadAde::CLOSE_FROM) return;
    auto* clock = text(useVadAde.get(), {"clock", "vadAdeTicketTimeText"});
    const int t = sm_->vadAdeTicketTime;
    if (t > 3) {
        if (clock) clock->setText(std::to_string(t));
        return;
    }
    // At 3, 2 and 1 the countdown sound plays, at 0 or below the start sound. It does not depend
    // on the clock field being found.
    GameServices::playSE(t > 0 ? "se_vadAdeTicketCountDown" : "se_vadAdeTicketStart");
    if (clock)
        clock->setHtmlText("<font color=\"#D64935\">" + std::to_string(std::max(t, 0)) + "</font>");
}

void MainScene::footerUpdate() {
    if (!sm_) return;
    rt::DisplayObject* wait = ClipHelpers::path(dish, {"konaIntervalMC"});
    if (wait && wait->visible())
        if (auto* t = text(wait, {"konaIntervalText"}))
            t->setHtmlText("満タンまで<br><font color=\"#FFFF00\">" +
                           Sutility::secHenkan(sm_->konaInterval) + "</font>");
    // Stands before the early return, so the gacha meter goes on updating while a reward or
    // mission clip holds the boost meters still.
    if (gacha) gacha->meterUpdate();
    if (missionClearEnsyutsu || gohoubiKakuninEnsyutsu || popups_.has<GohoubiUsePop>()) return;
    // A boost meter whose opening animation is running is left to that animation. Otherwise it
    // shows only while time remains, with 600 as full height: 150 left gives a scale of 0.25.
    auto meter = [](rt::DisplayObject* mc, int time, bool keep) {
        if (!mc || keep) return;
        mc->setVisible(time > 0);
        if (auto* m = ClipHelpers::path(mc, {"meter"}))
            m->setScaleY(static_cast<double>(std::max(time, 0)) / 600);
    };
    meter(ClipHelpers::path(tenpuraStockMeter, {"mc", "boostKonaTimeMC"}), sm_->boostKonaTime,
          boostKonaAnimation != nullptr);
    meter(ClipHelpers::path(reshipiButton, {"mc", "boostTicketTimeMC"}), sm_->boostTicketTime,
          boostTicketAnimation != nullptr);
}

void MainScene::buttonUpdate() {
    if (!sm_) return;
    BitmapDataMaster* bm = main_->bitmapDataMaster;
    Tables* tables = main_->pro ? main_->pro->tables.get() : nullptr;
    // The page number is itself the highest level shown, and the lowest lies five below it but not
    // under 1. Page 10 shows levels 5 to 10, page 3 shows 1 to 3.
    reshipiTenpuraMaxLevel = std::clamp(sm_->reshipiPageNo, 1, StatusManager::TENPURA_LEVEL_MAX);
    reshipiTenpuraMinLevel = std::max(1, reshipiTenpuraMaxLevel - 5);
    rt::DisplayObject* mc = ClipHelpers::path(reshipiButton, {"mc"});
    // Puts the picture of a level on a Tenpura piece and records the level with it, so the two
    // agree. Image A is shown and B hidden. A holder that is not a Tenpura, or a missing bitmap
    // master, leaves everything as it was.
    auto picture = [bm](rt::DisplayObject* holder, int level, double scale) {
        auto* piece = dynamic_cast<Tenpura*>(holder);
        if (!piece || !bm) return;
        piece->changeBitmapData(bm->getTenpuraA(level));
        piece->level = level;
        if (piece->tenpuraA) piece->tenpuraA->setVisible(true);
        if (piece->tenpuraB) piece->tenpuraB->setVisible(false);
        piece->setScaleX(scale);
        piece->setScaleY(scale);
    };
    picture(ClipHelpers::path(mc, {"reshipiTenpuraMin"}), reshipiTenpuraMinLevel, 0.7);
    picture(ClipHelpers::path(mc, {"reshipiTenpuraMax"}), reshipiTenpuraMaxLevel, 0.7);
    if (auto* t = text(mc, {"reshipiTenpuraMinLevelText"}))
        t->setText(std::to_string(reshipiTenpuraMinLevel));
    if (auto* t = text(mc, {"reshipiTenpuraMaxLevelText"}))
        t->setText(std::to_string(reshipiTenpuraMaxLevel));
    // While one of these clips or popups is up, the frame and the badge keep their last look
    // instead of following the ticket time.
    if (!missionClearEnsyutsu && !gohoubiKakuninEnsyutsu && !popups_.has<GohoubiUsePop>() &&
        !boostTicketAnimation) {
        const bool boost = sm_->boostTicketTime > 0;
        if (auto* waku = clip(mc, {"reshipiWaku"})) waku->gotoAndStop(boost ? 2 : 1);
        if (auto* badge = ClipHelpers::path(mc, {"boostMC"})) badge->setVisible(boost);
    }
    rt::Clip* bubble = clip(mc, {"nextTenpuraFukidashi"});
    const int next = sm_->tenpuraBuyMaxLevel + 1;
    if (bubble) {
        bubble->setMouseEnabled(true);
        bubble->setMouseChildren(true);
        // The bubble offers the level after the highest one bought, and goes away when that would
        // lie beyond the last level.
        bubble->setVisible(next <= StatusManager::TENPURA_LEVEL_MAX);
    }
    if (bubble && next <= StatusManager::TENPURA_LEVEL_MAX) {
        rt::Clip* inner = clip(bubble, {"mc"});
        picture(ClipHelpers::path(inner, {"nextTenpura"}), next, 0.7);
        // Without tables the price counts as 0, so the affordable branch is taken; the name is
        // then left unchanged.
        const double price = tables ? Value(tables->getTenpuraData(next, 3)).toNumber() : 0;
        auto* name = text(inner, {"nextTenpuraNameText"});
        auto* priceText = text(inner, {"nextTenpuraPriceText"});
        auto* notice = ClipHelpers::path(inner, {"notice"});
        // Money equal to the price is enough.
        if (sm_->money >= price) {
            if (inner) inner->gotoAndStop(2);
            if (name && tables) name->setText(tables->getTenpuraData(next, 1));
            if (priceText) priceText->setVisible(false);
            if (notice) notice->setVisible(true);
            // This method runs every second, so the bubble's animation is started only from its
            // resting frame; an unconditional jump would restart it each time.
            if (bubble->currentFrame() < 2) bubble->gotoAndPlay(2);
        } else {
            if (inner) inner->gotoAndStop(1);
            if (name) name->setText("次の具材の値段");
            if (priceText) {
                priceText->setVisible(true);
                auto m = Tutility::convertMoneyStyle(price, true);
                priceText->setHtmlText(m[0] + "." + m[1] + unit(m[2]));
            }
            if (notice) notice->setVisible(false);
            if (bubble->currentFrame() >= 2) bubble->gotoAndStop(1);
        }
    }
    if (auto* ticket = ClipHelpers::path(itemButton, {"mc", "miniGameTicketButton"}))
        ticket->setVisible(sm_->itemVec[StatusManager::ITEM_TYPE_MINI_GAME_TICKET] > 0);
    int items = 0;
    // Item numbers start at 1, so entry 0 is left out of the sum.
    for (int i = 1; i <= StatusManager::ITEM_MAX; ++i) items += sm_->itemVec[i];
    if (auto* t = text(itemButton, {"mc", "itemNumMC", "itemNumText"}))
        t->setText(std::to_string(items));
    // A flag of 1 marks something new. Other values do not count, such as the 2 that
    // kisekaeCellPhase writes once a cell has been tapped. Entry 0 is skipped, which requires the
    // array to have at least one element.
    const bool jisseki = std::any_of(sm_->jissekiNoticeFlg.begin() + 1, sm_->jissekiNoticeFlg.end(),
                                     [](int f) { return f == 1; });
    auto anyNew = [](const auto& flags) {
        return std::any_of(flags.begin() + 1, flags.end(), [](int f) { return f == 1; });
    };
    const bool kisekae = anyNew(sm_->kisekaeItems1NoticeFlg) ||
                         anyNew(sm_->kisekaeItems2NoticeFlg) || anyNew(sm_->kisekaeItems3NoticeFlg);
    if (auto* n = ClipHelpers::path(zukanButton, {"mc", "notice"})) n->setVisible(jisseki);
    if (auto* n = ClipHelpers::path(kisekaeButton, {"notice"})) n->setVisible(kisekae);
}

// Writes the piece count and the limit, then moves the full-pot sign by its current frame, so
// repeated calls with the same count do not restart it.
void MainScene::nabeCapacityFukidashiUpdate() {
    if (!sm_) return;
    const int count = getTenpuraNum();
    rt::DisplayObject* mc = ClipHelpers::path(nabeCapacityFukidashi, {"mc"});
    if (auto* t = text(mc, {"currentCapacityText"})) t->setText(std::to_string(count));
    if (auto* t = text(mc, {"maxCapacityText"}))
        t->setText(std::to_string(StatusManager::TENPURA_MAX));
    if (!gomiKanban) return;
    const int f = gomiKanban->currentFrame();
    // A full pot starts the sign at frame 3 if it is still below that. When room appears, a sign
    // between 3 and 17 jumps to 18; one already past 17 is left to run on.
    if (count >= StatusManager::TENPURA_MAX) {
        if (f < 3) gomiKanban->gotoAndPlay(3);
    } else if (f >= 3 && f <= 17) {
        gomiKanban->gotoAndPlay(18);
    }
}

// One tick of the game's clock: the state advances first, the displays follow, and the achievement
// checks come last on the resulting pot.
void MainScene::timeUpdate() {
    if (!sm_) return;
    const bool flg1 = !missionClearEnsyutsu && !gohoubiKakuninEnsyutsu &&
                      !popups_.has<GohoubiUsePop>() && !boostKonaAnimation && !boostTicketAnimation;
    // A single tutorial with an event in progress is enough to hold back the second flag.
    bool tutorialIdle = true;
    for (int id = 0; id < TutorialScripts::COUNT; ++id)
        if (TutorialScripts::counters(*sm_, id).event > 0) tutorialIdle = false;
    const bool flg2 = useVadAde && useVadAde->currentFrame() >= 123 && !popups_.has<ReviewPop1>() &&
                      !popups_.has<ReviewPop2>() && !popups_.has<ReviewPop3>() &&
                      !rankUpKanryouEnsyutsu && !newTenpuraEnsyutsu && tutorialIdle;
    // Comes before the HUD refreshes, so that they draw the times left after this second and not
    // those before it.
    sm_->timeUpdate(flg1, flg2);
    // From frame 153 on, the clip is past the point where close is called, so this does not ask
    // again on every later tick.
    if (sm_->vadAdeTicketTime <= 0 && useVadAde && useVadAde->currentFrame() < 153)
        useVadAde->close();
    headerUpdate();
    footerUpdate();
    buttonUpdate();
    tenpuraStockUpdate();
    popups_.secondUpdate();

    const int num = getTenpuraNum();
    if (num >= StatusManager::TENPURA_MAX) sm_->addJissekiTassei(9, 1);
    // These three grow by 1 for each tick with a piece in hand. On a tick without one, the negated
    // tally is passed: a tally of 12 gets -12, which brings it back to 0. The hold is sampled once
    // a second, so a release and new catch between two ticks goes unnoticed.
    for (int n : {28, 29, 30}) sm_->addJissekiTassei(n, catchFlg ? 1 : -sm_->jissekiTassei[n]);
    // Counts the dress-up entries above 0 over all three lists, leaving out entry 0 of each. The
    // limits below are tested separately, so 21 owned items report both 37 and 38.
    int owned = 0;
    for (const auto* items : {&sm_->kisekaeItems1, &sm_->kisekaeItems2})
        owned += static_cast<int>(
            std::count_if(items->begin() + 1, items->end(), [](int v) { return v > 0; }));
    owned += static_cast<int>(std::count_if(sm_->kisekaeItems3.begin() + 1,
                                            sm_->kisekaeItems3.end(), [](int v) { return v > 0; }));
    if (owned >= 7) sm_->addJissekiTassei(37, 1);
    if (owned >= 21) sm_->addJissekiTassei(38, 1);
    if (owned >= 192) sm_->addJissekiTassei(39, 1);
    const auto& sets = jissekiLevelSets();
    // Counting the pot once by level lets all the sets and the all-different check below read it
    // without walking the pieces again.
    std::array<int, StatusManager::TENPURA_LEVEL_MAX + 1> perLevel{};
    // Empty slots are skipped, and the range test keeps a level from indexing outside the array.
    for (auto& p : sm_->tenpuraVec)
        if (p && p->level >= 1 && p->level <= StatusManager::TENPURA_LEVEL_MAX)
            ++perLevel[p->level];
    for (std::size_t k = 0; k < sets.size(); ++k) {
        int n = 0;
        // Repeated levels add up: 12 pieces of level 24 and 8 of level 94 make 20 for entry 7,
        // which reports achievement 51.
        for (int level : sets[k]) n += perLevel[level];
        if (n >= 20) sm_->addJissekiTassei(44 + static_cast<int>(k), 1);
    }
    // An empty or sparse pot also passes this test, which is why the achievement asks for a full
    // pot as well.
    const bool allDifferent =
        std::none_of(perLevel.begin(), perLevel.end(), [](int c) { return c > 1; });
    if (num >= StatusManager::TENPURA_MAX && allDifferent) sm_->addJissekiTassei(62, 1);
}
