/*
 * Runs play_loop from a single ENTER_FRAME listener whose id is kept in loop_, zero meaning
 * detached. _start and _fukki attach it; _taiki, _remove and _delete detach it, and attaching
 * twice adds no second listener.
 */
#include "scene/SceneClip.h"

#include "ads/AdManager.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"

namespace {
// Stops every clip in the tree, the scene's own timeline included.
void stopAll(rt::DisplayObject* o) {
    // A clip can hold children too, so both casts are tried on the same object.
    if (auto* c = dynamic_cast<rt::Clip*>(o)) c->stop();
    if (auto* box = dynamic_cast<rt::Container*>(o))
        for (auto& child : box->children()) stopAll(child.get());
}
}  // namespace

SceneClip::SceneClip(const std::string& symbol) : rt::Clip(symbol) {}

void SceneClip::_start() {
    attachLoop();
}

void SceneClip::_remove() {
    detachLoop();
    if (GameServices* m = GameServices::running(); m && m->myClickManager)
        m->myClickManager->removeEventListenerAll(this);
}

void SceneClip::_delete() {
    if (deleted_) return;
    // Set before the teardown, so a repeated or nested call returns at once.
    deleted_ = true;
    detachLoop();
    stopAll(this);
    if (GameServices* m = GameServices::running(); m && m->myClickManager)
        m->myClickManager->removeEventListenerAll(this);
}

void SceneClip::_taiki() {
    detachLoop();
}

void SceneClip::_fukki() {
    attachLoop();
}

void SceneClip::setInterstitials(bool on) {
    GameServices* m = GameServices::running();
    if (!m || !m->adManager) return;
    m->adManager->setHouchiOn(on);
    m->adManager->setChudanFukkiOn(on);
}

void SceneClip::attachLoop() {
    if (loop_) return;
    loop_ = addEventListener(
        rt::Event::ENTER_FRAME, [this](rt::Event& e) { play_loop(e); }, false, token());
}

void SceneClip::detachLoop() {
    if (!loop_) return;
    removeEventListener(rt::Event::ENTER_FRAME, loop_);
    // Zero lets a later attachLoop() register again.
    loop_ = 0;
}
