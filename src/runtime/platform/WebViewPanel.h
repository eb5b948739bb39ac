#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/WebPage.h"

namespace rt {

// What the desktop draws where a web view stands: a white panel with the page's address, its
// title and its links (a tap on one asks to follow it), and a note that the page's content is
// not shown. It takes every touch on it, as a view over the game would. Panels live on one
// layer of the stage, above everything else, while any of them is on screen.
class WebViewPanel : public Sprite {
  public:
    static inline const std::string NOTE = "ページの内容はデスクトップ版では表示されません";
    static inline const std::string LOADING = "読み込み中…";
    static inline const std::string NO_TITLE = "（タイトルのないページ）";

    WebViewPanel();

    // Places the panel at `place` (stage units) with this content; redrawn only when the size
    // or the content changed.
    void show(const Rect& place, const std::string& title, const std::string& address,
              const std::vector<WebPage::Link>& links, bool loading);
    // Called with a link's address after a tap on it, between frames.
    std::function<void(const std::string& url)> onLink;

    const TextField* titleLine() const { return title_.get(); }
    const TextField* addressLine() const { return address_.get(); }
    // The link lines, in page order (as many as fit).
    std::vector<Sprite*> linkLines() const;

    // The layer on top of the stage, with the panel on it.
    static void putOnTop(const std::shared_ptr<WebViewPanel>& panel, Stage& stage);
    // Off the layer; the layer leaves the stage when it holds no panel.
    static void release(WebViewPanel* panel);

  private:
    void redraw();
    double w_ = -1, h_ = -1;
    std::string titleText_, addressText_;
    std::vector<WebPage::Link> links_;
    bool loading_ = false;
    std::shared_ptr<TextField> title_, address_;
    std::vector<std::shared_ptr<Sprite>> linkLines_;
};

}  // namespace rt
