/*
 * Settles a finished mini game and shows the outcome. _start works out the prize and the pay from
 * the shared StatusManager, writes the new totals back, then fills the texts from the updated
 * values. The prize kind is kept in the clip until frame 104, where frameCue opens the popup if
 * one was earned.
 */
#include "clips/MiniGameResultEnsyutsu.h"

#include "clips/IFMainScene.h"
#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

MiniGameResultEnsyutsu::MiniGameResultEnsyutsu()
    : StagedClip("MiniGameResultEnsyutsu", {OPEN_STOP, CLOSE_FROM, AD_FRAME, {}}) {
    setAdArea(part("rectan600"));
    addButton(part("closeButton"), BTN_CLOSE);
    addButton(part("shareButton"), BTN_SHARE);
    setCues({{13, "se_miniGameResult", ""},
             {35, "se_pon", ""},
             {53, "se_pon", ""},
             {71, "se_pon", ""},
             {SHARE_FRAME, "", "shareButton"},
             {OPEN_STOP, "", "closeButton"}});
}

// If the base were 1000, a total of 2700 and a score of 300 give 300 >= 1000 - 700, so the prize
// is earned. The new total 3000 leaves 1000 - 0 = 1000 points to go, so a total exactly on a
// multiple shows a full base, not 0.
MiniGameResultEnsyutsu::Prize MiniGameResultEnsyutsu::prizeFor(int ruikeiBefore, int score,
                                                               int nextHousyuu) {
    const int base = StatusManager::MINI_GAME_HOUSYUU_SCORE_BASE;
    Prize p;
    p.kind = nextHousyuu;
    p.earned = score >= base - ruikeiBefore % base;
    // The kind moves on only when a prize is earned: 1 to 2, 2 to 3, and 3 % 3 + 1 back to 1.
    p.nextKind = p.earned ? nextHousyuu % 3 + 1 : nextHousyuu;
    const int after = std::min(ruikeiBefore + score, StatusManager::MINI_GAME_RUIKEI_SCORE_MAX);
    p.pointsLeft = base - after % base;
    return p;
}

double MiniGameResultEnsyutsu::payFor(const StatusManager& sm) {
    // While oil time remains the tenfold is divided out: spec 50 counts as 5, and a score of 20
    // then pays 5 * 20 * 60 = 6000.
    const double spec = sm.oilTime > 0 ? sm.spec / 10 : sm.spec;
    return spec * sm.miniGameScore * 60;
}

// Kind 1 needs no tables; the others give an empty name without them, and a kind other than 1 or 2
// is named as kind 3.
std::string MiniGameResultEnsyutsu::housyuuName(int kind) {
    GameServices* m = GameServices::running();
    Tables* tables = m && m->pro ? m->pro->tables.get() : nullptr;
    if (kind == 1) return "アゲPOINT";
    if (!tables) return "";
    return tables->getItemData(kind == 2 ? StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET
                                         : StatusManager::ITEM_TYPE_AGE_AGE_TICKET,
                               1);
}

void MiniGameResultEnsyutsu::_start(IFMainScene* scene) {
    startStaged(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (sm) {
        const int score = sm->miniGameScore;
        // Must run before the score is added below, because prizeFor expects the cumulative score
        // from before this game.
        const Prize prize = prizeFor(sm->miniGameRuikeiScore, score, sm->miniGameNextHousyuu);
        miniGameNowHousyuu = prize.kind;
        miniGameHousyuuGetFlg = prize.earned;
        sm->miniGameNextHousyuu = prize.nextKind;
        sm->addMiniGameRuikeiScore(score);
        // Compared before the record is overwritten; a score equal to the record does not show the
        // mark.
        const bool best = score > sm->miniGameHiScore;
        if (best) sm->miniGameHiScore = score;
        if (auto* mark = part("scoreWaku.newMC")) mark->setVisible(best);
        if (auto* t = partAs<rt::TextField>("scoreWaku.scoreText"))
            t->setText("スコア\u3000" + std::to_string(score) + "pt");
        const double pay = payFor(*sm);
        sm->addMoney(pay);
        if (auto* t = partAs<rt::TextField>("housyuuWaku.housyuuPriceText"))
            t->setHtmlText(Tutility::moneyPlainForm(Tutility::convertMoneyStyle(pay, true)));
        if (auto* t = partAs<rt::TextField>("housyuuWaku.hiScoreText"))
            t->setText(std::to_string(sm->miniGameHiScore) + "pt");
        if (auto* t = partAs<rt::TextField>("housyuuWaku.ruikeiScoreText"))
            t->setText(std::to_string(sm->miniGameRuikeiScore) + "pt");
        if (auto* next = partAs<rt::Clip>("housyuuWaku.nextHousyuuMC"))
            next->gotoAndStop(sm->miniGameNextHousyuu);
        if (auto* t = partAs<rt::TextField>("housyuuWaku.nextHousyuuText"))
            t->setText(housyuuName(sm->miniGameNextHousyuu) + "\nあと" +
                       std::to_string(prize.pointsLeft) + "pt");
    }
    Tutility::toEnabled(part("closeButton"), false);
    Tutility::toEnabled(part("shareButton"), false);
}

bool MiniGameResultEnsyutsu::frameCue(int frame) {
    if (frame != HOUSYUU_FRAME) return StagedClip::frameCue(frame);
    // Uses the kind saved in _start, as the status already holds the next one.
    if (miniGameHousyuuGetFlg && owner()) owner()->openMiniGameHousyuuPop(miniGameNowHousyuu);
    return true;
}
