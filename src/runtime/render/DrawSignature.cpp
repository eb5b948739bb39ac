#include "runtime/render/DrawSignature.h"

#include <cstring>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

// FNV-1a over the bytes of each value.
class Hash {
  public:
    template <class T>
    Hash& add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
        return *this;
    }
    Hash& add(const ColorTransform& ct) {
        return add(ct.redMultiplier)
            .add(ct.greenMultiplier)
            .add(ct.blueMultiplier)
            .add(ct.alphaMultiplier)
            .add(ct.redOffset)
            .add(ct.greenOffset)
            .add(ct.blueOffset)
            .add(ct.alphaOffset);
    }
    Hash& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

void addContent(Hash& h, const DisplayObject& o) {
    if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        const BitmapData* d = b->bitmapData.get();
        h.add(d).add(b->smoothing);
        if (d) h.add(d->version()).add(d->width()).add(d->height());
    } else if (auto* s = dynamic_cast<const Shape*>(&o)) {
        h.add(&s->graphics).add(s->graphics.version());
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        h.add(t->version()).add(t->background).add(t->backgroundColor).add(t->border);
        h.add(t->borderColor);
        const Rect box = t->contentBounds();
        h.add(box.x).add(box.y).add(box.width).add(box.height);
    } else if (auto* sp = dynamic_cast<const Sprite*>(&o)) {
        h.add(&sp->graphics).add(sp->graphics.version());
    }
}

// Everything of a subtree that can change what is drawn, as the renderer walks it; hidden
// subtrees count by their flag alone.
void addSubtree(Hash& h, const DisplayObject& o) {
    h.add(&o).add(o.visible()).add(o.isMask());
    if (!o.visible()) return;
    h.add(o.x()).add(o.y()).add(o.scaleX()).add(o.scaleY()).add(o.rotation()).add(o.alpha());
    h.add(o.colorTransform());
    addContent(h, o);
    if (const DisplayObject* mask = o.mask()) {
        // A mask clips by where it stands on the stage, wherever it lies in the tree.
        h.add(mask->concatenatedMatrix());
        addSubtree(h, *mask);
    }
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        h.add(c->children().size());
        for (const auto& child : c->children()) addSubtree(h, *child);
    }
}

}  // namespace

std::uint64_t DrawSignature::of(Stage& stage, const Rect& view, int pixelWidth, int pixelHeight) {
    Hash h;
    h.add(stage.color).add(view.x).add(view.y).add(view.width).add(view.height);
    h.add(pixelWidth).add(pixelHeight);
    addSubtree(h, stage);
    return h.value();
}

}  // namespace rt
