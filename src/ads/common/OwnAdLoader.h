#pragma once

#include <memory>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Geometry.h"

class NativeWebViewPackage;

// What the loaders of the maker's two web-view ads share: the page's address, one web view
// with its three handlers, the verdict flags and how a page is judged, and the rule for the
// page's links. Each loader decides where its view waits and what a verdict does to its clip.
class OwnAdLoader {
  public:
    // ngFlg: no verdict, the last page passed, the last load failed.
    static constexpr int NG_NONE = 99, NG_PASSED = 0, NG_FAILED = 1;

    virtual ~OwnAdLoader();
    OwnAdLoader(const OwnAdLoader&) = delete;
    OwnAdLoader& operator=(const OwnAdLoader&) = delete;

    // Makes the view (once) with the loader's role and handlers; the verdict starts afresh.
    void _createWebView();
    // Stops, unhooks and disposes of the view (which shuts the platform's service down).
    void _deleteWebView();
    // The clip closed, the app suspended, the app back.
    virtual void _stop() = 0;
    virtual void _chudan() = 0;
    virtual void _onActive() = 0;

    std::unique_ptr<NativeWebViewPackage> webView;
    // The page's address ("" without a usable host setting) and that of the last load.
    std::string adUrl;
    std::string adUrl_ram;
    // The page's rectangle in stage units.
    rt::Rect rect;
    int ngFlg = NG_NONE;
    int compFlg = 0;
    int startFlg = 0;
    int setFlg = 0;

  protected:
    OwnAdLoader(std::string logName, std::string role, std::string adUrl);
    // Loads the page with a new suffix; false (logged) when the load cannot start.
    bool load();
    // The view at the page's rectangle, or at its x and this y (a negative one parks it).
    void place();
    void park(double y);
    // Judges a finished page by its title: a failed one is marked and parked at `parkY`, one
    // that passed is marked loaded. True when it passed.
    bool judgeFinishedPage(double parkY);
    // A load that failed: marked and parked at `parkY`.
    void markFailed(double parkY);
    virtual void onComplete() = 0;
    virtual void onError() = 0;

  private:
    void onLocationChanging(rt::Event& e);

    std::string logName_;
    std::string role_;
    rt::ListenerId completeId_ = 0, changingId_ = 0, errorId_ = 0;
    rt::Lifetime life_;
};
