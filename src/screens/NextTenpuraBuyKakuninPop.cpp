#include "screens/NextTenpuraBuyKakuninPop.h"

#include "clips/Tenpura.h"
#include "runtime/display/TextField.h"
#include "scene/MainScene.h"
#include "screens/ReshipiPop.h"
#include "state/BitmapDataMaster.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

NextTenpuraBuyKakuninPop::NextTenpuraBuyKakuninPop()
    : Popup("NextTenpuraBuyKakuninPop", {"nextTenpuraBuyButton", "closeButton"}) {}

void NextTenpuraBuyKakuninPop::_start(IFPopupScene* scene) {
    Popup::_start(scene);
    auto* main = dynamic_cast<MainScene*>(scene);
    if (const ReshipiPop* book = main ? main->reshipiPop.get() : nullptr) {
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
