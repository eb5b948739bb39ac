/*
 * Drives a web view over one URLLoader: loadURL() and navigate() start a load, which ends in
 * arrived() or failed(), and refreshPanel() brings the on-screen panel in line with the state.
 * pending_ names the task being waited for, first the timeout and then the loader's outcome, so
 * cancelPending() comes before a new outcome is stored. Tasks and loader listeners carry the token
 * of life_, which ties them to the view's lifetime.
 */
#include "runtime/platform/WebView.h"

#include <algorithm>

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/net/HTTPStatusEvent.h"
#include "runtime/net/URLLoader.h"
#include "runtime/net/WebAddress.h"
#include "runtime/platform/LocationChangeEvent.h"
#include "runtime/platform/WebViewPanel.h"

namespace rt {
namespace {
// The entries are weak, so this list keeps no view alive.
std::vector<std::weak_ptr<WebView>>& viewsRef() {
    static std::vector<std::weak_ptr<WebView>> views;
    return views;
}
std::vector<std::string>& serviceRef() {
    static std::vector<std::string> calls;
    return calls;
}
std::string rectText(const Rect& r) {
    auto num = [](double v) {
        // to_string writes six decimals; trailing zeros go first, then a bare point: 12.500000
        // becomes 12.5 and 40.000000 becomes 40.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return num(r.x) + " " + num(r.y) + " " + num(r.width) + " " + num(r.height);
}

Scheduler& scheduler() {
    return Runtime::get().scheduler();
}

// Screen pixels to stage units: the stage fills the screen whole and centred, as the window
// and a phone show it.
Rect onStage(const Rect& screen, const Stage& stage) {
    const double dw = stage.designWidth(), dh = stage.designHeight();
    const double sw = stage.fullScreenWidth > 0 ? stage.fullScreenWidth : dw;
    const double sh = stage.fullScreenHeight > 0 ? stage.fullScreenHeight : dh;
    // The smaller ratio lets the whole design fit, and the rest is split evenly as margins. A 1000
    // by 500 design on a 2000 by 1200 screen gives k = 2, ox = 0 and oy = 100, so screen y 100 is
    // stage y 0.
    const double k = std::min(sw / dw, sh / dh);
    const double ox = (sw - dw * k) / 2, oy = (sh - dh * k) / 2;
    return {(screen.x - ox) / k, (screen.y - oy) / k, screen.width / k, screen.height / k};
}

// The comparisons are strict, so rectangles that merely share an edge do not meet, nor does an
// empty a.
bool meets(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

// Views made here are entered in the list that views() reads; constructing one directly does not
// register it.
std::shared_ptr<WebView> WebView::create(const Rect& viewPort) {
    auto view = std::make_shared<WebView>(viewPort);
    viewsRef().push_back(view);
    return view;
}

void WebView::shutdownService() {
    serviceRef().push_back("shutdown");
}

WebView::WebView(const Rect& viewPort) : viewPort_(viewPort) {
    loader_ = std::make_unique<URLLoader>(life_.token());
    calls.push_back("create " + rectText(viewPort));
    loader_->maxBytes = MAX_PAGE_BYTES;
    // The loader's own dispatch ends before the view's events go out: a handler may release
    // the view, and the loader with it.
    loader_->addEventListener(
        HTTPStatusEvent::HTTP_STATUS,
        [this](Event& e) { responseURL_ = static_cast<HTTPStatusEvent&>(e).responseURL; }, false,
        life_.token());
    loader_->addEventListener(
        Event::COMPLETE,
        [this](Event&) {
            // Status and body are taken out now, because the posted task runs later and must not
            // depend on what the loader holds by then.
            const int status = loader_->status;
            std::string body = std::move(loader_->data);
            // Drops the timeout that startLoad() left in pending_.
            cancelPending();
            pending_ = scheduler().post(
                Clock::nowMs(), [this, status, body] { arrived(status, body); }, life_.token());
        },
        false, life_.token());
    for (const std::string& type : {ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR})
        loader_->addEventListener(
            type,
            [this](Event& e) {
                const std::string text = static_cast<ErrorEvent&>(e).text;
                cancelPending();
                pending_ = scheduler().post(
                    Clock::nowMs(), [this, text] { failed(text); }, life_.token());
            },
            false, life_.token());
}

WebView::~WebView() {
    cancelPending();
    if (panel_) {
        // The callback holds a bare this, so it is cleared in case the panel outlives the view.
        panel_->onLink = nullptr;
        WebViewPanel::release(panel_.get());
    }
}

void WebView::setViewPort(const Rect& r) {
    viewPort_ = r;
    calls.push_back("viewPort " + rectText(r));
    refreshPanel();
}

void WebView::setVisible(bool visible) {
    visible_ = visible;
    calls.push_back(visible ? "show" : "hide");
    refreshPanel();
}

bool WebView::loadURL(const std::string& url) {
    calls.push_back("loadURL " + url);
    // A refusal starts nothing and sends no event; the false result is the whole answer. It also
    // uses up failNextLoad.
    if (disposed_ || !WebAddress::parse(url).isWeb() || failNextLoad) {
        failNextLoad = false;
        return false;
    }
    startLoad(url);
    return true;
}

void WebView::cancelPending() {
    if (pending_) scheduler().cancel(pending_);
    pending_ = 0;
}

void WebView::startLoad(const std::string& url) {
    cancelPending();
    location_ = url;
    // What belonged to the previous page is emptied, so the panel cannot show its title or links
    // under the new address.
    responseURL_.clear();
    title_.clear();
    links_.clear();
    loading_ = true;
    loader_->load(URLRequest(url));
    pending_ = scheduler().post(
        Clock::nowMs() + LOAD_TIMEOUT_MS,
        [this] {
            // The task is already running, so its id is forgotten; the loader is then closed
            // before the failure is reported.
            pending_ = 0;
            loader_->close();
            failed("The page did not answer in time.");
        },
        life_.token());
    refreshPanel();
}

void WebView::arrived(int /*status*/, const std::string& body) {
    pending_ = 0;
    loading_ = false;
    // The address reported with the answer replaces the one asked for before the page is read,
    // since relative links are resolved against it.
    if (!responseURL_.empty()) location_ = responseURL_;
    // Error pages come as pages too: the title tells them apart, as in any browser.
    WebPage page = WebPage::read(body, location_);
    title_ = page.title;
    links_ = std::move(page.links);
    refreshPanel();
    // Taken before the dispatch and tested first after it, because the other conditions read
    // members of a view that may be gone. A handler that starts another load sets loading_, which
    // withholds COMPLETE for the old page.
    LifeToken alive = life_.token();
    const std::string shown = location_;
    LocationChangeEvent change(LocationChangeEvent::LOCATION_CHANGE, shown);
    dispatchEvent(change);
    // A handler may have stopped, disposed, released or redirected the view.
    if (alive.expired() || disposed_ || loading_ || location_ != shown) return;
    Event done(Event::COMPLETE);
    dispatchEvent(done);
}

// The dispatch comes last, so no member is touched after a handler may have released the view.
void WebView::failed(const std::string& text) {
    pending_ = 0;
    loading_ = false;
    refreshPanel();
    ErrorEvent e(ErrorEvent::ERROR, text);
    dispatchEvent(e);
}

void WebView::stop() {
    calls.push_back("stop");
    loader_->close();
    // Cancelling after the close also drops an answer that has come in but still waits for
    // delivery.
    cancelPending();
    loading_ = false;
    refreshPanel();
}

void WebView::dispose() {
    calls.push_back("dispose");
    // stop() records itself, so the call list gets "dispose" and then "stop".
    stop();
    visible_ = false;
    // Nothing clears this again: later loads are refused and refreshPanel() keeps the panel off
    // the stage.
    disposed_ = true;
    refreshPanel();
}

// Follows a link chosen in the panel. Unlike loadURL(), it asks the listeners first, and
// preventing the default of LOCATION_CHANGING keeps the current page.
void WebView::navigate(const std::string& url) {
    if (disposed_) return;
    LifeToken alive = life_.token();
    LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, url);
    dispatchEvent(changing);
    if (alive.expired() || disposed_ || changing.isDefaultPrevented()) return;
    // A scheme the view cannot show is not handed to anything else either.
    if (!WebAddress::parse(url).isWeb()) return;
    startLoad(url);
}

void WebView::failLoad(const std::string& text) {
    if (disposed_) return;
    loader_->close();
    cancelPending();
    // Posted and not called directly, so the error reaches listeners after the caller has
    // returned.
    pending_ = scheduler().post(
        Clock::nowMs(),
        [this, text] {
            if (!disposed_) failed(text);
        },
        life_.token());
}

// A panel taken off the display list is kept for reuse but reported as null here.
WebViewPanel* WebView::panel() const {
    return panel_ && panel_->parent() ? panel_.get() : nullptr;
}

void WebView::refreshPanel() {
    Stage& stage = Runtime::get().stage();
    const Rect place = onStage(viewPort_, stage);
    // The viewport is in screen pixels, so it is converted before being compared with the stage's
    // visible area.
    if (disposed_ || !visible_ || !meets(place, stage.visibleRect())) {
        // Off the screen it leaves the display list: nothing of it counts in any bounds.
        if (panel_) WebViewPanel::release(panel_.get());
        return;
    }
    if (!panel_) {
        panel_ = make<WebViewPanel>();
        panel_->onLink = [this](const std::string& url) { navigate(url); };
    }
    panel_->show(place, loading_ ? "" : title_, location_,
                 loading_ ? std::vector<WebPage::Link>{} : links_, loading_);
    WebViewPanel::putOnTop(panel_, stage);
}

std::vector<std::shared_ptr<WebView>> WebView::views() {
    std::vector<std::shared_ptr<WebView>> live;
    auto& all = viewsRef();
    // Expired entries go first, so the lock() calls below yield views and not null.
    std::erase_if(all, [](const std::weak_ptr<WebView>& w) { return w.expired(); });
    for (auto& w : all) live.push_back(w.lock());
    return live;
}

const std::vector<std::string>& WebView::serviceCalls() {
    return serviceRef();
}

}  // namespace rt
