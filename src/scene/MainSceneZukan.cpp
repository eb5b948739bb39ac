// The picture book and records list and their two detail pages: what their controls do.
#include "ads/RewardRequest.h"
#include "scene/MainScene.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/ZukanPop.h"
#include "screens/ZukanSyousaiPop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"

// Handles one pressed control of the book. The sound comes first, so it is heard even when the
// press leads nowhere, as at the last return of a cell press.
void MainScene::serveZukanPop(ZukanPop& pop, int bit) {
    GameServices::playSE("se_button");
    switch (bit) {
        case ZukanPop::BTN_CLOSE:
            pop.close();
            return;
        case ZukanPop::BTN_NEXT:
            pop.nextPage();
            return;
        case ZukanPop::BTN_PREV:
            pop.prevPage();
            return;
        case ZukanPop::BTN_KOUMOKU: {
            // Cells are counted from 1 on the page shown; a number outside the page opens nothing.
            if (pop.onButtonNo < 1 || pop.onButtonNo > ZukanPop::PAGE_KOUMOKU_MAX) return;
            // Turns the cell's place on the page into the entry's number in the whole list, which
            // the detail page needs.
            const int n = pop.entryOf(pop.onButtonNo);
            if (!pop.isZukanTab()) {
                // A page can have more cells than records left to show, so a number past the last
                // record is ignored.
                if (n <= StatusManager::JISSEKI_MAX) openPopup(jissekiSyousaiPop, n);
            } else if (n <= sm_->tenpuraBuyMaxLevel) {
                // Only a bought level's cell takes taps; a late bit never opens another.
                openPopup(zukanSyousaiPop, n);
            }
            return;
        }
        case ZukanPop::BTN_ZUKAN_CHANGE:
            pop.zukanChange();
            return;
        case ZukanPop::BTN_JISSEKI_CHANGE:
            pop.jissekiChange();
            return;
        default:
            return;
    }
}

// The detail page of one book entry. Paging stays within the popup, so its page number is read at
// the moment it is needed.
void MainScene::serveZukanSyousaiPop(ZukanSyousaiPop& pop, int bit) {
    GameServices::playSE("se_button");
    switch (bit) {
        case ZukanSyousaiPop::BTN_CLOSE:
            pop.close();
            return;
        case ZukanSyousaiPop::BTN_NEXT:
            pop.nextPage();
            return;
        case ZukanSyousaiPop::BTN_PREV:
            pop.prevPage();
            return;
        case ZukanSyousaiPop::BTN_CAMERA:
            // Shares the entry now on view, which may differ from the one the page was opened
            // with.
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_ZUKAN, pop.getPageNo(), false);
            return;
        case ZukanSyousaiPop::BTN_CHANGE_AB:
            pop.tenpuraChangeAB();
            return;
        default:
            return;
    }
}

// Same layout as the book's detail page, with a video button that is dealt with ahead of the
// others.
void MainScene::serveJissekiSyousaiPop(JissekiSyousaiPop& pop, int bit) {
    if (bit == JissekiSyousaiPop::BTN_DOUGA) {
        // The request plays the press sound itself.
        requestRewardVideo(pop, {RewardRequest::JISSEKI_HINT, pop.getPageNo()});
        return;
    }
    GameServices::playSE("se_button");
    switch (bit) {
        case JissekiSyousaiPop::BTN_CLOSE:
            pop.close();
            return;
        case JissekiSyousaiPop::BTN_NEXT:
            pop.nextPage();
            return;
        case JissekiSyousaiPop::BTN_PREV:
            pop.prevPage();
            return;
        case JissekiSyousaiPop::BTN_CAMERA:
            // The picture type tells a record from a book entry, since both are passed as a plain
            // page number.
            openSharePop(StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_JISSEKI, pop.getPageNo(),
                         false);
            return;
        default:
            return;
    }
}
