#include "runtime/platform/WebView.h"

#include "runtime/display/Event.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/LocationChangeEvent.h"

namespace rt {
namespace {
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
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return num(r.x) + " " + num(r.y) + " " + num(r.width) + " " + num(r.height);
}
bool isWebURL(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

std::shared_ptr<WebView> WebView::create(const Rect& viewPort) {
    auto view = std::make_shared<WebView>(viewPort);
    viewsRef().push_back(view);
    return view;
}

void WebView::shutdownService() {
    serviceRef().push_back("shutdown");
}

WebView::WebView(const Rect& viewPort) : viewPort_(viewPort) {
    calls.push_back("create " + rectText(viewPort));
}

void WebView::setViewPort(const Rect& r) {
    viewPort_ = r;
    calls.push_back("viewPort " + rectText(r));
}

void WebView::setVisible(bool visible) {
    visible_ = visible;
    calls.push_back(visible ? "show" : "hide");
}

bool WebView::loadURL(const std::string& url) {
    calls.push_back("loadURL " + url);
    if (disposed_ || !isWebURL(url) || failNextLoad) {
        failNextLoad = false;
        return false;
    }
    startLoad(url);
    return true;
}

void WebView::cancelPending() {
    Runtime::get().scheduler().cancel(pending_);
    pending_ = 0;
    ++generation_;
}

void WebView::startLoad(const std::string& url) {
    cancelPending();
    location_ = url;
    title_.clear();
    std::uint64_t generation = generation_;
    pending_ = Runtime::get().scheduler().post(
        Clock::nowMs(),
        [this, url, generation] {
            pending_ = 0;
            LifeToken alive = life_.token();
            LocationChangeEvent change(LocationChangeEvent::LOCATION_CHANGE, url);
            dispatchEvent(change);
            // A handler may have stopped, disposed, released or redirected the view.
            if (alive.expired() || generation != generation_) return;
            title_ = pageTitle;
            Event done(Event::COMPLETE);
            dispatchEvent(done);
        },
        life_.token());
}

void WebView::stop() {
    calls.push_back("stop");
    cancelPending();
}

void WebView::dispose() {
    calls.push_back("dispose");
    stop();
    visible_ = false;
    disposed_ = true;
}

void WebView::navigate(const std::string& url) {
    if (disposed_) return;
    LifeToken alive = life_.token();
    LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, url);
    dispatchEvent(changing);
    if (alive.expired() || disposed_ || changing.isDefaultPrevented()) return;
    startLoad(url);
}

void WebView::failLoad(const std::string& text) {
    if (disposed_) return;
    cancelPending();
    pending_ = Runtime::get().scheduler().post(
        Clock::nowMs(),
        [this, text] {
            pending_ = 0;
            if (disposed_) return;
            ErrorEvent e(ErrorEvent::ERROR, text);
            dispatchEvent(e);
        },
        life_.token());
}

std::vector<std::shared_ptr<WebView>> WebView::views() {
    std::vector<std::shared_ptr<WebView>> live;
    auto& all = viewsRef();
    std::erase_if(all, [](const std::weak_ptr<WebView>& w) { return w.expired(); });
    for (auto& w : all) live.push_back(w.lock());
    return live;
}

const std::vector<std::string>& WebView::serviceCalls() {
    return serviceRef();
}

}  // namespace rt
