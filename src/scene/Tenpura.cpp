/*
 * Sets up one piece from its library art, swaps its pictures and takes it apart again. The
 * constructor looks up the named children, puts an empty bitmap into each picture holder and hides
 * the second holder and a set of effect clips; changeBitmapData later fills those same bitmaps. A
 * child pointer may be null when the art lacks the name, so it is tested before use. _delete
 * empties the holders and clears the links.
 */
#include "scene/Tenpura.h"

#include "runtime/library/Library.h"
#include "scene/PieceRelease.h"
#include "ui/Tutility.h"

namespace {
// Placed each on the bitmap's own centre, so the piece's origin is the picture's middle.
void centre(rt::Bitmap& b) {
    if (!b.bitmapData) {
        b.setXY(0, 0);
        return;
    }
    // A 120 by 80 picture goes to (-60, -40); dividing by 2.0 keeps the half pixel of an odd size.
    b.setXY(-b.bitmapData->width() / 2.0, -b.bitmapData->height() / 2.0);
}

void untouchable(rt::DisplayObject* o) {
    if (!o) return;
    o->setMouseEnabled(false);
    if (auto* c = dynamic_cast<rt::Container*>(o)) c->setMouseChildren(false);
}

// The bitmap is returned even without a holder, so the caller's pointer is not null; a holder
// loses the children its art came with.
std::shared_ptr<rt::Bitmap> emptyPicture(rt::Container* holder) {
    auto b = rt::make<rt::Bitmap>();
    if (holder) {
        holder->removeChildren();
        holder->addChild(b);
    }
    return b;
}
}  // namespace

void Tenpura::bindSymbol() {
    rt::Library::get().bind<Tenpura>("Tenpura");
}

Tenpura::Tenpura() : rt::Clip("Tenpura") {
    tenpuraA = child<rt::Container>("tenpuraA");
    tenpuraB = child<rt::Container>("tenpuraB");
    awa1 = child<rt::Clip>("awa1");
    awa2 = child<rt::Clip>("awa2");
    awa3 = child<rt::Clip>("awa3");
    kona = child<rt::Clip>("kona");
    gokou = child<rt::Clip>("gokou");
    mergeMaeGokou = child<rt::Clip>("mergeMaeGokou");
    newTenpuraGokou = child<rt::Clip>("newTenpuraGokou");
    star = child<rt::Clip>("star");
    abura = child<rt::Clip>("abura");
    bukubuku1 = child<rt::Clip>("bukubuku1");
    bukubuku2 = child<rt::Clip>("bukubuku2");
    bukubuku3 = child<rt::Clip>("bukubuku3");
    dummy = getChildByName("dummy");

    tenpuraBitmapA = emptyPicture(tenpuraA);
    tenpuraBitmapB = emptyPicture(tenpuraB);
    if (tenpuraB) tenpuraB->setVisible(false);
    for (rt::Clip* awa : {awa1, awa2, awa3}) {
        if (!awa) continue;
        awa->setVisible(false);
        awa->gotoAndStop(1);
    }
    for (rt::Clip* e :
         {kona, gokou, mergeMaeGokou, newTenpuraGokou, bukubuku1, bukubuku2, bukubuku3})
        if (e) e->setVisible(false);
    // The list's type is spelled out because its pointers differ in class and would not deduce to
    // one type.
    for (rt::DisplayObject* o : std::initializer_list<rt::DisplayObject*>{
             this, tenpuraA, tenpuraB, kona, gokou, mergeMaeGokou, newTenpuraGokou, star, abura,
             bukubuku1, bukubuku2, bukubuku3})
        untouchable(o);
}

void Tenpura::changeBitmapData(rt::BitmapDataPtr a, rt::BitmapDataPtr b) {
    Tutility::_stopAllMovieClips(tenpuraA);
    Tutility::_stopAllMovieClips(tenpuraB);
    // Without a second picture both holders share the first. This must come before a is moved from
    // below, or b could copy an emptied pointer.
    if (!b) b = a;
    if (tenpuraBitmapA) {
        tenpuraBitmapA->bitmapData = std::move(a);
        centre(*tenpuraBitmapA);
    }
    if (tenpuraBitmapB) {
        tenpuraBitmapB->bitmapData = std::move(b);
        centre(*tenpuraBitmapB);
    }
    untouchable(tenpuraA);
    untouchable(tenpuraB);
}

void Tenpura::levelUpAnimationStart() {
    if (!gokou) return;
    gokou->setVisible(true);
    gokou->gotoAndPlay(3);
}

void Tenpura::_delete() {
    if (deleted_) return;
    deleted_ = true;
    // A chain target waits in its pot slot for this piece; it goes back to idle with its
    // pictures rather than staying held there for ever.
    if (rensaTargetTenpura) {
        // Only a target still in state 31 is reset; in another state it keeps its values and just
        // loses this link.
        if (rensaTargetTenpura->stateFlg == 31) {
            rensaTargetTenpura->stateFlg = 0;
            rensaTargetTenpura->stateIndex = 0;
        }
        rensaTargetTenpura.reset();
    }
    for (rt::Container* holder : {tenpuraA, tenpuraB})
        if (holder) holder->removeChildren();
    PieceRelease::release(this);
    tenpuraBitmapA.reset();
    tenpuraBitmapB.reset();
    circlePoint.clear();
    deleteTenpura = nullptr;
    nabeCapacityFukidashiUpdate = nullptr;
    // These pointers do not own the holders and clips, so they are cleared rather than left to
    // dangle.
    tenpuraA = tenpuraB = nullptr;
    awa1 = awa2 = awa3 = kona = gokou = mergeMaeGokou = newTenpuraGokou = star = abura = nullptr;
    bukubuku1 = bukubuku2 = bukubuku3 = nullptr;
    dummy = nullptr;
}
