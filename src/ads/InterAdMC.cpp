/*
 * Fills the base overlay with the game's own content at each new showing. The base show() calls
 * changeDispType(), which picks the layout and draws a random picture, message and balloon; the
 * sound is then rearranged on top of the base's mute. A tap on the balloon starts the panel's
 * animation, and play_loop() watches its frames for the tap sound.
 */
#include "ads/InterAdMC.h"
#include <algorithm>

#include "ads/InterAdType.h"
#include "runtime/display/Event.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyClickManager.h"
#include "ui/MyUtil.h"
#include "ui/SoundMaster.h"
#include "ui/Tutility.h"

InterAdMC::InterAdMC(AdManager* ad) : BaseInterAdMC(SYMBOL, ad) {
    setName(SYMBOL);
    houchiAd = child<rt::Clip>("houchiAd");
    if (houchiAd) {
        mc = houchiAd->child<rt::Clip>("mc");
        // Called from a constructor, setup() cannot place the overlay; create() does so once it is
        // shared-owned.
        setup(houchiAd->getChildByName("ad_dummy"), houchiAd->getChildByName("close_btn"));
    }
    if (mc) {
        tenpura = mc->child<IFPiecePicture>("tenpura");
        messageWaku = mc->child<rt::Clip>("messageWaku");
        fukidashi = mc->child<rt::Clip>("fukidashi");
    }
}

std::shared_ptr<InterAdMC> InterAdMC::create(AdManager* ad) {
    auto overlay = rt::make<InterAdMC>(ad);
    // Once shared-owned: the frame tick holds its listeners weakly.
    overlay->addEventListener(
        rt::Event::ENTER_FRAME, [raw = overlay.get()](rt::Event&) { raw->play_loop(); }, false,
        overlay->token());
    overlay->toBottom();
    return overlay;
}

rt::Clip* InterAdMC::fukidashiMC() const {
    return fukidashi ? fukidashi->child<rt::Clip>("mc") : nullptr;
}

rt::DisplayObject* InterAdMC::fukidashiDummy() const {
    rt::Clip* balloon = fukidashiMC();
    return balloon ? balloon->getChildByName("dummy") : nullptr;
}

void InterAdMC::show(const std::string& interAdType) {
    BaseInterAdMC::show(interAdType);
    // The overlay's own sounds play; the game's music and effects wait under it.
    if (!main || !main->soundMaster) return;
    // Undoes the base's mute, which a repeated show sets again, so this runs on every call.
    main->soundMaster->sm->unMute(true);
    main->soundMaster->chudanBGM();
    main->soundMaster->chudanSEAll();
}

void InterAdMC::close() {
    // Tested before the base close clears the flag; otherwise closing a hidden overlay would
    // restart the music and effects.
    if (!isShown()) return;
    BaseInterAdMC::close();
    if (!main || !main->soundMaster) return;
    main->soundMaster->rePlayBGM();
    main->soundMaster->rePlaySEAll();
}

void InterAdMC::changeDispType(const std::string& interAdType) {
    gotoAndStop(interAdType == InterAdType::HOUCHI ? 2 : 1);
    if (mc) mc->gotoAndStop(REST_FRAME);
    // Matches the jump just made, so play_loop() compares the next frame with the rest frame and
    // not with one from the last showing.
    lastMcFrame_ = REST_FRAME;
    if (rt::DisplayObject* dummy = fukidashiDummy(); dummy && main && main->myClickManager) {
        MyClickManager& clicks = *main->myClickManager;
        // Removed before it is added, so repeated showings leave one handler on the balloon.
        clicks.removeEventListener(dummy);
        clicks.addEventListener(
            dummy, [this](rt::MouseEvent&) { onFukidashi(); }, token());
        clicks.setDownMeido(dummy, 0);
    }
    StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
    if (tenpura && sm && main->bitmapDataMaster) {
        // The upper bound is at least 1: a record of 0 still asks for a level from 1 to 1, a
        // record of 5 from 1 to 5.
        const int level = MyUtil::xGetRandom(1, std::max(1, sm->tenpuraMaxLevel));
        tenpura->showPicture(main->bitmapDataMaster->getTenpuraB(level), true);
    }
    if (messageWaku) messageWaku->gotoAndStop(MyUtil::xGetRandom(1, messageWaku->totalFrames()));
    if (rt::Clip* balloon = fukidashiMC())
        balloon->gotoAndStop(MyUtil::xGetRandom(1, balloon->totalFrames()));
    Tutility::toEnabled(fukidashi, true);
}

void InterAdMC::onFukidashi() {
    GameServices::playSE("se_pon");
    if (mc) mc->gotoAndPlay(BALLOON_FROM);
    // Disabled until changeDispType() enables it again, so a second tap cannot restart the
    // animation in the same showing.
    Tutility::toEnabled(fukidashi, false);
}

void InterAdMC::play_loop() {
    if (!mc) return;
    const int frame = mc->currentFrame();
    // On entering the frame only: an animation resting there does not repeat it.
    if (frame == TAP_SOUND_FRAME && lastMcFrame_ != TAP_SOUND_FRAME)
        GameServices::playSE("se_interAdMCTap");
    lastMcFrame_ = frame;
}
