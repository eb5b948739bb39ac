/*
 * Plays the mediation SDK with dummy ads on a layer of the stage and answers with status events in
 * the text form that MaxEvent::fromLevel reads. One video view serves both interstitial and
 * rewarded ads and is set up anew for each showing; the banner and the MRec have a view each. The
 * init and create calls build these views, so they must come before the matching show call. A
 * rewarded load is timed by a frame listener, while the other loads answer within the call.
 */
#include "ads/korvell/max/stub/MaxStub.h"

#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStubAdView.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "runtime/display/Event.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "MaxStub";
constexpr double kMRecWidth = 300, kMRecHeight = 250;
}  // namespace

MaxStub::MaxStub(const std::shared_ptr<rt::Stage>& stage, double rewardedAdLoadDelaySec,
                 double adScale)
    : stage_(stage), adScale_(adScale) {
    // Fixed now: built while the app is suspended (frame rate 0), a load takes no frames.
    rewardedAdLoadDelayFrame_ = static_cast<int>(stage->frameRate() * rewardedAdLoadDelaySec);
    // A second stub shares the layer.
    if (rt::DisplayObject* found = stage->getChildByName(AD_LAYER_NAME))
        adLayer_ = std::dynamic_pointer_cast<rt::Sprite>(found->shared_from_this());
    // Also reached when a child of that name exists but is not a Sprite, as the cast then gives
    // null.
    if (!adLayer_) {
        adLayer_ = rt::make<rt::Sprite>();
        adLayer_->setName(AD_LAYER_NAME);
        adLayer_->setMouseEnabled(false);  // only its dummy ads take touches
        stage->addChild(adLayer_);
    }
    // This shape is given no parent here; it exists to receive the frame event. The listener holds
    // a bare this, so it must not outlive the stub.
    loopSprite_ = rt::make<rt::Shape>();
    loopSprite_->addEventListener(
        rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); }, false, life_.token());
}

MaxStub::~MaxStub() {
    dispose();
}

// A missing id is sent as the word "null", so the listener's adUnitID() is then "null" and not an
// empty string. This is the case for the initialize answer and for a load before its init call.
void MaxStub::send(const std::string& code, const std::optional<std::string>& adUnitId) {
    rt::StatusEvent e(rt::StatusEvent::STATUS, code, "AdUnitID:" + adUnitId.value_or("null"));
    dispatchEvent(e);
}

void MaxStub::initialize() {
    // Set before the event goes out, so it already holds when listeners run.
    isInitialized_ = true;
    send(MaxEvent::DID_INITIALIZE_SDK, std::nullopt);
}

void MaxStub::initInterstitialAd(const std::string& adUnitId) {
    adUnitIdIS_ = adUnitId;
    ensureVideoView(true);
}

void MaxStub::loadInterstitialAd() {
    send(MaxEvent::DID_LOAD, adUnitIdIS_);
}

bool MaxStub::showInterstitialAd() {
    return showVideo(INTERSTITIAL_TITLE, adUnitIdIS_, false);
}

void MaxStub::initRewardedAd(const std::string& adUnitId) {
    adUnitIdRV_ = adUnitId;
    ensureVideoView(false);
}

// Only arms the wait; onFrame sends didLoad later. The frame counter is left alone, so a second
// call during a wait does not start it over.
void MaxStub::loadRewarded() {
    isLoadedRewardedAd_ = false;
    needsLoadedRewardedAd_ = true;
}

bool MaxStub::showRewardedAd() {
    return showVideo(REWARD_TITLE, adUnitIdRV_, true);
}

// The first init call fixes the height for both kinds of video, because later calls find the view
// and leave it. With the stage gone nothing is built, and showVideo then returns false.
void MaxStub::ensureVideoView(bool fullHeight) {
    auto stage = stage_.lock();
    if (videoView_ || !stage) return;
    // Built for the reward video alone, it takes the height of what the stage then holds.
    const double h = fullHeight ? stage->stageHeight() : stage->getBounds(stage.get()).height;
    videoView_ = rt::make<MaxStubVideoAdView>(stage->stageWidth(), h);
}

bool MaxStub::showVideo(const std::string& title, const std::optional<std::string>& adUnitId,
                        bool reward) {
    if (!adLayer_ || !videoView_) return false;
    videoView_->setTitle(title);
    videoView_->setAdUnitId(adUnitId.value_or("null"));
    // The view is shared, so buttons and callback must be replaced on each showing; otherwise a
    // rewarded ad could close through the interstitial's handler.
    if (reward) {
        videoView_->setUseRewardAndCancelButton();
        videoView_->setCloseEventCallback(
            [this](bool rewarded, bool failed) { onRewardedAdClosed(rewarded, failed); });
    } else {
        videoView_->setUseCloseButton();
        videoView_->setCloseEventCallback(
            [this](bool rewarded, bool failed) { onInterstitialClosed(rewarded, failed); });
    }
    putOnTop(videoView_);
    send(MaxEvent::DID_DISPLAY, adUnitId);
    // The stage is told that the app lost focus while the video covers it; the close handlers send
    // the matching ACTIVATE.
    lifecycleEvent(rt::Event::DEACTIVATE);
    return true;
}

// The view is off the layer and the stage active again before the result is sent, so listeners may
// show something new at once. A failure sends didFailToDisplay in place of didHide.
void MaxStub::onInterstitialClosed(bool, bool failed) {
    if (!adLayer_ || !videoView_) return;
    takeOff(videoView_.get());
    lifecycleEvent(rt::Event::ACTIVATE);
    send(failed ? MaxEvent::DID_FAIL_TO_DISPLAY : MaxEvent::DID_HIDE, adUnitIdIS_);
}

void MaxStub::onRewardedAdClosed(bool rewarded, bool failed) {
    // Cleared before the early return, so the next rewarded ad needs a new load in any case.
    isLoadedRewardedAd_ = false;
    if (!adLayer_ || !videoView_) return;
    takeOff(videoView_.get());
    lifecycleEvent(rt::Event::ACTIVATE);
    if (failed) {
        send(MaxEvent::DID_FAIL_TO_DISPLAY, adUnitIdRV_);
        return;
    }
    // The reward follows didHide, so a listener must not take didHide as the end of the story. A
    // cancelled video sends didHide alone.
    send(MaxEvent::DID_HIDE, adUnitIdRV_);
    if (rewarded) send(MaxEvent::DID_REWARD_USER, adUnitIdRV_);
}

// At 60 frames a second and a delay of 5 seconds the limit is 300: the first 299 frames return
// early and the 300th sends didLoad. A limit of 0 answers on the first frame after the request.
void MaxStub::onFrame() {
    if (isLoadedRewardedAd_ || !needsLoadedRewardedAd_) return;
    if (++rewardedAdLoadWaitFrame_ < rewardedAdLoadDelayFrame_) return;
    // The state is settled before the event, so a listener that calls loadRewarded from it starts
    // a full new wait that nothing here overwrites.
    rewardedAdLoadWaitFrame_ = 0;
    needsLoadedRewardedAd_ = false;
    isLoadedRewardedAd_ = true;
    send(MaxEvent::DID_LOAD, adUnitIdRV_);
}

// A repeated call keeps the existing view, takes over the new id for later events and sends
// didLoad again.
void MaxStub::createMRec(const std::string& adUnitId) {
    adUnitIdMR_ = adUnitId;
    if (!mrecView_)
        mrecView_ =
            rt::make<MaxStubAdView>(MREC_TITLE, adUnitId, kMRecWidth, kMRecHeight, adScale_);
    send(MaxEvent::DID_LOAD, adUnitIdMR_);
}

// Example: on a stage 1000 wide, a fraction of 0.6 and a 300 by 250 view give scale 2, thus 600 by
// 500; for the centre (500, 400) the corner goes to (200, 150).
void MaxStub::updateMRecPosition(const std::string&, double widthFraction, int x, int y) {
    auto stage = stage_.lock();
    if (!mrecView_ || !stage) return;
    // The point is the view's centre in stage units; the view spans that fraction of the
    // stage's width and keeps its shape.
    const double scale = stage->stageWidth() * widthFraction / mrecView_->adWidth();
    mrecView_->setScaleX(scale);
    mrecView_->setScaleY(scale);
    const double w = mrecView_->adWidth() * scale, h = mrecView_->adHeight() * scale;
    mrecView_->setXY(x - w / 2, y - h / 2);
}

void MaxStub::showMRec(const std::string&) {
    if (!mrecView_) return;
    putOnTop(mrecView_);
    send(MaxEvent::DID_AD_EXPANDED, adUnitIdMR_);
}

void MaxStub::hideMRec(const std::string&) {
    if (!mrecView_) return;
    takeOff(mrecView_.get());
    send(MaxEvent::DID_AD_COLLAPSED, adUnitIdMR_);
}

// Once the view is dropped, the show, hide and position calls do nothing until createMRec builds
// another. No event is sent.
void MaxStub::destroyMRec(const std::string&) {
    if (!mrecView_) return;
    takeOff(mrecView_.get());
    mrecView_->dispose();
    mrecView_.reset();
}

bool MaxStub::createBanner(const std::string& adUnitId, const MaxAdViewPosition& position) {
    adUnitIdBN_ = adUnitId;
    if (!bannerView_) bannerView_ = rt::make<MaxStubBannerAdView>(BANNER_TITLE, adUnitId, adScale_);
    auto stage = stage_.lock();
    // Without a stage the height counts as 0. With a stage 1000 high and a view 100 high, the
    // centred banner gets y 450 and the bottom one y 900.
    const double stageH = stage ? stage->stageHeight() : 0;
    const double viewH = bannerView_->adHeight();
    if (position == MaxAdViewPosition::TOP_CENTER) {
        bannerView_->setXY(0, 0);
    } else if (position == MaxAdViewPosition::CENTERED) {
        bannerView_->setXY(0, stageH / 2 - viewH / 2);
    } else if (position == MaxAdViewPosition::BOTTOM_CENTER) {
        bannerView_->setXY(0, stageH - viewH);
    } else {
        Log::logError(kLogName, "Not supported ad position. adPosition: " + position.getPosition());
        return false;
    }
    send(MaxEvent::DID_LOAD, adUnitIdBN_);
    return true;
}

void MaxStub::showBanner(const std::string&) {
    if (!bannerView_) return;
    putOnTop(bannerView_);
    bannerView_->startAutoRefresh();
    send(MaxEvent::DID_AD_EXPANDED, adUnitIdBN_);
}

void MaxStub::hideBanner(const std::string&) {
    if (!bannerView_) return;
    // Refreshing is stopped only for a banner that is on the layer, but didAdCollapsed goes out
    // even when it was already hidden.
    if (onLayer(bannerView_.get())) {
        takeOff(bannerView_.get());
        bannerView_->stopAutoRefresh();
    }
    send(MaxEvent::DID_AD_COLLAPSED, adUnitIdBN_);
}

void MaxStub::destroyBanner(const std::string&) {
    if (!bannerView_) return;
    takeOff(bannerView_.get());
    bannerView_->dispose();
    bannerView_.reset();
}

// The frame listener goes first so that no load finishes during the teardown. Each step checks its
// pointer and clears it, which lets the destructor run this again after an explicit call. The
// layer stays on the stage, since another stub may be using it.
void MaxStub::dispose() {
    if (loopSprite_) loopSprite_->removeAllEventListeners(rt::Event::ENTER_FRAME);
    loopSprite_.reset();
    if (mrecView_) destroyMRec(adUnitIdMR_.value_or(""));
    if (bannerView_) destroyBanner(adUnitIdBN_.value_or(""));
    if (videoView_) {
        takeOff(videoView_.get());
        videoView_->dispose();
        videoView_.reset();
    }
}

void MaxStub::putOnTop(const std::shared_ptr<rt::DisplayObject>& view) {
    if (adLayer_) adLayer_->addChild(view);
}

// Checks the parent first, so callers need not know whether the view is being shown.
void MaxStub::takeOff(rt::DisplayObject* view) {
    if (onLayer(view)) adLayer_->removeChild(view);
}

bool MaxStub::onLayer(const rt::DisplayObject* view) const {
    return adLayer_ && view && view->parent() == adLayer_.get();
}

// The stub holds the stage weakly; once it is gone the event is simply not sent.
void MaxStub::lifecycleEvent(const std::string& type) {
    auto stage = stage_.lock();
    if (!stage) return;
    rt::Event e(type);
    stage->dispatchEvent(e);
}
