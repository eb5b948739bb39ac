/*
 * Binds the symbol's named children to the base popup and shows every language but "ja" in
 * English.
 */
#include "ads/DefaultVideoLoading.h"

DefaultVideoLoading::DefaultVideoLoading(const std::string& lang)
    : BaseVideoLoading(SYMBOL, 320, 560, lang) {
    setBackground(getChildByName("bg"));
    setCancelButton(getChildByName("cancelButton"));
    if (auto* popBase = child<rt::Clip>("popBase"))
        popBase->gotoAndStop(lang == "ja" ? "ja" : "en");
}
