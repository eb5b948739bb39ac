#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Geometry.h"
#include "runtime/loop/Scheduler.h"
#include "runtime/platform/WebPage.h"

namespace rt {

class URLLoader;
class WebViewPanel;

// A native web view over the display, placed in screen pixels. The desktop has none, so this
// is its stand-in: it loads a page through the program's HTTP layer and reads its title and
// links, but renders no HTML. Where it stands on screen it draws a placeholder panel (the
// page's title, address and links, a tap on a link following it) on a layer of its own above
// the whole game. Events, between frames: "locationChange" (LocationChangeEvent) and
// "complete" once a page has arrived, whatever its status; "error" (ErrorEvent) when a load
// fails (no connection, a refused peer, an answer too large, no answer within LOAD_TIMEOUT_MS);
// "locationChanging" (cancellable) when a link is followed. Only http and https are loaded or
// navigated to. Every call is recorded in `calls`.
class WebView : public EventDispatcher {
  public:
    static inline const std::string LAYER_NAME = "WebView_Layer";
    static inline const std::string PANEL_NAME = "WebView";
    static constexpr double LOAD_TIMEOUT_MS = 30000;
    static constexpr std::size_t MAX_PAGE_BYTES = 1024 * 1024;

    static std::shared_ptr<WebView> create(const Rect& viewPort);
    // Shuts the platform's web-view service down (recorded in serviceCalls()).
    static void shutdownService();

    explicit WebView(const Rect& viewPort);
    ~WebView() override;

    void setViewPort(const Rect& r);
    const Rect& viewPort() const { return viewPort_; }
    void setVisible(bool visible);
    bool visible() const { return visible_; }

    // Starts loading; false when the load cannot start (a disposed view, a URL that is not
    // http or https, or failNextLoad set).
    bool loadURL(const std::string& url);
    // Stops the load in progress: its events do not come.
    void stop();
    // The page's title; "" while loading and for a page without one.
    const std::string& title() const { return title_; }
    // The URL the view shows (where a load ended up, after redirects).
    const std::string& location() const { return location_; }
    const std::vector<WebPage::Link>& links() const { return links_; }
    bool loading() const { return loading_; }
    void dispose();
    bool disposed() const { return disposed_; }

    // A link on the page leads to url (a tap on the panel's link, or a test): "locationChanging"
    // at once; unless it is cancelled, an http or https target is loaded, and anything else
    // is refused (the view stays on its page).
    void navigate(const std::string& url);
    // The panel standing for the view on screen; null while the view shows nothing there.
    WebViewPanel* panel() const;

    // --- for tests ------------------------------------------------------------------------
    std::vector<std::string> calls;
    // The next loadURL refuses to start, as a platform call that fails.
    bool failNextLoad = false;
    // The page in progress fails: "error" between frames.
    void failLoad(const std::string& text);
    // Every view made so far that still lives, oldest first.
    static std::vector<std::shared_ptr<WebView>> views();
    static const std::vector<std::string>& serviceCalls();

  private:
    void startLoad(const std::string& url);
    void cancelPending();
    void arrived(int status, const std::string& body);
    void failed(const std::string& text);
    // Puts the panel where the view stands, or takes it away when nothing of it is on screen.
    void refreshPanel();
    Rect viewPort_;
    bool visible_ = true;
    bool disposed_ = false;
    bool loading_ = false;
    std::string title_;
    std::string location_;
    std::string responseURL_;
    std::vector<WebPage::Link> links_;
    std::unique_ptr<URLLoader> loader_;
    TaskId pending_ = 0;  // a scheduled failure or the load's time-out
    std::shared_ptr<WebViewPanel> panel_;
    Lifetime life_;
};

}  // namespace rt
