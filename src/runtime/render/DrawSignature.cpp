#include "runtime/render/DrawSignature.h"

#include <cstring>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/DeviceBox.h"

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

// The object's colour with its alpha folded in, as the renderer takes it.
ColorTransform ownColor(const DisplayObject& o) {
    ColorTransform t = o.colorTransform();
    t.alphaMultiplier *= o.alpha();
    return t;
}

// A mask's geometry, wherever it lies and whether or not it is shown itself, as it clips.
void addMask(Hash& h, const DisplayObject& mask, const Matrix& m) {
    h.add(&mask).add(m);
    addContent(h, mask);
    if (auto* c = dynamic_cast<const Container*>(&mask)) {
        h.add(c->children().size());
        for (const auto& child : c->children())
            if (child->visible()) addMask(h, *child, child->matrix().then(m));
    }
}

struct Walk {
    Hash& h;
    Matrix globalToTarget;
    int width, height;

    // One drawing step: where it lands, in which colours, with what content; none of it when
    // it lands wholly outside the picture.
    void addStep(const DisplayObject& o, const Graphics* g, const Matrix& m,
                 const ColorTransform& ct) {
        int box[4];
        if (deviceBox(o, g, m, box) &&
            (box[2] <= 0 || box[3] <= 0 || box[0] >= width || box[1] >= height))
            return;
        h.add(&o).add(m).add(ct);
        addContent(h, o);
    }

    // What the renderer draws of a subtree, in its order: each step in the picture counts, and
    // so do the masks (by where they stand on the stage).
    void addSubtree(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
        const DisplayObject* mask = o.mask();
        if (mask) {
            h.add('(');
            addMask(h, *mask, mask->concatenatedMatrix().then(globalToTarget));
        }
        if (auto* s = dynamic_cast<const Shape*>(&o))
            addStep(o, &s->graphics, m, ct);
        else if (dynamic_cast<const Bitmap*>(&o) || dynamic_cast<const TextField*>(&o))
            addStep(o, nullptr, m, ct);
        if (auto* c = dynamic_cast<const Container*>(&o)) {
            if (auto* sp = dynamic_cast<const Sprite*>(c)) addStep(o, &sp->graphics, m, ct);
            for (const auto& child : c->children()) {
                const DisplayObject& k = *child;
                if (!k.visible() || k.isMask()) continue;
                addSubtree(k, k.matrix().then(m), ct.concat(ownColor(k)));
            }
        }
        if (mask) h.add(')');
    }
};

}  // namespace

std::uint64_t DrawSignature::of(Stage& stage, const Rect& view, int pixelWidth, int pixelHeight) {
    Hash h;
    h.add(stage.color).add(view.x).add(view.y).add(view.width).add(view.height);
    h.add(pixelWidth).add(pixelHeight);
    const Matrix toTarget =
        Matrix::translate(-view.x, -view.y)
            .then(Matrix::scale(pixelWidth / view.width, pixelHeight / view.height));
    Walk{h, stage.concatenatedMatrix().inverted().then(toTarget), pixelWidth, pixelHeight}
        .addSubtree(stage, toTarget, ColorTransform{});
    return h.value();
}

}  // namespace rt
