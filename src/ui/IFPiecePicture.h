#pragma once

#include "runtime/display/BitmapData.h"

// A clip that shows one still picture of a piece, raw or fried: the piece clip. Layouts that
// hold a piece clip only to show a picture (the own interstitial) reach it through this.
class IFPiecePicture {
  public:
    virtual ~IFPiecePicture() = default;
    // The one look shown (the raw holder, or the fried one), the other hidden.
    virtual void showPicture(rt::BitmapDataPtr picture, bool fried) = 0;
};
