#pragma once

#include <string>

#include "runtime/display/BitmapData.h"
#include "screens/Popup.h"

class TitleScene;

// Sharing a picture of the moment with a text. Nine places open it, each with its picture
// type; the picture and the text are made once at the opening, and every press of the share
// control hands the same two to the share sheet. Opened over a sequence with a rectangle ad,
// it closes that ad while it covers the sequence and brings it back when it closes.
class SharePop : public Popup {
  public:
    static constexpr int BTN_SHARE = 1;
    static constexpr int BTN_CLOSE = 2;

    // Where the piece of types 3, 4 and 5 stands inside the picture, at twice its size.
    struct PiecePlace {
        int type;
        double x, y;
    };
    static constexpr PiecePlace PIECE_PLACES[] = {{3, 57, -112}, {4, -2, 58}, {5, -130, -20}};
    static constexpr double PIECE_SCALE = 2;

    SharePop();
    // Exactly one of the two owners is given.
    void _start(TitleScene* titleScene, IFPopupScene* mainScene, int pictureType,
                int pictureNo = 0);
    void _start(TitleScene* scene, int pictureType, int pictureNo = 0) {
        _start(scene, nullptr, pictureType, pictureNo);
    }
    void _start(IFPopupScene* scene, int pictureType, int pictureNo = 0) {
        _start(nullptr, scene, pictureType, pictureNo);
    }
    void close() override;
    void _delete() override;

    // The share control's action: the text of the share-text field, as the field gives it
    // back, and the picture go to the share sheet.
    void share();
    // What either owner does for the pressed control: share (the popup stays open, the same
    // text and picture may go again) or close, each after the press sound.
    void serve(int bit) override;

    // The share text: the app's name, the link line, the message and the tag. The break after
    // the name is a carriage return, the others line feeds.
    static std::string shareText(const std::string& appName, const std::string& link,
                                 const std::string& message);

    int getPictureType() const { return pictureType; }
    TitleScene* titleScene() const { return titleScene_; }

    // The picture to share.
    rt::BitmapDataPtr photoBitmapData;

  private:
    std::string message(int pictureNo) const;
    void drawPicture(int pictureNo);
    void takePicture();
    // The sequence whose rectangle ad this popup pauses (types 5, 6 and 8), while it runs.
    StagedClip* pausedSequence() const;

    TitleScene* titleScene_ = nullptr;
    int pictureType = 0;
};
