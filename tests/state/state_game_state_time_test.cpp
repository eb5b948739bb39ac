/*
 * Checks how the game state moves with time, in one-second ticks and in one step after an absence.
 * timeUpdate lowers the timers and pays the income; houchiBonusMoney and houchiBonusOther do the
 * same for time away, measured from two wall-clock times that chudan_money and chudan_other store
 * at a suspend. Flags read through pro() tell whether a stored absence has been dealt with, so the
 * order of suspend, clock change and return matters. A last test covers the sound switches.
 */
#include "support/GameStateFixture.h"
#include "ui/MySound.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"

namespace {
using SM = StatusManager;

// The timers of the game state, in one place for tables of cases.
struct Timers {
    // The tables fill this struct by position, so a new field needs the same place here, in
    // timersOf and in the table rows.
    int boostKona, boostTicket, vadAde, oil, kona, gacha;
    bool operator==(const Timers&) const = default;
};
Timers timersOf(const SM& s) {
    return {s.boostKonaTime, s.boostTicketTime, s.vadAdeTicketTime,
            s.oilTime,       s.konaInterval,    s.gachaInterval};
}
void setTimers(SM& s, const Timers& t) {
    s.boostKonaTime = t.boostKona;
    s.boostTicketTime = t.boostTicket;
    s.vadAdeTicketTime = t.vadAde;
    s.oilTime = t.oil;
    s.konaInterval = t.kona;
    s.gachaInterval = t.gacha;
}
// GoogleTest prints both sides of a failed comparison with this, in the field order of the table
// rows.
std::ostream& operator<<(std::ostream& o, const Timers& t) {
    return o << "{" << t.boostKona << ", " << t.boostTicket << ", " << t.vadAde << ", " << t.oil
             << ", " << t.kona << ", " << t.gacha << "}";
}

using StateGameStateTimeTest = GameStateFixture;

// flg1 lets both boosts run, flg2 the VadAde time. In the third row flg1 alone is set, so
// boostKona goes from 1 to 0 while vadAde stays at 5. A slot value below 0, here -20, is left as
// it is.
TEST_F(StateGameStateTimeTest, ATickCountsDownTheTimersItsFlagsAllowAndPaysTheIncome) {
    struct Case {
        bool flg1, flg2;
        Timers start, end;
    } cases[] = {
        {true, true, {600, 600, 30, 300, 900, 300}, {599, 599, 29, 299, 899, 299}},
        // Held boosts and VadAde time; the oil, the refill wait and the slot still run.
        {false, false, {600, 600, 30, 300, 900, 300}, {600, 600, 30, 299, 899, 299}},
        {true, false, {1, 0, 5, 1, 0, -20}, {0, 0, 5, 0, 0, -20}},
        {false, true, {0, 1, 1, 0, 2, 1}, {0, 1, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SM& s = state();
        setTimers(s, c.start);
        s.timeUpdate(c.flg1, c.flg2);
        EXPECT_EQ(timersOf(s), c.end) << c.flg1 << c.flg2 << " from " << c.start;
    }

    // Income: levels 1, 1 and 3 earn 10 + 10 + 40 a second, ten times that with the oil.
    SM& s = state();
    setTimers(s, {});
    putPiece(0, 1);
    putPiece(4, 1);
    putPiece(24, 3);
    s.money = 5;
    s.timeUpdate(true, true);
    EXPECT_EQ(s.spec, 60);
    EXPECT_EQ(s.money, 65);
    // The tick lowers the oil before it works out the rate: 2 becomes 1 and the rate is 600, then
    // 1 becomes 0 and the rate is 60 again.
    s.oilTime = 2;
    s.timeUpdate(true, true);
    EXPECT_EQ(s.spec, 600) << "the oil still ran during this second";
    EXPECT_EQ(s.money, 665);
    s.timeUpdate(true, true);
    EXPECT_EQ(s.spec, 60);
}

TEST_F(StateGameStateTimeTest, ATickCountsPlayTimeUpToItsCapAndThePlayTimeRecords) {
    SM& s = state();
    s.timeUpdate(true, true);
    EXPECT_EQ(s.playTime, 1);
    for (int no : {64, 65, 66}) EXPECT_EQ(s.jissekiTassei[no], 1) << no;
    s.playTime = SM::PLAY_TIME_MAX;
    s.timeUpdate(true, true);
    EXPECT_EQ(s.playTime, SM::PLAY_TIME_MAX);
}

TEST_F(StateGameStateTimeTest, AFinishedRefillWaitFillsTheStock) {
    SM& s = state();
    s.tenpuraStock = 0;
    s.konaInterval = 1;
    s.timeUpdate(true, true);
    EXPECT_EQ(s.konaInterval, 0);
    EXPECT_EQ(s.tenpuraStock, 25);
    // Even a wait already over refills, with the flour boost while it runs.
    s.tenpuraStock = 3;
    // The boosted maximum is 25 * 1.5 = 37.5, cut to 37. The stock is set to it, not raised by it,
    // or 3 would become 40.
    s.boostKonaTime = 10;
    s.addKonaInterval(-3);
    EXPECT_EQ(s.tenpuraStock, 37);
    s.konaInterval = 900;
    s.addKonaInterval(-3);
    EXPECT_EQ(s.konaInterval, 897);
    EXPECT_EQ(s.tenpuraStock, 37);
}

// A piece of level n earns 10 * 2^(n - 1) a second: levels 2, 2 and 5 give 200, and 2000 with the
// oil. Level 34 gives 10 * 2^33, which a 32-bit integer could not hold.
TEST_F(StateGameStateTimeTest, IncomeIsTheSumOfThePotsPiecesTimesTenWithTheOil) {
    struct Case {
        std::vector<int> levels;
        int oil;
        double spec;
    } cases[] = {
        {{}, 0, 0},
        {{}, 300, 0},
        {{1}, 0, 10},
        {{1}, 300, 100},
        {{2, 2, 5}, 0, 20 + 20 + 160},
        {{2, 2, 5}, 1, 2000},
        {{34}, 0, 10 * 8589934592.0},
        // A label-less slot with level 0 earns nothing.
        {{0, 1}, 0, 10},
    };
    for (const auto& c : cases) {
        SM& s = state();
        // The loop shares one state, so pieces of the case before would add to the sum.
        s.tenpuraVec.fill(nullptr);
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            putPiece(static_cast<int>(i), c.levels[i]);
        s.oilTime = c.oil;
        s.specUpdate();
        EXPECT_EQ(s.spec, c.spec) << c.levels.size() << " pieces, oil " << c.oil;
    }
}

// The plain maximum is rank + 24. The boost multiplies it by 1.5 and drops the fraction, so rank
// 11 gives 35 * 1.5 = 52.5, hence 52. It needs both time left and the flag: with boostKamiFlg
// false, rank 11 stays at 35.
TEST_F(StateGameStateTimeTest, TheStockMaximumGrowsWithRankAndByHalfWithTheFlourBoost) {
    struct Case {
        int rank, boost;
        bool boostKamiFlg;
        int max;
    } cases[] = {
        {1, 0, true, 25},  {99, 0, true, 123}, {1, 600, true, 37}, {99, 1, true, 184},
        {10, 5, true, 51}, {11, 5, true, 52},  {11, 5, false, 35}, {1, 600, false, 25},
    };
    for (const auto& c : cases) {
        SM& s = state();
        s.rank = c.rank;
        s.boostKonaTime = c.boost;
        EXPECT_EQ(s.getTenpuraStockMax(c.boostKamiFlg), c.max)
            << "rank " << c.rank << " boost " << c.boost << " flag " << c.boostKamiFlg;
    }
}

// At 10 a second, less than a minute pays nothing and the first hour pays in full. From one to ten
// hours the average is 5.25 a second, so 32400 * 5.25 = 170100 comes on top of 36000. After that
// it is 0.5 a second, up to a limit of seven days.
TEST_F(StateGameStateTimeTest, IdleMoneyFollowsItsThreeBands) {
    struct Case {
        double awaySeconds;
        double money;
    } cases[] =
        {
            {59, 0},         {60, 600},       {3599, 35990},       {3600, 36000},
            {36000, 206100}, {86400, 231300}, {7 * 86400, 490500}, {10 * 86400, 490500},
            {-3600, 0},  // the clock was set back
        };
    for (const auto& c : cases) {
        SM& s = state();
        s.tutorialFlg = SM::TUTORIAL_OPENING;
        s.tenpuraVec.fill(nullptr);
        putPiece(7, 1);  // 10 a second
        s.houchiMoney = 0;
        s.houchiPopOpenFlg = false;
        // Both values must be replaced: the money flag ends at 0 when a bonus waits and at 1 when
        // there is none, and the title flag is cleared either way.
        pro().setChudanOK_money(5);
        pro().setTitleSceneToMainScene(1);
        awayFor(SM::CHUDAN_TIME_MONEY_KEY, c.awaySeconds);
        s.houchiBonusMoney();
        EXPECT_NEAR(s.houchiMoney, c.money, 1e-6) << c.awaySeconds << " s away";
        EXPECT_EQ(s.houchiPopOpenFlg, c.money > 0) << c.awaySeconds;
        EXPECT_EQ(pro().getChudanOK_money(), c.money > 0 ? 0 : 1) << c.awaySeconds;
        EXPECT_EQ(pro().getTitleSceneToMainScene(), 0);
    }
}

TEST_F(StateGameStateTimeTest, IdleMoneyIsEarnedWithoutTheOilAndOfferedOnlyAfterTheOpening) {
    SM& s = state();
    putPiece(0, 4);  // 80 a second
    s.oilTime = 300;
    s.tutorialFlg = SM::TUTORIAL_OPENING;
    awayFor(SM::CHUDAN_TIME_MONEY_KEY, 60);
    s.houchiBonusMoney();
    // The rate includes the oil, 80 * 10 = 800, but the absence is paid at the plain 80.
    EXPECT_EQ(s.spec, 800);
    EXPECT_EQ(s.houchiMoney, 80 * 60);

    // Before the opening is done the money is worked out but not offered.
    s.tutorialFlg = 0;
    s.houchiPopOpenFlg = false;
    pro().setChudanOK_money(1);
    s.houchiBonusMoney();
    EXPECT_FALSE(s.houchiPopOpenFlg);
    EXPECT_EQ(pro().getChudanOK_money(), 1);

    // No clock stored: nothing but the title flag.
    store().data[SM::CHUDAN_TIME_MONEY_KEY] = nullptr;
    s.houchiMoney = 0;
    pro().setTitleSceneToMainScene(1);
    s.houchiBonusMoney();
    EXPECT_EQ(s.houchiMoney, 0);
    EXPECT_EQ(pro().getTitleSceneToMainScene(), 0);
}

// The slot is lowered in full, 300 - 500 = -200, while the other timers stop at 0. A slot already
// below 0 is not lowered again. flg1 holds the boosts as in a tick, but the VadAde time runs on
// here. Seven days are 604800 seconds.
TEST_F(StateGameStateTimeTest, TheTimeAwayLowersEachTimer) {
    struct Case {
        const char* what;
        bool flg1;
        double away;
        Timers start, end;
    } cases[] = {
        {"boosts", true, 100, {600, 50, 0, 0, 0, 0}, {500, 0, 0, 0, 0, 0}},
        {"boosts held", false, 100, {600, 50, 0, 0, 0, 0}, {600, 50, 0, 0, 0, 0}},
        {"VadAde and oil run either way", false, 100, {0, 0, 30, 300, 0, 0}, {0, 0, 0, 200, 0, 0}},
        {"refill wait", true, 59, {0, 0, 0, 0, 900, 0}, {0, 0, 0, 0, 841, 0}},
        {"slot may end below 0", true, 500, {0, 0, 0, 0, 0, 300}, {0, 0, 0, 0, 0, -200}},
        {"a ready slot stays", true, 500, {0, 0, 0, 0, 0, -5}, {0, 0, 0, 0, 0, -5}},
        {"ten days count as seven",
         true,
         10 * 86400.0,
         {600, 600, 30, 300, 900, 300},
         {0, 0, 0, 0, 0, 300 - 604800}},
        {"a clock set back changes nothing",
         true,
         -500,
         {600, 600, 30, 300, 900, 300},
         {600, 600, 30, 300, 900, 300}},
    };
    for (const auto& c : cases) {
        relaunch(false);  // the time away is applied once per run
        boot();
        SM& s = state();
        setTimers(s, c.start);
        awayFor(SM::CHUDAN_TIME_OTHER_KEY, c.away);
        s.houchiBonusOther(c.flg1);
        EXPECT_EQ(timersOf(s), c.end) << c.what;
        EXPECT_EQ(pro().getChudanOK_other(), 1) << c.what;
    }
}

TEST_F(StateGameStateTimeTest, ARefillWaitThatEndsAwayFillsTheStockWithTheBoostThatIsLeft) {
    SM& s = state();
    s.tenpuraStock = 0;
    // The boost outlasts the wait, with 1200 - 1000 = 200 seconds left, so the refill gives 37
    // rather than 25.
    setTimers(s, {1200, 0, 0, 0, 900, 0});
    awayFor(SM::CHUDAN_TIME_OTHER_KEY, 1000);
    s.houchiBonusOther();
    EXPECT_EQ(s.konaInterval, 0);
    EXPECT_EQ(s.boostKonaTime, 200);
    EXPECT_EQ(s.tenpuraStock, 37);
}

TEST_F(StateGameStateTimeTest, FortyEightHoursAwayAdvanceTheLongAbsenceRecord) {
    SM& s = state();
    awayFor(SM::CHUDAN_TIME_OTHER_KEY, 172799);
    s.houchiBonusOther();
    EXPECT_EQ(s.jissekiTassei[63], 0);
    EXPECT_EQ(s.jissekiNoticeFlg[63], 0);

    // This run's absence has already been applied, so the second half needs a new run.
    SM& next = restart();
    awayFor(SM::CHUDAN_TIME_OTHER_KEY, 172800);
    next.houchiBonusOther();
    EXPECT_EQ(next.jissekiTassei[63], 1);
    EXPECT_EQ(next.jissekiNoticeFlg[63], 1);
}

TEST_F(StateGameStateTimeTest, ARebuildAppliesOnlyTheTimeAwayNotCountedYet) {
    SM& s = state();
    s.konaInterval = 900;
    awayFor(SM::CHUDAN_TIME_OTHER_KEY, 100);
    EXPECT_EQ(pro().getChudanOK_other(), 0);
    s.houchiBonusOther();
    EXPECT_EQ(s.konaInterval, 800);
    // Ten seconds of play, then the scene is built again a second later.
    for (int i = 0; i < 10; ++i) {
        advanceClock(1);
        s.timeUpdate(true, true);
    }
    EXPECT_EQ(s.konaInterval, 790);
    advanceClock(1);
    // Eleven seconds have passed since the last call, but the ticks counted ten of them. Taking
    // off all eleven would give 779.
    s.houchiBonusOther();
    EXPECT_EQ(s.konaInterval, 789);
    s.houchiBonusOther();
    EXPECT_EQ(s.konaInterval, 789);
    // A suspend restarts the clock; the return applies the new absence alone.
    s.chudan_other();
    advanceClock(50);
    s.houchiBonusOther();
    EXPECT_EQ(s.konaInterval, 739);
}

TEST_F(StateGameStateTimeTest, SuspendClocksStoreTheCurrentTimeAndAClockSetBackCostsOneAbsence) {
    SM& s = state();
    const double t0 = rt::Clock::wallMs();
    // No clock yet: stored and flushed whatever the flags say.
    s.chudan_money();
    s.chudan_other();
    EXPECT_EQ(savedInt(SM::CHUDAN_TIME_MONEY_KEY), static_cast<long long>(t0));
    EXPECT_EQ(savedInt(SM::CHUDAN_TIME_OTHER_KEY), static_cast<long long>(t0));
    // A bonus waiting (flag 0) keeps the older time, so it grows with the next absence.
    advanceClock(30);
    pro().setChudanOK_money(0);
    s.chudan_money();
    EXPECT_EQ(store().data.get(SM::CHUDAN_TIME_MONEY_KEY).toNumber(), t0);
    pro().setChudanOK_money(1);
    s.chudan_money();
    EXPECT_EQ(store().data.get(SM::CHUDAN_TIME_MONEY_KEY).toNumber(), t0 + 30000);

    // The device clock runs an hour ahead at a suspend and is set right before the return.
    pro().setChudanOK_other(1);
    rt::Clock::shiftWall(3600 * 1000.0);
    s.chudan_money();
    s.chudan_other();
    EXPECT_EQ(savedInt(SM::CHUDAN_TIME_MONEY_KEY), static_cast<long long>(rt::Clock::wallMs()));
    EXPECT_EQ(savedInt(SM::CHUDAN_TIME_OTHER_KEY), static_cast<long long>(rt::Clock::wallMs()));
    // The stored times now lie an hour in the future, an absence of -3600 seconds.
    rt::Clock::shiftWall(-3600 * 1000.0);
    putPiece(0, 1);
    s.tutorialFlg = SM::TUTORIAL_OPENING;
    setTimers(s, {600, 600, 30, 300, 900, 300});
    // That one absence counts as 0: nothing is earned or counted down.
    s.houchiBonusMoney();
    s.houchiBonusOther();
    EXPECT_EQ(s.houchiMoney, 0);
    EXPECT_EQ(timersOf(s), (Timers{600, 600, 30, 300, 900, 300}));
    // The next suspend stores the corrected time, so the absence after it counts in full at
    // once, not only when real time has caught up with the clock that ran ahead.
    s.chudan_money();
    s.chudan_other();
    EXPECT_EQ(savedInt(SM::CHUDAN_TIME_MONEY_KEY), static_cast<long long>(rt::Clock::wallMs()));
    advanceClock(90);
    s.houchiBonusMoney();
    s.houchiBonusOther();
    EXPECT_EQ(s.houchiMoney, 900);
    EXPECT_EQ(timersOf(s), (Timers{510, 510, 0, 210, 810, 210}));
}

TEST_F(StateGameStateTimeTest, TheDebugSkipCountsTenHoursAway) {
    SM& s = state();
    putPiece(0, 1);
    s.tutorialFlg = SM::TUTORIAL_OPENING;
    setTimers(s, {600, 0, 0, 0, 900, 0});
    // Ten hours are 36000 seconds, which pay the 206100 of the idle money table and outlast the
    // waits of 600 and 900. They fall short of the 48 hours that record 63 needs.
    s.skip();
    EXPECT_EQ(s.skipNum, 1);
    EXPECT_EQ(s.logEvent.back(), "スキップ");
    EXPECT_EQ(s.logNum.back(), 1);
    EXPECT_EQ(s.houchiMoney, 206100);
    EXPECT_TRUE(s.houchiPopOpenFlg);
    EXPECT_EQ(timersOf(s), (Timers{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.jissekiTassei[63], 0);
    EXPECT_EQ(pro().getChudanOK_other(), 1);
}
}  // namespace

namespace {
// A 1 in soundNgBGM or soundNgSE turns that kind of sound off. The music switch reaches bgm_main1
// even when another track is chosen, and a track becomes current even while the music is off. The
// last row depends on the one before it, which leaves bgm_main3 playing.
TEST_F(StateGameStateTimeTest, TheMusicSwitchesFollowThePlayersChoicesAndPlayTheChosenTrack) {
    struct Case {
        int ngBGM, ngSE, bgmNo;
        bool bgmOff, seOff;
        std::string track;
    } cases[] = {
        {0, 0, 0, false, false, "bgm_main1"},
        {1, 0, 1, true, false, "bgm_main2"},
        {0, 1, 2, false, true, "bgm_main3"},
        {1, 1, 3, true, true, "bgm_main3"},  // no track 3: the one playing stays
    };
    MySoundManager& sm = *root->soundMaster->sm;
    for (const auto& c : cases) {
        SM& s = state();
        s.soundNgBGM = c.ngBGM;
        s.soundNgSE = c.ngSE;
        s.bgmNo = c.bgmNo;
        s.bgmUpdate();
        EXPECT_EQ(sm.bgm("bgm_main1")->volumeOffFlg, c.bgmOff ? 1 : 0) << c.bgmNo;
        EXPECT_EQ(sm.se("se_juwa")->volumeOffFlg, c.seOff ? 1 : 0) << c.bgmNo;
        EXPECT_EQ(sm.currentBGM, c.track) << c.bgmNo;
    }
}
}  // namespace
