#include "ui/DummySprite.h"

void DummySprite::_start(rt::Container* user, double x, double y, double width, double height,
                         int childIndex) {
    if (!user) return;
    user->addChildAt(self(), childIndex);
    // Drawn afresh each time, so a user that measures again gets one rectangle.
    graphics.clear();
    graphics.beginFill(0xFFFFFF);
    graphics.drawRect(x, y, width, height);
    graphics.endFill();
    setVisible(false);
    user->setHitArea(this);
}

void DummySprite::_remove() {
    rt::Container* p = parent();
    if (!p) return;
    auto keep = self();
    p->removeChild(this);
    graphics.clear();
    if (p->hitArea() == this) p->setHitArea(nullptr);
}
