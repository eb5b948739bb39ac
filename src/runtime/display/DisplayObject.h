#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Geometry.h"

namespace rt {

class Container;
class Stage;
class Clip;

// Properties that a timeline keys. Once code writes one of them on a timeline child, the
// timeline leaves that property alone from then on.
enum PropBit : std::uint32_t {
    PROP_X = 1,
    PROP_Y = 2,
    PROP_SCALE_X = 4,
    PROP_SCALE_Y = 8,
    PROP_ROTATION = 16,
    PROP_ALPHA = 32,
    PROP_VISIBLE = 64,
    PROP_COLOR = 128,
};

// Base of everything on the display list. Display objects are shared-owned: a parent holds
// its children, code holds what it keeps; listeners and deferred calls hold them weakly.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setXY(double vx, double vy) {
        setX(vx);
        setY(vy);
    }
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& ct);

    // Input flag of the object itself (children are governed by Container::mouseChildren).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Size of the bounds in the parent's space; setting it scales the object.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Local to parent, and local to the stage (root of the tree).
    Matrix matrix() const;
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of the object and all its descendants, hidden ones included, in the space of
    // `space` (null: the object's own space). The object's own visibility does not matter.
    Rect getBounds(const DisplayObject* space) const;
    // Bounds of the object's own content (graphics, bitmap, text box) in its local space.
    virtual Rect contentBounds() const { return Rect::none(); }
    // Whether a local point lies on the object's own content (not its children).
    virtual bool hitContent(Point /*local*/) const { return false; }

    Container* parent() const { return parent_; }
    Stage* stage() const;
    // The topmost ancestor (the stage when on the display list).
    DisplayObject* root();
    bool isAncestorOf(const DisplayObject* o) const;

    // The mask clips what this object draws and where it can be hit.
    void setMask(std::shared_ptr<DisplayObject> m);
    DisplayObject* mask() const { return mask_.get(); }
    // True while this object serves as another's mask (it is not drawn then).
    bool isMask() const { return maskOf_ != nullptr; }

    // Hit test of a stage point against this object's content and descendants.
    bool hitTestPoint(double stageX, double stageY) const;

    // Display-list dispatch: capture from the root down, target, then bubble up.
    bool dispatchEvent(Event& e) override;
    ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false,
                                LifeToken owner = {}) override;
    void removeEventListener(const std::string& type, ListenerId id) override;

    LifeToken token() const { return weak_from_this(); }
    template <class T = DisplayObject>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    // Library symbol this object was built from ("" for objects made by code).
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string s) { symbolName_ = std::move(s); }
    // The C++ class name, for dumps.
    std::string className() const;
    // A short note that a dump shows beside the object, for what its class stands for (a piece
    // tells its level); "" for none.
    virtual std::string dumpNote() const { return {}; }

    // --- used by timelines only ---------------------------------------------------------
    void timelineSet(PropBit p, double v);
    Clip* timelineOwner() const { return timelineOwner_; }
    int timelineSlot() const { return timelineSlot_; }
    void setTimelineSlot(Clip* owner, int slot) {
        timelineOwner_ = owner;
        timelineSlot_ = slot;
    }

  protected:
    friend class Container;
    void setParent(Container* p) { parent_ = p; }
    void assign(PropBit p, double v);

  private:
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    ColorTransform color_;
    Container* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOf_ = nullptr;
    std::string symbolName_;
    std::uint32_t codeOwned_ = 0;
    Clip* timelineOwner_ = nullptr;
    int timelineSlot_ = -1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Makes a display object. Use it for every display object: a clip enters its first frame
// (and runs that frame's action) once its whole constructor chain has run.
void finishConstruction(DisplayObject* o);
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto p = std::make_shared<T>(std::forward<Args>(args)...);
    finishConstruction(p.get());
    return p;
}

}  // namespace rt
