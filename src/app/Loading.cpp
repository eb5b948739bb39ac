#include "app/Loading.h"

#include "runtime/display/Container.h"

Loading::Loading() : BaseLoading("Loading") {
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
        setX(-3000);
    });
    addFrameScript(2, [this] {
        setVisible(true);
        // The artwork is drawn around its centre: the stage's centre.
        setXY(320, 560);
    });
    addFrameScript(18, [this] {
        stop();
        if (rt::Container* p = parent()) p->removeChild(this);
    });
    setup(child<rt::Clip>("_in"));
}
