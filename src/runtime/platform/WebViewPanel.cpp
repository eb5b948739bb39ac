#include "runtime/platform/WebViewPanel.h"

#include <algorithm>

#include "runtime/display/Event.h"
#include "runtime/loop/Scheduler.h"
#include "runtime/platform/WebView.h"

namespace rt {
namespace {
constexpr double kPad = 12;
constexpr double kAddressSize = 14, kTitleSize = 22, kLinkSize = 18, kNoteSize = 13;
constexpr double kLinkStep = 34, kLinkHeight = 30;
constexpr int kTitleLines = 2, kAddressLines = 2;

std::shared_ptr<TextField> line(const std::string& name, double size, std::uint32_t color,
                                bool bold = false) {
    auto t = make<TextField>();
    t->setName(name);
    TextFormat f;
    f.font = "sans";
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = "left";
    t->setDefaultTextFormat(f);
    t->selectable = false;
    t->setMouseEnabled(false);
    t->setAutoSize(AutoSize::Left);
    return t;
}

// Where the text's characters start, found only as far as asked for: a cut near the start of a
// long text never walks the rest of it.
class CutPlaces {
  public:
    explicit CutPlaces(const std::string& text) : text_(text) {}
    // The byte offset after the first n characters, or the text's end when it has fewer.
    size_t after(size_t n) {
        while (at_.size() <= n && scanned_ < text_.size()) {
            ++scanned_;
            while (scanned_ < text_.size() &&
                   (static_cast<unsigned char>(text_[scanned_]) & 0xC0) == 0x80)
                ++scanned_;
            at_.push_back(scanned_);
        }
        return n < at_.size() ? at_[n] : text_.size();
    }
    // Whether the text has more than n characters.
    bool beyond(size_t n) { return after(n) < text_.size(); }

  private:
    const std::string& text_;
    std::vector<size_t> at_{0};
    size_t scanned_ = 0;
};

// Cuts whole characters from the end, adding "…", so the field keeps to its lines and its
// width. Each try lays the text out, so the cut is searched for: first the most characters
// that could fit (no character is narrower than a tenth of the font size), grown while that
// still fits (characters without width), then halved between what fits and what does not.
// A text of any length costs a few dozen layouts of a few hundred characters.
void fit(TextField& field, const std::string& text, double width, int lines) {
    auto fits = [&](const std::string& s) {
        field.setText(s);
        return field.numLines() <= lines && field.textWidth() <= width;
    };
    CutPlaces places(text);
    auto cut = [&](size_t n) { return text.substr(0, places.after(n)) + "…"; };
    const double narrowest = std::max(1.0, field.defaultTextFormat().size.value_or(12) / 10);
    const size_t could = static_cast<size_t>(lines * (width / narrowest + 1)) + 1;
    size_t good = 0, bad = could;  // a cut after `good` characters fits; one after `bad` not
    if (!places.beyond(could)) {
        if (fits(text)) return;
    } else {
        for (size_t n = could;; n *= 2) {
            if (!places.beyond(n)) {
                if (fits(text)) return;
                bad = n;
                break;
            }
            if (!fits(cut(n))) {
                bad = n;
                break;
            }
            good = n;
        }
    }
    while (bad - good > 1) {
        const size_t mid = good + (bad - good) / 2;
        if (fits(cut(mid)))
            good = mid;
        else
            bad = mid;
    }
    field.setText(cut(good));
}
}  // namespace

WebViewPanel::WebViewPanel() {
    setName(WebView::PANEL_NAME);
}

void WebViewPanel::show(const Rect& place, const std::string& title, const std::string& address,
                        const std::vector<WebPage::Link>& links, bool loading) {
    setXY(place.x, place.y);
    const bool same = place.width == w_ && place.height == h_ && title == titleText_ &&
                      address == addressText_ && loading == loading_ &&
                      links.size() == links_.size() &&
                      std::equal(links.begin(), links.end(), links_.begin(),
                                 [](const WebPage::Link& a, const WebPage::Link& b) {
                                     return a.url == b.url && a.text == b.text;
                                 });
    if (same) return;
    w_ = place.width;
    h_ = place.height;
    titleText_ = title;
    addressText_ = address;
    links_ = links;
    loading_ = loading;
    redraw();
}

void WebViewPanel::redraw() {
    removeChildren();
    linkLines_.clear();
    graphics.clear();
    graphics.lineStyle(2, 0x9A9A9A);
    graphics.beginFill(0xFFFFFF);
    graphics.drawRect(0, 0, w_, h_);
    graphics.endFill();
    graphics.lineStyleNone();
    const double inner = std::max(0.0, w_ - 2 * kPad);

    address_ = line("address", kAddressSize, 0x555555);
    address_->setWordWrap(true);
    address_->setMultiline(true);
    address_->setWidth(inner);
    fit(*address_, addressText_, inner, kAddressLines);
    const double bar = std::min(address_->height() + 8, h_ / 4);
    graphics.beginFill(0xE8E8E8);
    graphics.drawRect(1, 1, w_ - 2, bar);
    graphics.endFill();
    address_->setXY(kPad, (bar - address_->height()) / 2);
    addChild(address_);

    title_ = line("title", kTitleSize, 0x222222, true);
    title_->setWordWrap(true);
    title_->setMultiline(true);
    title_->setWidth(inner);
    fit(*title_, loading_ ? LOADING : (titleText_.empty() ? NO_TITLE : titleText_), inner,
        kTitleLines);
    title_->setXY(kPad, bar + kPad);
    addChild(title_);

    auto note = line("note", kNoteSize, 0x888888);
    fit(*note, NOTE, inner, 1);
    const double noteTop = h_ - kPad - note->height();
    note->setXY(kPad, noteTop);
    addChild(note);

    double y = title_->y() + title_->height() + kPad;
    LifeToken owner = token();
    for (size_t i = 0; i < links_.size() && y + kLinkHeight <= noteTop; ++i, y += kLinkStep) {
        auto row = make<Sprite>();
        row->setName("link" + std::to_string(i));
        row->graphics.beginFill(0xEEF3FB);
        row->graphics.drawRect(0, 0, inner, kLinkHeight);
        row->graphics.endFill();
        auto words = line("text", kLinkSize, 0x1A5FB4);
        const WebPage::Link& link = links_[i];
        fit(*words, "▶ " + (link.text.empty() ? link.url : link.text), inner - 8, 1);
        words->setXY(4, (kLinkHeight - words->height()) / 2);
        row->addChild(words);
        row->setXY(kPad, y);
        const std::string url = link.url;
        // Followed after the tap's own dispatch: following may release the view and the panel.
        row->addEventListener(
            MouseEvent::CLICK,
            [this, url](Event&) {
                callLater(
                    0,
                    [this, url] {
                        if (onLink) onLink(url);
                    },
                    token());
            },
            false, owner);
        addChild(row);
        linkLines_.push_back(row);
    }
}

std::vector<Sprite*> WebViewPanel::linkLines() const {
    std::vector<Sprite*> out;
    for (auto& l : linkLines_) out.push_back(l.get());
    return out;
}

void WebViewPanel::putOnTop(const std::shared_ptr<WebViewPanel>& panel, Stage& stage) {
    auto* layer = dynamic_cast<Sprite*>(stage.getChildByName(WebView::LAYER_NAME));
    if (!layer) {
        auto made = make<Sprite>();
        made->setName(WebView::LAYER_NAME);
        made->setMouseEnabled(false);  // only its panels take touches
        stage.addChild(made);
        layer = made.get();
    }
    if (stage.getChildIndex(layer) != stage.numChildren() - 1)
        stage.setChildIndex(layer, stage.numChildren() - 1);
    if (panel->parent() != layer) layer->addChild(panel);
}

void WebViewPanel::release(WebViewPanel* panel) {
    if (!panel) return;
    Container* layer = panel->parent();
    if (!layer) return;
    layer->removeChild(panel);
    if (layer->numChildren() == 0 && layer->parent()) layer->parent()->removeChild(layer);
}

}  // namespace rt
