/*
 * Runs the app wall's page in one web view, made in the constructor and reused at each start.
 * ngFlg carries the verdict across stops: a start after a pass places the view at once, while
 * another start loads the page. Results come back through onComplete and onError, which report to
 * the clip.
 */
#include "ads/common/AdAppJisha.h"

#include <cmath>

#include "ads/Appjisha.h"
#include "ads/NativeWebViewPackage.h"
#include "ads/common/OwnAdPage.h"

namespace {
// Whole numbers, cut; a size scaled from the art (819.9999…) is read as the number it stands for.
double cut(double v) {
    // 819.9999999 is nudged past 820 and cut to 820, while 819.5 still gives 819. Below zero the
    // nudge is negative, so -819.9999999 becomes -820.
    return std::trunc(v + (v >= 0 ? 1e-6 : -1e-6));
}
}  // namespace

AdAppJisha::AdAppJisha(Appjisha* clip, const std::string& host, int appId, const std::string& vNo,
                       double /*displayWidth*/, double displayHeight, const std::string& /*lang*/)
    : OwnAdLoader(
          LOG_NAME, NativeWebViewPackage::TYPE_WALL,
          OwnAdPage::pageUrl(
              host, PAGE_PATH,
              {{"app_id", std::to_string(appId)},
               {"v_no", vNo},
               {"width", std::to_string(PAGE_WIDTH)},
               {"height", std::to_string(static_cast<int>(displayHeight) - PAGE_HEIGHT_MARGIN)},
               {"airVer", std::to_string(OwnAdPage::airVer())},
               {"platform", "native"}})),
      clip_(clip) {
    _createWebView();
}

void AdAppJisha::_set(const rt::Rect& area) {
    rect = {cut(area.x), cut(area.y), cut(area.width), cut(area.height)};
    setFlg = 1;
}

void AdAppJisha::_start() {
    startFlg = 1;
    _createWebView();
    if (ngFlg == NG_PASSED) {
        place();
        clip_->_complete();
        return;
    }
    // Until the new page passes, links are judged as on an unloaded page and _onActive leaves the
    // view parked.
    compFlg = 0;
    if (!load()) {
        clip_->_error();
        park(PARK_Y);
        ngFlg = NG_FAILED;
    }
}

void AdAppJisha::_stop() {
    startFlg = 0;
    // The verdict stays and a load goes on: a page that passes meanwhile shows at the next
    // start at once.
    park(PARK_Y);
}

void AdAppJisha::onComplete() {
    // A failed page is reported even after a stop; a passed one is reported only while startFlg is
    // 1.
    if (!judgeFinishedPage(PARK_Y)) {
        clip_->_error();
        return;
    }
    if (startFlg == 1) {
        place();
        clip_->_complete();
    }
}

void AdAppJisha::onError() {
    markFailed(PARK_Y);
    clip_->_error();
}

void AdAppJisha::_chudan() {
    park(PARK_Y);
}

void AdAppJisha::_onActive() {
    // setFlg ensures that _set has supplied a rectangle before a failed page is tried again.
    if (ngFlg == NG_FAILED && setFlg == 1) {
        ngFlg = NG_PASSED;
        compFlg = 0;
        if (!load()) {
            clip_->_error();
            park(PARK_Y);
            ngFlg = NG_FAILED;
            return;
        }
    }
    // After a retry compFlg is 0 until the page passes, so onComplete places the view instead.
    if (startFlg == 1 && compFlg == 1) place();
}
