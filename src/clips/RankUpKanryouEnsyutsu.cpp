/*
 * Shows the new rank and stock maximum, then plays the card's parts one after another while the
 * outer timeline rests at OPEN_STOP. _start sets the texts and digits and hides the shower and the
 * close button. frameCue then calls chain once per step, and each link waits until the part before
 * it is at its last frame and its own part is still at frame 2.
 */
#include "clips/RankUpKanryouEnsyutsu.h"

#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

RankUpKanryouEnsyutsu::RankUpKanryouEnsyutsu()
    : StagedClip("RankUpKanryouEnsyutsu", {OPEN_STOP, CLOSE_FROM, AD_FRAME, {}}) {
    setInputRoot(part("mc"));
    setAdArea(part("mc.rectan600"));
    addButton(part("mc.closeButton"), BTN_CLOSE);
}

void RankUpKanryouEnsyutsu::_start(IFMainScene* scene) {
    startStaged(scene);
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    if (sm) {
        showRank(sm->rank);
        const int max = sm->getTenpuraStockMax(false);
        // The old maximum is taken as one less than the new one: a maximum of 12 shows 11 before
        // and 12 after.
        if (auto* t = partAs<rt::TextField>("mc.rankWaku.mc.tenpuraStockMaxText1"))
            t->setText(std::to_string(max - 1));
        if (auto* t =
                partAs<rt::TextField>("mc.rankWaku.mc.tenpuraStockMaxMC2.mc.tenpuraStockMaxText2"))
            t->setText(std::to_string(max));
    }
    if (auto* shower = part("mc.rankUpMC.tenkasu_chiru")) shower->setVisible(false);
    if (auto* close = part("mc.closeButton")) {
        // The button is enabled but hidden, and chain shows it after the last part has played.
        close->setVisible(false);
        Tutility::toEnabled(close, true);
    }
}

void RankUpKanryouEnsyutsu::showRank(int rank) {
    // Frame 1 pictures 0, so digit d is on frame d + 1. Rank 42 puts the tens on frame 5 and the
    // ones on frame 3.
    auto digit = [this](const char* path, int d) {
        if (auto* face = partAs<rt::Clip>(std::string(path) + ".mc")) face->gotoAndStop(d + 1);
    };
    rt::DisplayObject* tens = part("mc.rankUpMC.nabe.rankSuuji10");
    rt::DisplayObject* ones = part("mc.rankUpMC.nabe.rankSuuji1");
    // The digits picture 0 to 9; a rank past 99 shows its last two digits.
    digit("mc.rankUpMC.nabe.rankSuuji10", rank / 10 % 10);
    digit("mc.rankUpMC.nabe.rankSuuji1", rank % 10);
    // Rank 7 hides the tens and puts the ones at x 0; rank 10 shows both, with the ones moved to
    // 14.
    if (tens) tens->setVisible(rank >= 10);
    if (ones) ones->setX(rank >= 10 ? ONES_X_WITH_TENS : 0);
}

bool RankUpKanryouEnsyutsu::frameCue(int frame) {
    // This clip sets no cues, so the other frames go straight on to the end test in play_loop.
    if (frame != OPEN_STOP) return false;
    chain();
    return true;
}

void RankUpKanryouEnsyutsu::chain() {
    auto* nabe = partAs<rt::Clip>("mc.rankUpMC.nabe");
    auto* hashi = partAs<rt::Clip>("mc.rankUpMC.hashi");
    auto* rankUp = partAs<rt::Clip>("mc.rankUpMC.nabe.rankUp");
    auto* tens = partAs<rt::Clip>("mc.rankUpMC.nabe.rankSuuji10");
    auto* ones = partAs<rt::Clip>("mc.rankUpMC.nabe.rankSuuji1");
    auto* shower = partAs<rt::Clip>("mc.rankUpMC.tenkasu_chiru");
    auto* halo = partAs<rt::Clip>("mc.rankUpMC.gokou");
    auto* title = partAs<rt::Clip>("mc.rankUpMC.rankUpRankUp");
    auto* box = partAs<rt::Clip>("mc.rankWaku");
    auto* arrow = partAs<rt::Clip>("mc.rankWaku.mc.yajirushi");
    auto* newMax = partAs<rt::Clip>("mc.rankWaku.mc.tenpuraStockMaxMC2");
    // The reset matters for the arrow's wait, which counts from zero once the box has been
    // started.
    auto start = [this](rt::Clip* c) {
        playFrom3(c);
        keikaFrame = 0;
    };
    if (atRest(nabe)) start(nabe);
    if (atEnd(nabe) && atRest(hashi)) start(hashi);
    if (atEnd(hashi) && atRest(rankUp)) start(rankUp);
    // The tens digit is played even when a rank below 10 hides it, because the shower waits for
    // its last frame.
    if (atEnd(rankUp) && atRest(tens)) {
        start(tens);
        start(ones);
    }
    if (atEnd(tens) && atRest(shower)) {
        GameServices::playSE("se_cracker");
        // _start hid the shower, so it must be made visible as it starts.
        shower->setVisible(true);
        start(shower);
        start(halo);
        start(title);
    }
    if (atEnd(title) && atRest(box)) {
        GameServices::playSE("se_pon");
        start(box);
    }
    // The increment comes last in the condition, so it runs only in steps where the box has
    // finished and the arrow still rests. The arrow starts in the 16th such step.
    if (atEnd(box) && atRest(arrow) && ++keikaFrame >= YAJIRUSHI_WAIT) {
        GameServices::playSE("se_pon");
        start(arrow);
    }
    if (atEnd(arrow) && atRest(newMax)) {
        GameServices::playSE("se_pon");
        start(newMax);
    }
    if (atEnd(newMax))
        if (auto* close = part("mc.closeButton")) close->setVisible(true);
}
