/*
 * Owns an ad's web view and turns its events into the flags its subclasses act on. Completion and
 * error go to the subclass, address changes to the shared link rule. _createWebView must come
 * before load(), which returns false without a view. place() and park() move the view and leave
 * the flags alone.
 */
#include "ads/common/OwnAdLoader.h"

#include "ads/NativeWebViewPackage.h"
#include "ads/common/OwnAdPage.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "util/Log.h"

OwnAdLoader::OwnAdLoader(std::string logName, std::string role, std::string adUrl)
    : adUrl(std::move(adUrl)), logName_(std::move(logName)), role_(std::move(role)) {}

// Defined here because the header only forward-declares NativeWebViewPackage, and unique_ptr needs
// the complete type to delete it.
OwnAdLoader::~OwnAdLoader() = default;

void OwnAdLoader::_createWebView() {
    // Leaving early keeps the flags of an existing view, so a loader can call this at each start
    // without losing its verdict.
    if (webView) return;
    webView = std::make_unique<NativeWebViewPackage>();
    webView->setType(role_);
    rt::LifeToken owner = life_.token();
    errorId_ = webView->addEventListener(
        rt::ErrorEvent::ERROR, [this](rt::Event&) { onError(); }, owner);
    changingId_ = webView->addEventListener(
        rt::LocationChangeEvent::LOCATION_CHANGING, [this](rt::Event& e) { onLocationChanging(e); },
        owner);
    completeId_ = webView->addEventListener(
        rt::Event::COMPLETE, [this](rt::Event&) { onComplete(); }, owner);
    ngFlg = NG_NONE;
    compFlg = 0;
}

void OwnAdLoader::_deleteWebView() {
    if (!webView) return;
    ngFlg = NG_NONE;
    compFlg = 0;
    webView->stop();
    // The handlers come off through the view itself, so this precedes dispose and reset. The reset
    // lets _createWebView build a new view.
    webView->removeEventListener(rt::ErrorEvent::ERROR, errorId_);
    webView->removeEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, changingId_);
    webView->removeEventListener(rt::Event::COMPLETE, completeId_);
    webView->dispose();
    webView.reset();
}

bool OwnAdLoader::load() {
    // Without a host nothing loads, and the game's random sequence is not drawn from for it.
    if (adUrl.empty()) {
        Log::logWarning(logName_,
                        "load() @ アプリ API ホストが設定されていないためページを読み込みません。");
        return false;
    }
    // Kept exactly as loaded: the link rule compares the view's location with it to recognise the
    // ad's own page.
    adUrl_ram = OwnAdPage::withRandomSuffix(adUrl);
    return webView && webView->loadURL(adUrl_ram);
}

void OwnAdLoader::place() {
    if (webView) webView->viewPort(rect);
}

bool OwnAdLoader::judgeFinishedPage(double parkY) {
    if (OwnAdPage::isFailedTitle(webView->title())) {
        markFailed(parkY);
        return false;
    }
    ngFlg = NG_PASSED;
    compFlg = 1;
    return true;
}

void OwnAdLoader::markFailed(double parkY) {
    ngFlg = NG_FAILED;
    park(parkY);
}

void OwnAdLoader::park(double y) {
    // rect itself is not changed, so a later place() returns the view to its proper spot.
    if (webView) webView->viewPort({rect.x, y, rect.width, rect.height});
}

void OwnAdLoader::onLocationChanging(rt::Event& e) {
    OwnAdPage::follow(static_cast<rt::LocationChangeEvent&>(e), webView->location(), adUrl,
                      adUrl_ram, compFlg == 1, logName_);
}
