/*
 * Moves the overlay between hidden and shown and counts idle frames towards showing it. show() and
 * close() mirror each other under isShown_, so each start callback is matched by one end callback.
 * setHouchi() attaches the root listeners; clicks and moves zero the count, while houchiStep()
 * raises it and calls show() at the limit.
 */
#include "ads/BaseInterAdMC.h"

#include "ads/AdManager.h"
#include "ads/InterAdType.h"
#include "runtime/display/Event.h"
#include "ui/GameServices.h"
#include "ui/SoundMaster.h"
#include "util/Log.h"

namespace {
MySoundManager* sound(GameServices* main) {
    return main && main->soundMaster ? main->soundMaster->sm.get() : nullptr;
}
}  // namespace

BaseInterAdMC::BaseInterAdMC(const std::string& symbol, AdManager* ad)
    : rt::Clip(symbol), main(GameServices::running()), adManager(ad) {
    setVisible(false);
    stop();
}

void BaseInterAdMC::logInfo(const std::string& text) const {
    Log::logInfo(LOG_NAME, text);
}

void BaseInterAdMC::setup(rt::DisplayObject* placeholder, rt::DisplayObject* button,
                          int houchiSec) {
    main = GameServices::running();
    // Seconds become frames at the rate of this moment: 60 s at 30 fps is 1800 frames. A later
    // change of rate does not alter the limit.
    houchiFrameLimit = houchiSec * GameServices::currentFps();
    adDummy = placeholder;
    closeButton = button;
    // The close acts inside the touch event, as the ads' own close buttons do.
    if (closeButton)
        closeListener_ = closeButton->addEventListener(
            rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { onCloseButton(); }, false, token());
    // Inside a constructor no shared owner exists yet and shared_from_this() would throw, so the
    // maker has to call toBottom() afterwards.
    if (!weak_from_this().expired()) toBottom();
}

void BaseInterAdMC::toBottom() {
    if (main) main->topLayer->addChildAt(shared_from_this(), 0);
}

void BaseInterAdMC::show(const std::string& interAdType) {
    // A repeated show only mutes again; the callbacks and the hiding of the ads are not run twice.
    if (isShown_) {
        if (MySoundManager* sm = sound(main)) sm->mute(true);
        return;
    }
    // Set before the callbacks, so a show() called from inside one of them takes the short way out
    // above.
    isShown_ = true;
    adManager->callInterAdStartCallback(false, interAdType);
    changeDispType(interAdType);
    adManager->closeJishaWall();
    adManager->closeJishaZengamen();
    if (MySoundManager* sm = sound(main)) sm->mute(true);
    // The rectangle is shown after the general hide, and close() takes it back before the general
    // unhide; keep the two orders mirrored.
    adManager->hideAllAds();
    adManager->showInterAdRectan(adDummy);
    setVisible(true);
    keepTop();
}

void BaseInterAdMC::close() {
    // Closing a hidden overlay does nothing, so the end callbacks and the reset of the condition
    // run once per showing.
    if (!isShown_) return;
    isShown_ = false;
    setVisible(false);
    toBottom();
    if (MySoundManager* sm = sound(main)) sm->unMute(true);
    adManager->closeInterAdRectan();
    adManager->unHideAllAds();
    adManager->callInterAdEndCallback();
    adManager->interAdClosedCallback();
    adManager->resetInterAdCondition();
}

void BaseInterAdMC::keepTop() {
    if (main) main->topLayer->addChild(shared_from_this());
}

void BaseInterAdMC::onCloseButton() {
    close();
}

bool BaseInterAdMC::isReadyAd() {
    return adManager->isReadyInterAdRectan();
}

// Each call restarts the count, and -1 keeps the present limit. A limit of 0 seconds is reached on
// the first counted frame. isEnabledHouchi_ records the request even when one of the two modes
// below keeps the listeners off.
void BaseInterAdMC::setHouchi(bool on, int sec) {
    isEnabledHouchi_ = on;
    houchiFrameCount = 0;
    if (sec != -1) {
        logInfo("放置判定時間を変更します。新しい秒数は " + std::to_string(sec) + " 秒です。");
        houchiFrameLimit = sec * GameServices::currentFps();
    }
    if (on && !adManager->isSinsaMode() && !adManager->isNoAdMode()) {
        logInfo("放置時チェックを ON にしました。");
        listenForIdle(true);
    } else {
        logInfo("放置時チェックを OFF にしました。");
        listenForIdle(false);
    }
}

void BaseInterAdMC::listenForIdle(bool on) {
    if (!main) return;
    if (!on) {
        if (clickListener_)
            main->topLayer->removeEventListener(rt::MouseEvent::CLICK, clickListener_);
        if (moveListener_)
            main->topLayer->removeEventListener(rt::MouseEvent::MOUSE_MOVE, moveListener_);
        if (frameListener_)
            main->topLayer->removeEventListener(rt::Event::ENTER_FRAME, frameListener_);
        clickListener_ = moveListener_ = frameListener_ = 0;
        return;
    }
    // The three listeners come and go together, so the frame listener's id stands for all of them
    // and a second "on" adds none.
    if (frameListener_) return;
    const rt::LifeToken owner = token();
    clickListener_ = main->topLayer->addEventListener(
        rt::MouseEvent::CLICK, [this](rt::Event&) { resetHouchiTime(); }, false, owner);
    moveListener_ = main->topLayer->addEventListener(
        rt::MouseEvent::MOUSE_MOVE, [this](rt::Event&) { resetHouchiTime(); }, false, owner);
    frameListener_ = main->topLayer->addEventListener(
        rt::Event::ENTER_FRAME, [this](rt::Event&) { houchiStep(); }, false, owner);
}

void BaseInterAdMC::houchiStep() {
    // The count stands still while the overlay is up, the app is away, there is no ad to frame
    // or the own full-screen ad is up.
    if (isShown_ || !main || main->chudanFlg != 0 || !isReadyAd() ||
        adManager->isShownJishaZengamen())
        return;
    // With a limit of 1800 the overlay shows on the 1800th counted frame. The frames skipped above
    // hold the count without clearing it.
    if (++houchiFrameCount < houchiFrameLimit) return;
    houchiFrameCount = 0;
    show(InterAdType::HOUCHI);
}
