/*
 * Plays a symbol's timeline by matching the child list to the current frame and then running the
 * actions of the frame entered. Go-tos and the tick's advance meet in moveTo; a go-to runs its
 * action at once, or defers it while another action runs, whereas an advance leaves it pending for
 * runAdvanceAction. An entry into a frame raises entrySerial_, and an action that remembers an
 * older serial is dropped. The slots run parallel to the symbol's placements and hold their
 * objects weakly, as the child list owns them.
 */
#include "runtime/display/Clip.h"

#include <algorithm>

#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/loop/RtLog.h"
#include "runtime/loop/Runtime.h"

namespace rt {

namespace {
// Each constructor ends up with either a found symbol or this one, so the methods below can read
// def_ without a null check.
SymbolPtr emptySymbol(const std::string& name = "") {
    auto d = std::make_shared<SymbolDef>();
    d->name = name;
    return d;
}

SymbolPtr lookup(const std::string& name) {
    SymbolPtr d = Library::get().symbol(name);
    if (!d) {
        rtWarn("Library", "no symbol \"" + name + "\"; an empty clip stands in");
        return emptySymbol(name);
    }
    return d;
}
}  // namespace

Clip::Clip() : def_(emptySymbol()) {
    init();
}
Clip::Clip(const std::string& symbol) : def_(lookup(symbol)) {
    init();
}
Clip::Clip(SymbolPtr def) : def_(def ? std::move(def) : emptySymbol()) {
    init();
}
Clip::~Clip() = default;

// slots_ must have its size before syncChildren indexes it by placement. No action can start here,
// as the object has no shared owner during construction; enterFirstFrame does that later.
void Clip::init() {
    setSymbolName(def_->name);
    slots_.resize(def_->children.size());
    currentFrame_ = 1;
    syncChildren();
}

int Clip::frameOfLabel(const std::string& label) const {
    return def_->frameOfLabel(label);
}

void Clip::play() {
    playing_ = true;
}
void Clip::stop() {
    playing_ = false;
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    moveTo(frame, false);
}

void Clip::gotoAndPlay(int frame) {
    // Set before the move because the frame's action may run inside moveTo, and a stop there must
    // have the last word.
    playing_ = true;
    moveTo(frame, false);
}

void Clip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    // Frames count from 1, so 0 stands for an unknown label; the clip then keeps both its frame
    // and its playing state.
    if (f == 0) {
        rtWarn(def_->name, "no label \"" + label + "\"");
        return;
    }
    gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        rtWarn(def_->name, "no label \"" + label + "\"");
        return;
    }
    gotoAndPlay(f);
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn)
        scripts_[frame] = std::move(fn);
    else
        scripts_.erase(frame);
}

// A go-to in a subclass constructor has already changed currentFrame_, so the action run here is
// that frame's and not always frame 1's.
void Clip::enterFirstFrame() {
    if (entered_) return;
    entered_ = true;
    ++entrySerial_;
    runFrameAction(currentFrame_);
}

// Out-of-range frames are clamped: with 10 frames, 0 becomes 1 and 15 becomes 10. Once the clip is
// entered, a go-to to the frame it stands on does nothing, so that frame's action does not run
// again.
void Clip::moveTo(int frame, bool fromAdvance) {
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == currentFrame_ && entered_ && !fromAdvance) return;
    currentFrame_ = frame;
    // A serial tells entries apart where the frame number cannot, as when a clip leaves a frame
    // and comes back to it before a waiting action runs.
    ++entrySerial_;
    syncChildren();
    if (!entered_) return;  // still in its constructor: the entry action runs once it is built
    if (fromAdvance) {
        pending_ = true;
        pendingSerial_ = entrySerial_;
    } else {
        runFrameAction(frame);
    }
}

// Also returns true for a frame that has no action; runFrameAction sorts that out. A playing clip
// of 3 frames goes 1, 2, 3, 1.
bool Clip::advance() {
    if (!advances()) return false;
    moveTo(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1, true);
    return true;
}

void Clip::runAdvanceAction() {
    if (!pending_) return;
    pending_ = false;
    if (pendingSerial_ != entrySerial_) return;  // a go-to moved it meanwhile
    runFrameAction(currentFrame_);
}

void Clip::runFrameAction(int frame) {
    bool hasData = def_->actions.count(frame) != 0;
    if (!hasData && scripts_.count(frame) == 0) return;
    FrameActionQueue& actions = Runtime::get().frameActions();
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    std::uint64_t serial = entrySerial_;
    // A waiting action must not keep its clip alive, hence the weak pointer. If one action issues
    // go-tos to 5 and then 8, and both frames have actions, two entries wait; 5's serial is out of
    // date by its turn, so only 8's action runs.
    auto run = [weak, frame, serial] {
        auto c = std::static_pointer_cast<Clip>(weak.lock());
        if (!c || c->entrySerial_ != serial) return;
        c->runNow(frame);
    };
    if (actions.running()) {
        actions.defer(run);
        return;
    }
    if (weak.expired()) {
        runNow(frame);  // a clip not owned by a shared pointer (never in practice)
    } else {
        run();
    }
    // Go-tos issued inside the actions run theirs now, each after the one before ends.
    actions.drain();
}

void Clip::runNow(int frame) {
    // Holds the clip to the end of its own actions, as RemoveSelf or a script may drop the last
    // other reference.
    auto keep = weak_from_this().lock();
    FrameActionQueue::Running running(Runtime::get().frameActions());
    auto it = def_->actions.find(frame);
    if (it != def_->actions.end()) {
        // A go-to does not end this loop: the remaining actions, and then the script of the same
        // frame, still run while the clip already stands on the target frame with its children.
        for (const FrameAction& a : it->second) {
            switch (a.kind) {
                case FrameAction::Stop:
                    stop();
                    break;
                case FrameAction::Play:
                    play();
                    break;
                case FrameAction::GotoAndStop:
                    // A frame of 0 means that the target is given by its label.
                    if (a.frame)
                        gotoAndStop(a.frame);
                    else
                        gotoAndStop(a.label);
                    break;
                case FrameAction::GotoAndPlay:
                    if (a.frame)
                        gotoAndPlay(a.frame);
                    else
                        gotoAndPlay(a.label);
                    break;
                case FrameAction::Hide:
                    // Counts as a write by code, so a parent's timeline no longer drives this
                    // clip's visibility.
                    setVisible(false);
                    break;
                case FrameAction::Show:
                    setVisible(true);
                    break;
                case FrameAction::RemoveSelf:
                    // To a parent clip that placed this one, this is a removal by code, so it is
                    // not built again until its span is left.
                    if (parent()) parent()->removeChild(this);
                    break;
                case FrameAction::SetXY:
                    setXY(a.x, a.y);
                    break;
                case FrameAction::HitArea:
                    if (auto* c = getChildByName(a.target)) {
                        setHitArea(c);
                        c->setVisible(false);
                    }
                    break;
                case FrameAction::HideChild:
                    if (auto* c = getChildByName(a.target)) c->setVisible(false);
                    break;
                case FrameAction::ShowChild:
                    if (auto* c = getChildByName(a.target)) c->setVisible(true);
                    break;
                case FrameAction::PlayChild:
                    if (auto* c = dynamic_cast<Clip*>(getChildByName(a.target))) {
                        c->setVisible(true);
                        if (a.frame)
                            c->gotoAndPlay(a.frame);
                        else
                            c->play();
                    }
                    break;
                case FrameAction::StopChild:
                    if (auto* c = dynamic_cast<Clip*>(getChildByName(a.target))) c->stop();
                    break;
                case FrameAction::Sound:
                    if (Library::get().soundHook) Library::get().soundHook(a.target);
                    break;
            }
        }
    }
    auto sit = scripts_.find(frame);
    if (sit != scripts_.end()) {
        auto fn = sit->second;  // the script may replace itself
        fn();
    }
}

void Clip::timelineChildRemovedByCode(int slot) {
    if (slot >= 0 && slot < static_cast<int>(slots_.size())) slots_[slot].suppressed = true;
}

// Takes a placement over frames 3 to 6 as follows: at 3 the object is built, at 4 to 6 the same
// object takes its keys, and at 7 or 2 it is detached and the slot cleared. Going back to 3 then
// builds a new object, even if code had removed the earlier one.
void Clip::syncChildren() {
    const int f = currentFrame_;
    for (int i = 0; i < static_cast<int>(def_->children.size()); ++i) {
        const Placement& pl = def_->children[i];
        Slot& slot = slots_[i];
        DisplayObjectPtr obj = slot.obj.lock();
        // An object that code moved to another parent is no longer the timeline's to place or
        // remove.
        bool ours = obj && obj->parent() == this && obj->timelineOwner() == this;
        if (f >= pl.from && f <= pl.to) {
            if (!obj && !slot.suppressed) {
                obj = buildChild(pl, i);
                if (!obj) continue;
                slot.obj = obj;
                // Keys go on before the object is added, so that a handler of the added event
                // finds it in its place.
                applyKeys(pl, *obj);
                addChildAt(obj, insertIndexFor(i));
                continue;
            }
            if (ours) applyKeys(pl, *obj);
        } else {
            if (ours) detachAt(getChildIndex(obj.get()), true);
            slot.obj.reset();
            slot.suppressed = false;
        }
    }
}

// Keeps timeline children in slot order among themselves, passing over children added by code.
// With slot 0, a code child and slot 2 in the list, slot 1 goes in at index 2. If no higher slot
// is present, it goes right after the last lower one, so below code children on top.
int Clip::insertIndexFor(int slot) const {
    int afterLower = -1;
    for (int k = 0; k < numChildren(); ++k) {
        DisplayObject* c = children_[k].get();
        if (c->timelineOwner() != this) continue;
        if (c->timelineSlot() > slot) return k;
        afterLower = k;
    }
    return afterLower + 1;
}

// Uses the last key at or before the frame, so keys must be in ascending order; before the first
// key, the first one's values hold. With tweened keys of x 0 at frame 1 and x 100 at frame 5,
// frame 3 gives t = 0.5 and x = 50.
void Clip::applyKeys(const Placement& pl, DisplayObject& o) {
    if (pl.keys.empty()) return;
    const int f = currentFrame_;
    size_t k = 0;
    while (k + 1 < pl.keys.size() && pl.keys[k + 1].frame <= f) ++k;
    const ChildKey& a = pl.keys[k];
    const ChildKey* b =
        (a.tween && k + 1 < pl.keys.size() && f > a.frame) ? &pl.keys[k + 1] : nullptr;
    double t = b ? double(f - a.frame) / double(b->frame - a.frame) : 0;
    // A value missing from a key counts as the default passed in, not as the value of the key
    // before.
    auto mix = [&](const std::optional<double>& va, const std::optional<double>& vb, double dflt) {
        double x = va.value_or(dflt);
        return b ? x + (vb.value_or(dflt) - x) * t : x;
    };
    o.timelineSet(PROP_X, mix(a.x, b ? b->x : a.x, 0));
    o.timelineSet(PROP_Y, mix(a.y, b ? b->y : a.y, 0));
    o.timelineSet(PROP_SCALE_X, mix(a.scaleX, b ? b->scaleX : a.scaleX, 1));
    o.timelineSet(PROP_SCALE_Y, mix(a.scaleY, b ? b->scaleY : a.scaleY, 1));
    o.timelineSet(PROP_ROTATION, mix(a.rotation, b ? b->rotation : a.rotation, 0));
    o.timelineSet(PROP_ALPHA, mix(a.alpha, b ? b->alpha : a.alpha, 1));
    o.timelineSet(PROP_VISIBLE, a.visible.value_or(true) ? 1 : 0);
}

DisplayObjectPtr Clip::buildChild(const Placement& pl, int slot) {
    DisplayObjectPtr o;
    switch (pl.kind) {
        case Placement::Instance:
            o = Library::get().create(pl.symbol);
            break;
        case Placement::ShapeArt: {
            auto s = std::make_shared<Shape>();
            s->graphics = pl.graphics;
            o = s;
            break;
        }
        case Placement::Text: {
            auto tf = std::make_shared<TextField>();
            const auto& d = pl.textDef;
            tf->setDefaultTextFormat(d.format);
            tf->setMultiline(d.multiline);
            tf->setWordWrap(d.wordWrap);
            tf->setType(d.input ? "input" : "dynamic");
            tf->selectable = d.selectable || d.input;
            tf->setWidth(d.width);
            tf->setHeight(d.height);
            if (d.html)
                tf->setHtmlText(d.text);
            else
                tf->setText(d.text);
            tf->setAutoSize(d.autoSize);
            o = tf;
            break;
        }
        case Placement::BitmapArt:
            o = std::make_shared<Bitmap>(Library::get().bitmap(pl.bitmap), pl.smoothing);
            break;
    }
    if (!o) return nullptr;
    if (!pl.name.empty()) o->setName(pl.name);
    // syncChildren, insertIndexFor and detachAt recognise a timeline child by this owner and slot,
    // so it must be set before the child is added.
    o->setTimelineSlot(this, slot);
    if (!pl.mouseEnabled) o->setMouseEnabled(false);
    // A start frame also stops the child there; 0 leaves it as it was created.
    if (pl.startFrame > 0)
        if (auto* c = dynamic_cast<Clip*>(o.get())) c->gotoAndStop(pl.startFrame);
    return o;
}

}  // namespace rt
