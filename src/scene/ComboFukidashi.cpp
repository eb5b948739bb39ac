/*
 * Shows the bubble for a merge combo and pays its bonus in the same call, so calling the play
 * method twice pays twice. The constructor looks up the child clips and leaves the bubble hidden
 * and untouchable until then. Without a game state the bubble still plays, with a bonus of 0 and
 * no payment.
 */
#include "scene/ComboFukidashi.h"

#include <string>

#include "runtime/library/Library.h"
#include "scene/MainScene.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

void ComboFukidashi::bindSymbol() {
    rt::Library::get().bind<ComboFukidashi>("ComboFukidashi");
}

ComboFukidashi::ComboFukidashi() : rt::Clip("ComboFukidashi") {
    mc1 = child<rt::Clip>("mc1");
    mc2 = child<rt::Clip>("mc2");
    comboBonus = child<rt::Clip>("comboBonus");
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void ComboFukidashi::comboFukidashiPlay(rt::Point point, int count) {
    GameServices* m = GameServices::running();
    StatusManager* sm = m && m->pro ? m->pro->statusManager.get() : nullptr;
    setXY(point.x, point.y - 60);
    setVisible(true);
    // The oil's tenfold income does not raise the bonus.
    double spec = sm ? sm->spec : 0;
    if (sm && sm->oilTime > 0) spec /= 10;
    const double bonus = spec * MainScene::comboBonusSeconds(count);
    if (auto* t = comboBonus ? comboBonus->child<rt::TextField>("comboBonusPriceText") : nullptr) {
        auto money = Tutility::convertMoneyStyle(bonus, true);
        // Whole part, decimals and unit arrive as separate strings; just the unit is coloured.
        t->setHtmlText(money[0] + "." + money[1] + "<font color=\"" + Tutility::UNIT_COLOR + "\">" +
                       money[2] + "</font>");
    }
    for (rt::Clip* c : {mc1, mc2})
        if (auto* t = c ? c->child<rt::TextField>("comboText") : nullptr)
            t->setText(std::to_string(count));
    if (sm) sm->addMoney(bonus);
    // The start frame grows with the count: 4 plays from 3, 5 to 9 from 22, 10 from 42.
    gotoAndPlay(count < 5 ? 3 : count < 10 ? 22 : 42);
}
