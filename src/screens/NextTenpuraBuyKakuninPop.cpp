#include "screens/NextTenpuraBuyKakuninPop.h"

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "screens/NextTenpuraBuyKanryouPop.h"
#include "screens/PopupHost.h"
#include "screens/ReshipiPop.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "state/store/Value.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"
#include "util/Log.h"

NextTenpuraBuyKakuninPop::NextTenpuraBuyKakuninPop()
    : Popup("NextTenpuraBuyKakuninPop", {"nextTenpuraBuyButton", "closeButton"}) {}

void NextTenpuraBuyKakuninPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    if (const ReshipiPop* book = scene ? scene->popups().get<ReshipiPop>() : nullptr) {
        nextTenpuraLevel = book->nextTenpuraLevel;
        nextTenpuraSpec = book->nextTenpuraSpec;
        nextTenpuraPrice = book->nextTenpuraPrice;
        auto* piece = dynamic_cast<Tenpura*>(part("mc.nextTenpura"));
        if (piece && main_ && main_->bitmapDataMaster)
            piece->showPicture(main_->bitmapDataMaster->getTenpuraA(nextTenpuraLevel));
        book->copyTexts(*this);
    }
    if (auto* t = text("nextTenpuraPriceWaku.nextTenpuraPriceText"))
        t->setHtmlText(
            Tutility::moneyPlainForm(Tutility::convertMoneyStyle(nextTenpuraPrice, true)));
    enableControl("nextTenpuraBuyButton", true);
    enableControl("closeButton", true);
}

namespace {
// The purchase is the scene's: its refusals keep the scene's name in the log.
const std::string kLogName = "MainScene";
}  // namespace

void NextTenpuraBuyKakuninPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    switch (bit) {
        case BTN_BUY:
            buy(*scene);
            return;
        case BTN_CLOSE:
            // The book stays open on its page; nothing is bought.
            GameServices::playSE("se_button");
            close();
            scene->buttonUpdate();
            return;
        default:
            return;
    }
}

void NextTenpuraBuyKakuninPop::buy(IFPopupScene& scene) {
    StatusManager* sm = state();
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    const double price = tables ? Value(tables->getTenpuraData(nextTenpuraLevel, 3)).toNumber() : 0;
    // Tested again here, not only when the confirmation opened: what is paid must be there,
    // and nothing is sold beyond the last level.
    if (!sm || !tables || sm->tenpuraBuyMaxLevel >= StatusManager::TENPURA_LEVEL_MAX ||
        sm->money < price) {
        Log::logWarning(kLogName, "nextTenpuraBuy() @ 購入できません。 level: " +
                                      std::to_string(nextTenpuraLevel));
        return;
    }
    GameServices::playSE("se_button");
    sm->addMoney(-price);
    ++sm->tenpuraBuyMaxLevel;
    // The next piece of the stock ring is the level just bought.
    sm->tenpuraBuyFlg = true;
    sm->addLog("天ぷら購入", sm->tenpuraBuyMaxLevel);
    SysUtil::sendEventUnique("tenpuraBuy_" + MyUtil::formatZero(sm->tenpuraBuyMaxLevel, 3));
    // The card copies the book, which closes only after it.
    scene.popups().open<NextTenpuraBuyKanryouPop>();
    scene.popups().closeIfRunning<ReshipiPop>();
    close();
    // The range tops at the level bought, whatever page the book showed.
    sm->reshipiPageNo = sm->tenpuraBuyMaxLevel;
    scene.buttonUpdate();
    if (sm->tenpuraBuyMaxLevel >= StatusManager::TENPURA_LEVEL_MAX) sm->addJissekiTassei(71, 1);
}
