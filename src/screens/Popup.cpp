/*
 * Gives every popup its controls, its link to the scene and its handling of reward videos. The
 * constructor registers the controls as buttons, and each step advances the clip and hands one
 * pressed bit to serve, which the concrete popup overrides. A video request locks the popup until
 * finishVideo receives the result. After _delete the scene and mc are null, so the lookups return
 * none.
 */
#include "screens/Popup.h"

#include "ads/VideoAdResult.h"
#include "runtime/display/TextField.h"
#include "state/Pro.h"
#include "ui/GameServices.h"
#include "ui/Tutility.h"

Popup::Popup(const std::string& symbol, std::vector<std::string> controls, std::string videoControl,
             Frames frames)
    : StagedClip(symbol, std::move(frames)),
      controls_(std::move(controls)),
      videoControl_(std::move(videoControl)) {
    mc = child<rt::Clip>("mc");
    setInputRoot(mc);
    // The position in the list decides the bit: the third name gets 1 << 2, which is 4. Reordering
    // the names therefore breaks the BTN_ constants of the popup.
    for (std::size_t i = 0; i < controls_.size(); ++i) addButton(control(controls_[i]), 1 << i);
}

void Popup::_start(IFPopupScene* scene) {
    scene_ = scene;
    startStaged(scene);
}

void Popup::step() {
    play_loop();
    if (const int bit = takeButton()) serve(bit);
}

void Popup::closeOnFirstControl(int bit) {
    if (bit != 1) return;
    GameServices::playSE("se_button");
    close();
}

StatusManager* Popup::state() const {
    return main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
}

void Popup::_delete() {
    // A second call returns here, so the release below runs once.
    if (isDeleted()) return;
    StagedClip::_delete();
    scene_ = nullptr;
    mc = nullptr;
}

rt::Clip* Popup::control(const std::string& name) const {
    return mc ? dynamic_cast<rt::Clip*>(part("mc." + name)) : nullptr;
}

int Popup::bitOf(const std::string& name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == name) return 1 << i;
    return 0;
}

void Popup::enableControl(const std::string& name, bool on) {
    Tutility::toEnabled(control(name), on);
}

void Popup::enableControls() {
    for (const std::string& name : controls_) enableControl(name, true);
}

rt::TextField* Popup::text(const std::string& name) const {
    return mc ? dynamic_cast<rt::TextField*>(part("mc." + name)) : nullptr;
}

void Popup::videoRequested(const RewardRequest& request) {
    request_ = request;
    videoPending_ = true;
    // The popup waits for its one result: none of its controls acts meanwhile, so it can
    // neither close before the result nor ask twice.
    Tutility::toEnabled(mc, false);
    enableControl(videoControl_, false);
}

void Popup::videoEnded() {
    Tutility::toEnabled(mc, true);
    enableControl(videoControl_, true);
}

void Popup::finishVideo(const std::string& result) {
    // A released popup has nothing left to show the result on.
    if (isDeleted() || !owner()) return;
    // Cleared before the branches, so the owner no longer sees a pending video while it grants the
    // reward.
    videoPending_ = false;
    if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
        owner()->openDougaMissPop();
        videoEnded();
    } else if (result == VideoAdResult::CANCELED) {
        videoEnded();
    } else {
        // Any result other than the three above counts as earned. The controls are not switched
        // back on here, as videoEnded is for results that granted nothing.
        owner()->grantReward(request_, this);
    }
}
