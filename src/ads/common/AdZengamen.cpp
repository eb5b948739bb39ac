/*
 * Loads the full-screen ad's page and shows it at the corner given to _set, which the clip calls
 * before _start. compFlg decides whether a start places a ready page or loads one. A stop clears
 * it, so the next start loads again unless a page has passed in between.
 */
#include "ads/common/AdZengamen.h"

#include "ads/NativeWebViewPackage.h"
#include "ads/Zengamen.h"
#include "ads/common/OwnAdPage.h"

AdZengamen::AdZengamen(Zengamen* clip, const std::string& host, int appId, const std::string& vNo,
                       double displayHeight, double displayWidth, const std::string& /*lang*/)
    : OwnAdLoader(LOG_NAME, NativeWebViewPackage::TYPE_ZENGAMEN,
                  OwnAdPage::pageUrl(host, PAGE_PATH,
                                     {{"app_id", std::to_string(appId)},
                                      {"d_h", std::to_string(static_cast<int>(displayHeight))},
                                      {"d_w", std::to_string(static_cast<int>(displayWidth))},
                                      {"v_no", vNo},
                                      {"airVer", std::to_string(OwnAdPage::airVer())},
                                      {"platform", "native"}})),
      clip_(clip) {
    rect = {0, 0, PAGE_WIDTH, PAGE_HEIGHT};
}

void AdZengamen::_set(double left, double top) {
    // The casts cut toward zero: 80.7 becomes 80 and -80.7 becomes -80.
    rect = {static_cast<double>(static_cast<int>(left)), static_cast<double>(static_cast<int>(top)),
            PAGE_WIDTH, PAGE_HEIGHT};
    setFlg = 1;
    _createWebView();
    park(WAIT_Y);
}

void AdZengamen::_start() {
    startFlg = 1;
    _createWebView();
    if (compFlg == 1) {
        place();
        clip_->_complete();
        return;
    }
    compFlg = 0;
    if (!load()) {
        clip_->_error();
        park(WAIT_Y);
        // Comes after the clip's _error, because Zengamen::_error calls _stop, which resets ngFlg
        // to NG_NONE and moves the view to STOP_Y.
        ngFlg = NG_FAILED;
    }
}

void AdZengamen::_stop() {
    // With no verdict, instead of a failed one, onComplete still judges a page that finishes after
    // the stop.
    ngFlg = NG_NONE;
    compFlg = 0;
    startFlg = 0;
    // The load goes on: a page that passes later is marked loaded, and a start shows it.
    park(STOP_Y);
}

void AdZengamen::onComplete() {
    // A completion that arrives after a failure does not overturn it.
    if (ngFlg == NG_FAILED) {
        park(WAIT_Y);
        return;
    }
    if (!judgeFinishedPage(WAIT_Y)) {
        clip_->_error();
        return;
    }
    if (startFlg == 1) {
        place();
        clip_->_complete();
    }
}

void AdZengamen::onError() {
    markFailed(WAIT_Y);
    clip_->_error();
}

void AdZengamen::_chudan() {
    if (!webView) return;
    // Unlike _stop, this halts the load but keeps the flags, so _onActive can put a page that was
    // showing back in place.
    webView->stop();
    park(WAIT_Y);
}

void AdZengamen::_onActive() {
    if (ngFlg == NG_FAILED && setFlg == 1) {
        ngFlg = NG_PASSED;
        compFlg = 0;
        if (!load()) {
            clip_->_error();
            park(WAIT_Y);
            ngFlg = NG_FAILED;
            return;
        }
    }
    if (startFlg == 1 && compFlg == 1) place();
}
