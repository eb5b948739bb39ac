/*
 * Shows one achievement per page and lets the player leaf through them, share an achieved one or
 * ask for a hint by video. Each change of page goes through pageUpdate(), which draws one of three
 * states: achieved, hint unlocked, or hint on offer. All pages reuse the same clips, so each state
 * has to set whatever another may have changed. Drawing also writes: an achieved page is marked as
 * seen in jissekiNoticeFlg, and close() then redraws an open ZukanPop.
 */
#include "screens/JissekiSyousaiPop.h"

#include <algorithm>

#include "ads/VideoAdResult.h"
#include "clips/JissekiMC.h"
#include "runtime/display/TextField.h"
#include "screens/PopupHost.h"
#include "screens/SharePop.h"
#include "screens/ZukanPop.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "ui/ClipHelpers.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"

namespace {
void show(rt::DisplayObject* o, bool on) {
    if (o) o->setVisible(on);
}
}  // namespace

// Where the inline picture sits over the description, by range of achievement numbers. The
// positions go with the wording of each text, so a changed text may need a new position.
const std::vector<JissekiSyousaiPop::Overlay>& JissekiSyousaiPop::descriptionOverlays() {
    static const std::vector<Overlay> v = {
        {33, 33, {-99, 144}},  {34, 34, {-106, 144}}, {35, 35, {-113, 144}},
        {37, 37, {-151, 144}}, {38, 38, {-158, 144}}, {39, 39, {-128, 144}},
        {40, 40, {-116, 144}}, {41, 43, {-55, 144}},  {70, 70, {-170, 144}},
    };
    return v;
}

// The hints are worded differently, so they have their own ranges and positions; 34 shares an
// entry with 33 and 35 here but has its own among the descriptions.
const std::vector<JissekiSyousaiPop::Overlay>& JissekiSyousaiPop::hintOverlays() {
    static const std::vector<Overlay> v = {
        {33, 35, {-25, 72}},
        {40, 40, {-104, 103}},
        {41, 43, {-80, 72}},
    };
    return v;
}

const JissekiSyousaiPop::Overlay* JissekiSyousaiPop::overlayFor(const std::vector<Overlay>& table,
                                                                int n) {
    // Both ends of a range count: 42 finds the entry 41 to 43. A number in no range gives null,
    // and the caller then hides the picture.
    for (const Overlay& o : table)
        if (n >= o.from && n <= o.to) return &o;
    return nullptr;
}

std::string JissekiSyousaiPop::withGap(const std::string& text) {
    std::string out = text;
    // Only the first occurrence gives way to the gap, which matches the single picture placed over
    // the text.
    if (const std::size_t at = out.find(ZADIZOZIR_WORD); at != std::string::npos)
        out.replace(at, ZADIZOZIR_WORD.size(), ZADIZOZIR_GAP);
    return out;
}

JissekiSyousaiPop::JissekiSyousaiPop()
    : Popup("JissekiSyousaiPop",
            {"closeButton", "nextButton", "prevButton", "cameraButton", "dougaButton"},
            "dougaButton") {}

void JissekiSyousaiPop::_start(IFPopupScene* scene, int pageNo) {
    Popup::_start(scene);
    // pageNo_ is used as an index into the status vectors, so it is brought into range before the
    // first draw; a request for page 0 opens page 1.
    pageNo_ = std::clamp(pageNo, 1, StatusManager::JISSEKI_MAX);
    pageUpdate();
    for (const char* c : {"closeButton", "nextButton", "prevButton", "cameraButton"})
        enableControl(c, true);
}

void JissekiSyousaiPop::close() {
    Popup::close();
    // The book is redrawn only while it is open, since pages viewed here may have changed their
    // seen flags.
    if (ZukanPop* book = owner() ? owner()->popups().get<ZukanPop>() : nullptr;
        book && book->stat > 0)
        book->pageUpdate();
}

void JissekiSyousaiPop::finishVideo(const std::string& result) {
    Popup::finishVideo(result);
    // After a finished video the popup stays in use, so the request is ended here, unless the
    // popup is deleted or has already reached its closing frames.
    if (result == VideoAdResult::FINISHED && !isDeleted() && currentFrame() < CLOSE_FROM)
        videoEnded();
}

void JissekiSyousaiPop::nextPage() {
    // On the last page the number stays put and the page is merely redrawn.
    if (pageNo_ < StatusManager::JISSEKI_MAX) ++pageNo_;
    pageUpdate();
}

void JissekiSyousaiPop::prevPage() {
    if (pageNo_ > 1) --pageNo_;
    pageUpdate();
}

void JissekiSyousaiPop::pageUpdate() {
    if (!mc || !main_ || !main_->pro || !main_->pro->statusManager) return;
    StatusManager& sm = *main_->pro->statusManager;
    Tables* tables = main_->pro->tables.get();
    BitmapDataMaster* bitmaps = main_->bitmapDataMaster;
    const int n = pageNo_;
    const auto i = static_cast<std::size_t>(n);
    auto data = [&](int column) {
        return tables ? tables->getJissekiData(n, column) : std::string();
    };

    show(control("nextButton"), n < StatusManager::JISSEKI_MAX);
    show(control("prevButton"), n > 1);
    if (auto* t = text("jissekiNoWaku.jissekiNoText")) t->setText("NO." + MyUtil::formatZero(n, 3));

    auto* name = text("jissekiNameText");
    auto* setsumei = text("jissekiSetsumeiText");
    auto* hint = text("jissekiHintText");
    auto* rare = dynamic_cast<rt::Clip*>(part("mc.jissekiRare"));
    auto* badge = dynamic_cast<JissekiMC*>(part("mc.jissekiMC"));
    rt::DisplayObject* zadizozir = part("mc.zadizozir");
    auto placeZadizozir = [&](const std::vector<Overlay>& table) {
        // A page without an entry hides the picture, which may still be showing from the page
        // before.
        const Overlay* o = overlayFor(table, n);
        show(zadizozir, o != nullptr);
        if (o && zadizozir) zadizozir->setXY(o->at.x, o->at.y);
    };

    // Values of 1 and above count as achieved: 2, written below, marks the page as seen.
    const bool achieved = sm.jissekiNoticeFlg[i] >= 1;
    show(name, achieved);
    show(setsumei, achieved);
    show(rare, achieved);
    show(control("cameraButton"), achieved);
    show(hint, !achieved);
    if (achieved) {
        if (name) name->setText(data(1));
        if (setsumei) setsumei->setText(Sutility::kaigyo_henkan(withGap(data(3))));
        placeZadizozir(descriptionOverlays());
        if (rare) {
            const auto& words = StatusManager::JISSEKI_RARE_VEC;
            // The search skips entry 0, so the index found is at least 1 and can serve directly as
            // the frame number. An unknown word falls back to frame 1.
            const auto word = std::find(words.begin() + 1, words.end(), data(2));
            rare->gotoAndStop(word != words.end() ? static_cast<int>(word - words.begin()) : 1);
        }
        show(control("dougaButton"), false);
        if (badge) {
            if (bitmaps) badge->changeBitmapData(bitmaps->getJissekiA(n));
            // A locked page shrinks and may move this same badge, so full size and the normal
            // height are set again.
            ClipHelpers::setScale(badge, 1);
            badge->setY(BADGE_Y);
        }
        // Seen from the moment it is drawn; saved with the next save.
        sm.jissekiNoticeFlg[i] = 2;
        return;
    }
    if (badge) {
        if (bitmaps) badge->changeBitmapData(bitmaps->getJissekiB(n));
        ClipHelpers::setScale(badge, BADGE_SMALL_SCALE);
    }
    // An unlocked hint takes the place of the offer: the video button goes and the badge returns
    // to its normal height.
    if (sm.jissekiHint[i] > 0) {
        if (hint) {
            hint->setText(Sutility::kaigyo_henkan(withGap(data(4))));
            hint->setY(HINT_Y);
        }
        placeZadizozir(hintOverlays());
        show(control("dougaButton"), false);
        if (badge) badge->setY(BADGE_Y);
        return;
    }
    // Neither achieved nor hinted: the hint field carries the offer text at its own height, and
    // the badge moves to make a matching layout.
    if (hint) {
        hint->setText(HINT_OFFER);
        hint->setY(OFFER_Y);
    }
    show(zadizozir, false);
    show(control("dougaButton"), true);
    if (badge) badge->setY(BADGE_OFFER_Y);
}

void JissekiSyousaiPop::serve(int bit) {
    IFPopupScene* scene = owner();
    if (!scene) return;
    // The page number is copied into the request, so leafing on afterwards does not change which
    // hint was asked for.
    if (bit == BTN_DOUGA) {
        // The request plays the press sound itself.
        scene->requestRewardVideo(*this, {RewardRequest::JISSEKI_HINT, getPageNo()});
        return;
    }
    GameServices::playSE("se_button");
    switch (bit) {
        case BTN_CLOSE:
            close();
            return;
        case BTN_NEXT:
            nextPage();
            return;
        case BTN_PREV:
            prevPage();
            return;
        case BTN_CAMERA:
            scene->popups().open<SharePop>(StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_JISSEKI,
                                           getPageNo());
            return;
        default:
            return;
    }
}
