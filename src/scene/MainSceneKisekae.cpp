// The dress-up screen and its three unlock popups: what their controls and the list's cells do.
#include "ads/RewardRequest.h"
#include "clips/KisekaeItem.h"
#include "scene/MainScene.h"
#include "screens/KisekaeBuyPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KisekaeKaihouJoukenPop.h"
#include "screens/KisekaePop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

void MainScene::stepKisekaePop() {
    stepStaged(kisekaePop, &MainScene::serveKisekaePop);
    // The cells after the screen's own bits: a page or tab change of this frame applies.
    if (kisekaePop && kisekaePop->stat > 0) kisekaeCellPhase(*kisekaePop);
}

void MainScene::serveKisekaePop(KisekaePop& pop, int bit) {
    GameServices::playSE("se_button");
    switch (bit) {
        case KisekaePop::BTN_CLOSE:
            pop.close();
            return;
        case KisekaePop::BTN_NEXT:
            pop.nextPage();
            return;
        case KisekaePop::BTN_PREV:
            pop.prevPage();
            return;
        case KisekaePop::BTN_TAB1:
            pop.tab1();
            return;
        case KisekaePop::BTN_TAB2:
            pop.tab2();
            return;
        case KisekaePop::BTN_TAB3:
            pop.tab3();
            return;
        default:
            return;
    }
}

void MainScene::kisekaeCellPhase(KisekaePop& pop) {
    const int tab = pop.getTabNo();
    for (int i = 0; i < KisekaePop::PAGE_KOUMOKU_MAX; ++i) {
        KisekaeItem* cell = pop.kisekaeItems[static_cast<std::size_t>(i)];
        if (!cell) continue;
        const bool tapped = (cell->onButtonFlg & KisekaeItem::BTN_CELL) != 0;
        cell->onButtonFlg = 0;
        if (!tapped) continue;
        GameServices::playSE("se_button");
        const int no = pop.itemNoOf(i);
        // What the cell's last drawing shows decides.
        rt::DisplayObject* misyoji = cell->getChildByName("kisekaeItemMisyoji");
        auto* waku = cell->child<rt::Clip>("kisekaeButtonWaku");
        if (misyoji && misyoji->visible()) {
            if (waku && waku->visible() && waku->currentFrame() == KisekaeItem::WAKU_DOUGA)
                openPopup(kisekaeDougaPop, tab, no);
            else if (waku && waku->visible())
                openPopup(kisekaeKaihouJoukenPop, tab, no);
            else
                openPopup(kisekaeBuyPop, tab, no);
        } else {
            pop.changeSoubi(no);
        }
        // Seen after the action, so a worn item's new mark stays until a later drawing.
        const std::span<int> notices = sm_->kisekaeItemsNoticeFlg(tab);
        if (static_cast<std::size_t>(no) < notices.size() &&
            notices[static_cast<std::size_t>(no)] == 1)
            notices[static_cast<std::size_t>(no)] = 2;
    }
}

void MainScene::serveKisekaeBuyPop(KisekaeBuyPop& pop, int bit) {
    GameServices::playSE("se_button");
    if (bit == KisekaeBuyPop::BTN_CLOSE) pop.close();
    if (bit == KisekaeBuyPop::BTN_BUY) pop.kisekaeBuy();
}

void MainScene::serveKisekaeDougaPop(KisekaeDougaPop& pop, int bit) {
    if (bit == KisekaeDougaPop::BTN_DOUGA) {
        // The request plays the press sound itself; the item is taken now.
        requestRewardVideo(
            pop, {RewardRequest::KISEKAE, 0, pop.getKisekaeItemType(), pop.getKisekaeItemNo()});
        return;
    }
    GameServices::playSE("se_button");
    if (bit == KisekaeDougaPop::BTN_CLOSE) pop.close();
}

void MainScene::serveKisekaeKaihouJoukenPop(KisekaeKaihouJoukenPop& pop, int bit) {
    if (bit != KisekaeKaihouJoukenPop::BTN_CLOSE) return;
    GameServices::playSE("se_button");
    pop.close();
}
