/*
 * Builds a picture and a text once in _start() and hands them to the share sheet on each press of
 * the share control. pictureType steers almost everything: the picture's frame, the message and
 * which running sequence has its ad paused, so it is set before any of these are worked out. The
 * picture is drawn first and photographed afterwards into photoBitmapData, which lives until
 * _delete(). close() asks again which sequence is running and lets its ad return.
 */
#include "screens/SharePop.h"

#include "clips/JissekiMC.h"
#include "clips/MiniGameResultEnsyutsu.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/Tenpura.h"
#include "clips/VadAdeTicketScoreEnsyutsu.h"
#include "runtime/display/TextField.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Tables.h"
#include "ui/GameServices.h"
#include "ui/SysUtil.h"
#include "ui/Tutility.h"

namespace {
// An ideographic space, U+3000, as wide as a full-width character; it parts the heading from the
// number in the messages.
const std::string kGap = "\u3000";
}  // namespace

SharePop::SharePop() : Popup("SharePop", {"shareButton", "closeButton"}) {}

// For the name A, link L and message M the result is A, a carriage return, "アプリ→L", a line feed,
// M, a line feed and "#A".
std::string SharePop::shareText(const std::string& appName, const std::string& link,
                                const std::string& message) {
    return appName + "\r" + "アプリ→" + link + "\n" + message + "\n" + "#" + appName;
}

// The steps depend on their order: the base start gives the popup its owner, which
// pausedSequence() asks for, and drawPicture() must finish before takePicture() copies the clip.
// Opened from the title, mainScene is null.
void SharePop::_start(TitleScene* titleScene, IFPopupScene* mainScene, int type, int pictureNo) {
    titleScene_ = titleScene;
    Popup::_start(mainScene);
    // 1. The type.
    pictureType = type;
    // 2. Its picture.
    drawPicture(pictureNo);
    // 3. A sequence's rectangle ad stays closed while the popup covers the sequence.
    if (StagedClip* sequence = pausedSequence()) sequence->rectanStop();
    // 4. The share text.
    if (main_)
        if (auto* field = text("shareText"))
            field->setText(
                shareText(main_->appName,
                          SysUtil::httpsUrl("SharePop", main_->domain, "/" + main_->push_app_id),
                          message(pictureNo)));
    // 5. The picture, taken once.
    takePicture();
    // 6. Both controls.
    enableControl("shareButton", true);
    enableControl("closeButton", true);
}

// What no means depends on the type: a level, a record number or a score. With the mini-game type,
// 120 gives "スコア120pt". The ticket type ignores it and adds two stored scores, so 30 and 12 give
// 42. An unknown type gives an empty message.
std::string SharePop::message(int no) const {
    Tables* tables = main_ && main_->pro ? main_->pro->tables.get() : nullptr;
    StatusManager* sm = main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
    const std::string n = std::to_string(no);
    // A function rather than a value, so the table is read only for the types where no is a level.
    auto tenpuraName = [&] { return tables ? tables->getTenpuraData(no, 1) : std::string(); };
    switch (pictureType) {
        case StatusManager::SHARE_PICTURE_TYPE_TITLE_SCENE:
        case StatusManager::SHARE_PICTURE_TYPE_MENU_POP:
            return "現在プレイ中！";
        case StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_ZUKAN:
            return "天ぷらコレクション" + kGap + "No." + n + "「" + tenpuraName() + "」";
        case StatusManager::SHARE_PICTURE_TYPE_NEXT_TENPURA_BUY_KANRYOU_POP:
            return "具材仕入れ" + kGap + "No." + n + "「" + tenpuraName() + "」";
        case StatusManager::SHARE_PICTURE_TYPE_NEW_TENPURA_ENSYUTSU:
            return "NEW天ぷらきた↑" + kGap + "No." + n + "「" + tenpuraName() + "」";
        case StatusManager::SHARE_PICTURE_TYPE_MINI_GAME_RESULT_ENSYUTSU:
            return "天上フーズでバイト" + kGap + "スコア" + n + "pt";
        case StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_JISSEKI:
            return "レコード" + kGap + "No." + n + "「" +
                   (tables ? tables->getJissekiData(no, 1) : std::string()) + "」";
        case StatusManager::SHARE_PICTURE_TYPE_AGE_AGE_TICKET: {
            const int hassya = sm ? sm->vadAdeTicketHassyaScore : 0;
            const int merge = sm ? sm->vadAdeTicketMergeScore : 0;
            return "アゲアゲチケットスコア発表\nスコア：" + std::to_string(hassya + merge) + "（" +
                   std::to_string(hassya) + "発射・" + std::to_string(merge) + "くっつけ）";
        }
        case StatusManager::SHARE_PICTURE_TYPE_COMPLETE_ENSYUTSU:
            return "コンプリートおめでとう！すべてのアゲボールを\n"
                   "見つけて、伝説のアゲリストになったヨ！";
        default:
            return "";
    }
}

// The type is also the frame number of the picture clip. The piece is hidden first and shown again
// only if PIECE_PLACES has a row for the type: type 4 puts it at (-2, 58), twice its size. The
// badge appears for the record type alone.
void SharePop::drawPicture(int no) {
    if (auto* picture = dynamic_cast<rt::Clip*>(part("mc.pictureMC.picture")))
        picture->gotoAndStop(pictureType);
    auto* piece = dynamic_cast<Tenpura*>(part("mc.pictureMC.picture.tenpura"));
    auto* badge = dynamic_cast<JissekiMC*>(part("mc.pictureMC.picture.jissekiMC"));
    BitmapDataMaster* bitmaps = main_ ? main_->bitmapDataMaster : nullptr;
    if (piece) {
        piece->setVisible(false);
        for (const PiecePlace& place : PIECE_PLACES) {
            if (place.type != pictureType) continue;
            piece->showPicture(bitmaps ? bitmaps->getTenpuraB(no) : nullptr, true);
            piece->setScaleX(PIECE_SCALE);
            piece->setScaleY(PIECE_SCALE);
            piece->setXY(place.x, place.y);
            piece->setVisible(true);
        }
    }
    if (badge) {
        const bool record = pictureType == StatusManager::SHARE_PICTURE_TYPE_ZUKAN_POP_JISSEKI;
        badge->setVisible(record);
        if (record && bitmaps) badge->changeBitmapData(bitmaps->getJissekiA(no));
    }
}

void SharePop::takePicture() {
    rt::DisplayObject* pictureMC = part("mc.pictureMC");
    if (!pictureMC) return;
    // The whole clip around its origin, its centre.
    const double w = pictureMC->width();
    const double h = pictureMC->height();
    // The area starts half the size up and left of the origin: a clip of 200 by 100 is taken from
    // (-100, -50).
    photoBitmapData = Tutility::mcToBitmapData(pictureMC, -w / 2, -h / 2, w, h, 1);
}

// Null for a popup opened from the title, for types without such a sequence and for a sequence
// whose stat is not above 0. As it is worked out on each call, a sequence that ended while the
// popup was open is left alone by close().
StagedClip* SharePop::pausedSequence() const {
    IFPopupScene* scene = owner();
    if (!scene) return nullptr;
    StagedClip* sequence = nullptr;
    switch (pictureType) {
        case StatusManager::SHARE_PICTURE_TYPE_NEW_TENPURA_ENSYUTSU:
            sequence = scene->sequence(IFMainScene::Sequence::NewTenpura);
            break;
        case StatusManager::SHARE_PICTURE_TYPE_MINI_GAME_RESULT_ENSYUTSU:
            sequence = scene->sequence(IFMainScene::Sequence::MiniGameResult);
            break;
        case StatusManager::SHARE_PICTURE_TYPE_AGE_AGE_TICKET:
            sequence = scene->sequence(IFMainScene::Sequence::VadAdeTicketScore);
            break;
        default:
            return nullptr;
    }
    return sequence && sequence->stat > 0 ? sequence : nullptr;
}

void SharePop::share() {
    auto* field = text("shareText");
    // A missing field shares an empty text, and the picture still goes along.
    SysUtil::openShare(field ? field->text() : std::string(), photoBitmapData);
}

void SharePop::serve(int bit) {
    // Other bits are dropped before the sound, so they pass silently.
    if (bit != BTN_SHARE && bit != BTN_CLOSE) return;
    GameServices::playSE("se_button");
    if (bit == BTN_SHARE)
        share();
    else
        close();
}

void SharePop::close() {
    // The ad is restarted after the base close, so owner() must still give the scene at that
    // point.
    Popup::close();
    // The sequence's own rule: its ad comes back outside review mode, else stays closed.
    if (StagedClip* sequence = pausedSequence()) sequence->rectanStart();
}

void SharePop::_delete() {
    // Guards against a second call; the picture is released before the base class tears down the
    // popup.
    if (isDeleted()) return;
    titleScene_ = nullptr;
    photoBitmapData.reset();
    Popup::_delete();
}
