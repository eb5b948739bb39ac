/*
 * Keeps one named bitmap as a child, which changeBitmapData fills and centres.
 */
#include "clips/JissekiMC.h"

#include "runtime/display/Bitmap.h"
#include "runtime/library/Library.h"
#include "ui/ClipHelpers.h"
#include "ui/PieceRelease.h"

void JissekiMC::bindSymbol() {
    rt::Library::get().bind<JissekiMC>("JissekiMC");
}

JissekiMC::JissekiMC() : rt::Clip("JissekiMC") {
    ClipHelpers::untouchable(this);
    // A bitmap the symbol already brings is reused.
    if (!child<rt::Bitmap>("bitmap")) {
        auto bitmap = rt::make<rt::Bitmap>();
        bitmap->setName("bitmap");
        addChild(bitmap);
    }
}

// The size is read before the move empties the pointer. A 40 by 30 picture lands at (-20, -15); a
// null one clears the badge.
void JissekiMC::changeBitmapData(rt::BitmapDataPtr picture) {
    auto* bitmap = child<rt::Bitmap>("bitmap");
    if (!bitmap) return;
    const double w = picture ? picture->width() : 0;
    const double h = picture ? picture->height() : 0;
    bitmap->bitmapData = std::move(picture);
    bitmap->setXY(-w / 2, -h / 2);
}

void JissekiMC::_delete() {
    if (deleted_) return;
    deleted_ = true;
    PieceRelease::release(this);
}
