#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"

// The holder of an achievement record's badge; it takes no touches.
class JissekiMC : public rt::Clip {
  public:
    static void bindSymbol();

    JissekiMC();
    // Shows the picture centred on the clip's origin.
    void changeBitmapData(rt::BitmapDataPtr picture);
    void _delete();

  private:
    bool deleted_ = false;
};
