#pragma once

#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object with children, drawn back (index 0) to front.
class Container : public DisplayObject {
  public:
    ~Container() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Adds on top; a child of another parent moves here.
    DisplayObject* addChild(DisplayObjectPtr child);
    // Inserts at the index (clamped to 0..numChildren).
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(DisplayObject* child);
    void removeChildren();
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childPtrAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    // Typed lookup: null when absent or of another class.
    template <class T>
    T* child(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int i, int j);
    bool contains(const DisplayObject* o) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Input flag of the children: off, the container itself is the target of hits on them.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // Sprite-like hit area: a (usually hidden) object whose geometry stands for this one.
    void setHitArea(DisplayObject* area);
    DisplayObject* hitArea() const;

  protected:
    // Removes without telling a timeline that code removed it.
    DisplayObjectPtr detachAt(int index, bool byTimeline);
    std::vector<DisplayObjectPtr> children_;

  private:
    friend class Clip;
    bool mouseChildren_ = true;
    std::weak_ptr<DisplayObject> hitArea_;
};

}  // namespace rt
