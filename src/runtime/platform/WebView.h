#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Geometry.h"
#include "runtime/loop/Scheduler.h"

namespace rt {

// A native web view over the display, placed in screen pixels. The desktop has none, so
// this is its double: it draws nothing, records every call in `calls`, and answers a load
// that starts with "locationChange" and "complete" between frames, the page's title then
// being `pageTitle`. Events: "complete", "locationChange" and "locationChanging"
// (LocationChangeEvent), "error" (ErrorEvent).
class WebView : public EventDispatcher {
  public:
    static std::shared_ptr<WebView> create(const Rect& viewPort);
    // Shuts the platform's web-view service down (recorded in serviceCalls()).
    static void shutdownService();

    void setViewPort(const Rect& r);
    const Rect& viewPort() const { return viewPort_; }
    void setVisible(bool visible);
    bool visible() const { return visible_; }

    // Starts loading; false when the load cannot start (a disposed view, a URL that is not
    // http or https, or failNextLoad set).
    bool loadURL(const std::string& url);
    // Stops the load in progress: its events do not come.
    void stop();
    // The page's title; "" while loading.
    const std::string& title() const { return title_; }
    // The URL the view shows.
    const std::string& location() const { return location_; }
    void dispose();
    bool disposed() const { return disposed_; }

    // --- the double's controls, for tests ---------------------------------------------------
    std::vector<std::string> calls;
    std::string pageTitle;
    bool failNextLoad = false;
    // A link on the page leads to url: "locationChanging" at once; unless it is cancelled the
    // view goes there and the load's events follow between frames.
    void navigate(const std::string& url);
    // The page in progress fails: "error" between frames.
    void failLoad(const std::string& text);
    // Every view made so far that still lives, oldest first.
    static std::vector<std::shared_ptr<WebView>> views();
    static const std::vector<std::string>& serviceCalls();

    explicit WebView(const Rect& viewPort);

  private:
    void startLoad(const std::string& url);
    void cancelPending();
    Rect viewPort_;
    bool visible_ = true;
    bool disposed_ = false;
    std::string title_;
    std::string location_;
    TaskId pending_ = 0;
    // Rises whenever a pending answer is dropped; an answer checks it between its events.
    std::uint64_t generation_ = 0;
    Lifetime life_;
};

}  // namespace rt
