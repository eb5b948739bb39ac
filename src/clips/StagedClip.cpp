/*
 * Gives staged clips their common life: opening, per-frame stepping, button presses, an optional
 * rectangle ad, closing and release. The owner drives it by calling play_loop while stat is above
 * 0, and reads presses through takeButton. Frame scripts set in the constructor stop the timeline
 * at its resting points, so it moves on from one only when code plays it from another frame.
 */
#include "clips/StagedClip.h"

#include "ads/AdManager.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/PieceRelease.h"
#include "ui/Tutility.h"

namespace {
AdManager* ads() {
    GameServices* m = GameServices::running();
    return m ? m->adManager : nullptr;
}
}  // namespace

StagedClip::StagedClip(const std::string& symbol, Frames frames)
    : rt::Clip(symbol), frames_(std::move(frames)) {
    // Scripts find the clip's controls by this name in a dump of the scene.
    setName(symbol);
    main_ = GameServices::running();
    addFrameScript(1, [this] { gotoAndStop(2); });
    // The stops are the extra ones, frame 2, the last frame and the open stop if there is one.
    // Values up to 1 are dropped, as frame 1 has its own script.
    std::vector<int> stops = frames_.extraStops;
    stops.push_back(2);
    stops.push_back(totalFrames());
    if (frames_.openStop > 0) stops.push_back(frames_.openStop);
    for (int f : stops)
        if (f > 1) addFrameScript(f, [this] { stop(); });
}

void StagedClip::startStaged(IFMainScene* owner) {
    mainScene_ = owner;
    setXY(0, 0);
    setVisible(true);
    gotoAndPlay(3);
    stat = 1;
    // The footer and the ad matter only to clips that called setAdArea in their constructor.
    if (!rectan600_) return;
    AdManager* ad = ads();
    if (ad && !ad->sinsaCheck()) rectanStop();
    if (ad) ad->closeFooter();
}

void StagedClip::addButton(rt::DisplayObject* control, int bit) {
    // The bit joins the mask even if the control is missing, so takeButton still accepts it when
    // it is set in onButtonFlg directly.
    buttonMask_ |= bit;
    if (!control || !main_ || !main_->myClickManager) return;
    rt::DisplayObject* area = control;
    if (auto* c = dynamic_cast<rt::Container*>(control))
        if (rt::DisplayObject* dummy = c->getChildByName("dummy")) area = dummy;
    MyClickManager* cm = main_->myClickManager;
    cm->addEventListener(
        area, [this, bit](rt::MouseEvent&) { onButtonFlg |= bit; }, token());
    cm->setDownMeido(area, 0);
}

void StagedClip::play_loop() {
    const int frame = currentFrame();
    // The ad frame comes first and ends the step, so a cue or the end test on the same frame would
    // not run.
    if (frames_.adFrame > 0 && frame == frames_.adFrame) {
        rectanStart();
        return;
    }
    if (frameCue(frame)) return;
    if (frame < totalFrames()) return;
    setVisible(false);
    // stat drops before onFinished, so a hand-over already finds this clip finished.
    stat = 0;
    onFinished();
}

bool StagedClip::frameCue(int frame) {
    bool matched = false;
    // The loop does not stop at a match, so several cues may share one frame.
    for (const Cue& c : cues_) {
        if (c.frame != frame) continue;
        matched = true;
        if (!c.sound.empty()) GameServices::playSE(c.sound);
        if (!c.enable.empty()) Tutility::toEnabled(part(c.enable), true);
    }
    return matched;
}

void StagedClip::close() {
    // Without a closing part the timeline is left where it is, but input still goes off and the
    // footer returns.
    if (frames_.closeFrom > 0) gotoAndPlay(frames_.closeFrom);
    Tutility::toEnabled(inputRoot_, false);
    if (!rectan600_) return;
    rectanStop();
    if (AdManager* ad = ads()) ad->showFooter();
}

void StagedClip::setAdArea(rt::DisplayObject* rectan600) {
    rectan600_ = rectan600;
    ClipHelpers::untouchable(rectan600);
}

void StagedClip::rectanStart() {
    if (!rectan600_) return;
    AdManager* ad = ads();
    // The ad area shows only if an ad manager exists and its check passes; otherwise it is hidden.
    if (!ad || !ad->sinsaCheck()) {
        rectanStop();
        return;
    }
    rectan600_->setVisible(true);
    auto* area = dynamic_cast<rt::Container*>(rectan600_);
    ad->showRectan(area ? area->getChildByName("ad") : nullptr);
}

void StagedClip::rectanStop() {
    if (!rectan600_) return;
    if (AdManager* ad = ads()) ad->closeRectan();
    rectan600_->setVisible(false);
}

int StagedClip::lowestBit(int flg, int mask) {
    const int set = flg & mask;
    // In two's complement, ANDing with the negative keeps the lowest set bit: flg 6 with mask 3
    // leaves 2, and 2 & -2 is 2.
    return set & -set;
}

int StagedClip::takeButton() {
    const int bit = lowestBit(onButtonFlg, buttonMask_);
    // Clears the whole word, so bits outside the mask and higher presses are dropped too.
    onButtonFlg = 0;
    return bit;
}

void StagedClip::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
    main_ = nullptr;
    mainScene_ = nullptr;
    rectan600_ = nullptr;
    inputRoot_ = nullptr;
}

void StagedClip::release() {
    Tutility::_stopAllMovieClips(this);
    setVisible(false);
    // _delete is virtual, so a subclass clears its own parts here, before the clip leaves its
    // parent.
    _delete();
    if (parent()) parent()->removeChild(this);
}

rt::DisplayObject* StagedClip::part(const std::string& path) const {
    return ClipHelpers::find(const_cast<StagedClip*>(this), path);
}

void StagedClip::playFrom3(rt::Clip* c) {
    if (c) c->gotoAndPlay(3);
}
