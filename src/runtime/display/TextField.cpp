/*
 * Implements a text box that keeps its content as formatted runs and lays it out on demand.
 * Setters compare the new state with the old and, on a real difference, go through changed(),
 * which takes a new version number and then refits the box if auto-size is on. layout() compares
 * that version with the one it last built for, so a setter that alters anything the layout depends
 * on must end in changed(). HTML input and output pass through TextHtml, which reads and writes
 * the same runs.
 */
#include "runtime/display/TextField.h"

#include <cmath>

#include "runtime/display/TextHtml.h"
#include "runtime/render/TextLayout.h"

namespace rt {

namespace {

// The gutter between the box and the text, on each side.
constexpr double GUTTER = 2;

// "\r", "\n" and "\r\n" all become one '\n'.
std::string normalizeBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Keeps two rules for the run list: no run is empty, and neighbours with equal formats are joined.
// setRuns() relies on this when it compares lists, since the same text and formats then give the
// same runs.
void appendRun(std::vector<TextRun>& runs, const std::string& text, const TextFormat& f) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().format == f)
        runs.back().text += text;
    else
        runs.push_back({text, f});
}

// Drops the sign, so a mirrored field still has a positive size, and replaces a scale near zero by
// 1, so the setters never divide by zero. A scale of -2 gives 2.
double safeScale(double s) {
    return std::abs(s) > 1e-9 ? std::abs(s) : 1;
}

}  // namespace

TextFormat TextFormat::overlaid(const TextFormat& o) const {
    TextFormat r = *this;
    if (o.font) r.font = o.font;
    if (o.size) r.size = o.size;
    if (o.color) r.color = o.color;
    if (o.bold) r.bold = o.bold;
    if (o.italic) r.italic = o.italic;
    if (o.underline) r.underline = o.underline;
    if (o.align) r.align = o.align;
    if (o.leading) r.leading = o.leading;
    if (o.letterSpacing) r.letterSpacing = o.letterSpacing;
    return r;
}

TextFormat TextFormat::standard() {
    TextFormat f;
    f.font = "_sans";
    f.size = 12;
    f.color = 0x000000;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.align = "left";
    f.leading = 0;
    f.letterSpacing = 0;
    return f;
}

TextField::TextField() : defaultFormat_(TextFormat::standard()) {}

// Defined here, where TextLayout is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
TextField::~TextField() = default;

std::string TextField::text() const {
    std::string out;
    for (auto& r : runs_) out += r.text;
    for (char& c : out)
        if (c == '\n') c = '\r';
    return out;
}

void TextField::setText(const std::string& s) {
    std::vector<Run> runs;
    appendRun(runs, normalizeBreaks(s), defaultFormat_);
    setRuns(std::move(runs));
}

// Works on a copy so that setRuns() can still compare with the old list. The new text joins the
// last run if that run has the default format; appending an empty string changes nothing.
void TextField::appendText(const std::string& s) {
    std::vector<Run> runs = runs_;
    appendRun(runs, normalizeBreaks(s), defaultFormat_);
    setRuns(std::move(runs));
}

void TextField::setRuns(std::vector<Run> runs) {
    // The same text again (a display refreshed with the value it shows) is no change: it keeps
    // its layout and picture.
    if (runs == runs_) return;
    runs_ = std::move(runs);
    changed();
}

std::string TextField::htmlText() const {
    return TextHtml::write(runs_, defaultFormat_);
}

void TextField::setHtmlText(const std::string& html) {
    setRuns(TextHtml::parse(html, defaultFormat_));
}

double TextField::width() const {
    return boxW_ * safeScale(scaleX());
}
double TextField::height() const {
    return boxH_ * safeScale(scaleY());
}

// Takes a size in the parent's units and stores it unscaled: 200 at scale 2 gives a box of 100.
// The box width also sets the wrap width, hence changed(). With auto-size on and wrapping off, the
// refit then replaces this width at once.
void TextField::setWidth(double w) {
    const double box = std::max(0.0, w / safeScale(scaleX()));
    if (box == boxW_) return;
    boxW_ = box;
    changed();
}

void TextField::setHeight(double h) {
    const double box = std::max(0.0, h / safeScale(scaleY()));
    if (box == boxH_) return;
    boxH_ = box;
    changed();
}

double TextField::textWidth() const {
    return layout().width();
}
double TextField::textHeight() const {
    return layout().height();
}
int TextField::numLines() const {
    return layout().lineCount();
}

std::optional<Rect> TextField::getCharBoundaries(int charIndex) const {
    const TextLayout& l = layout();
    std::optional<Rect> box = l.charBox(charIndex);
    if (!box) return std::nullopt;
    // Where the renderer puts the layout in the box.
    box->x += GUTTER + l.offsetX(boxW_ - 2 * GUTTER);
    box->y += GUTTER;
    return box;
}

// Runs already in the field keep their own formats. The layout is also built from the default
// format, so it still has to be renewed.
void TextField::setDefaultTextFormat(const TextFormat& f) {
    const TextFormat next = defaultFormat_.overlaid(f);
    if (next == defaultFormat_) return;
    defaultFormat_ = next;
    changed();
}

void TextField::setTextFormat(const TextFormat& f) {
    const TextFormat next = defaultFormat_.overlaid(f);
    std::vector<Run> runs;
    // Runs that differed only in members set by f become equal here and are joined into one.
    for (auto& r : runs_) appendRun(runs, r.text, r.format.overlaid(f));
    if (next == defaultFormat_ && runs == runs_) return;
    defaultFormat_ = next;
    runs_ = std::move(runs);
    changed();
}

void TextField::setWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    changed();
}

void TextField::setMultiline(bool v) {
    if (multiline_ == v) return;
    multiline_ = v;
    changed();
}

void TextField::setAutoSize(AutoSize a) {
    if (autoSize_ == a) return;
    autoSize_ = a;
    changed();
}

Rect TextField::contentBounds() const {
    return {boxX_, 0, boxW_, boxH_};
}

bool TextField::hitContent(Point p) const {
    return contentBounds().contains(p.x, p.y);
}

// Builds lazily, so several changes in a row cost one layout unless auto-size asks for it each
// time. The reference stays valid for the field's life, but its contents change with the next
// rebuild.
const TextLayout& TextField::layout() const {
    if (!layout_) layout_ = std::make_unique<TextLayout>();
    if (layoutVersion_ != version_) {
        // A width of 0 stands for no wrapping, so a wrapped field passes at least 1, even when its
        // box is narrower than the two gutters.
        layout_->build(runs_, defaultFormat_, wordWrap_ ? std::max(1.0, boxW_ - 2 * GUTTER) : 0);
        layoutVersion_ = version_;
    }
    return *layout_;
}

void TextField::changed() {
    // The version must change before applyAutoSize(), which calls layout() and would otherwise
    // measure the old text.
    version_ = newContentVersion();
    applyAutoSize();
}

// The box follows the text: unwrapped text sets the width (keeping the left edge, the centre
// or the right edge), and the height always follows.
void TextField::applyAutoSize() {
    if (autoSize_ == AutoSize::None) return;
    // The box can be resized below without a new version: the width is only touched when
    // unwrapped, where the layout ignores it, and the height is never an input of the layout.
    const TextLayout& l = layout();
    if (!wordWrap_) {
        double w = l.width() + 2 * GUTTER;
        if (autoSize_ == AutoSize::Center)
            boxX_ += (boxW_ - w) / 2;
        else if (autoSize_ == AutoSize::Right)
            boxX_ += boxW_ - w;
        boxW_ = w;
    }
    boxH_ = l.height() + 2 * GUTTER;
}

}  // namespace rt
