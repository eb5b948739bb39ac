/*
 * Loads the library from the asset folder and checks it against what the game code expects of it.
 * One test creates each symbol in a table and looks up its frame count and named children, so a
 * renamed or lost child shows up here. The other puts the "Loading" clip on the stage and steps it
 * through its frames, checking where it hides, covers the stage and removes itself.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "runtime/display/Clip.h"
#include "runtime/platform/Paths.h"

using namespace rt;

namespace {
// Every symbol the game code names, with the children and frame counts it relies on.
struct Need {
    const char* symbol;
    int frames;  // 0: any
    std::vector<const char*> children;  // reachable at frame 1 ("a.b" walks down)
};

// A symbol or child path that game code starts to rely on belongs in this table, since the first
// test checks nothing beyond it.
const std::vector<Need>& needs() {
    static const std::vector<Need> v = {
        {"Loading", 18, {"_in"}},
        {"LoadingIn", 2, {}},
        {"TitleScene", 0,
         {"titleMC", "titleMC.startButton", "titleMC.startButton.dummy",
          "titleMC.privacyPolicyButton", "titleMC.friendButton", "titleMC.shareButton",
          "layerPopDummy"}},
        {"TitleMC", 105, {}},
        {"MainScene", 0, {"header", "footer", "nabe", "dish"}},
        {"LogScene", 0, {"mc", "mc.closeButton", "mc.container"}},
    };
    return v;
}

// Follows a dotted path one name at a time: "titleMC.startButton.dummy" takes three lookups. The
// result is null as soon as a name is not found or an object on the way is no Container.
DisplayObject* walk(DisplayObject* o, const std::string& path) {
    size_t start = 0;
    while (o && start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto* c = dynamic_cast<Container*>(o);
        o = c ? c->getChildByName(part) : nullptr;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return o;
}
}  // namespace

TEST_F(RuntimeTest, ShippedLibraryHoldsEverySymbolTheCodeNames) {
    std::string err;
    ASSERT_TRUE(Library::get().loadDir(Paths::assetDir() + "/library", &err)) << err;
    for (const Need& n : needs()) {
        SCOPED_TRACE(n.symbol);
        ASSERT_TRUE(Library::get().has(n.symbol));
        // The cast gives null for a symbol that is not a Clip, and the test stops there because
        // the frame count needs one.
        auto o = std::dynamic_pointer_cast<Clip>(Library::get().create(n.symbol));
        ASSERT_NE(o, nullptr);
        if (n.frames) EXPECT_EQ(o->totalFrames(), n.frames);
        // No frame is played before this, so the children must be there on the clip's first frame.
        for (const char* c : n.children) EXPECT_NE(walk(o.get(), c), nullptr) << c;
    }
}

TEST_F(RuntimeTest, CurtainKeepsItsFrameProtocol) {
    std::string err;
    ASSERT_TRUE(Library::get().loadDir(Paths::assetDir() + "/library", &err)) << err;
    auto curtain = std::static_pointer_cast<Clip>(Library::get().create("Loading"));
    // At rest on frame 1 the curtain is hidden and also parked far left of the stage.
    EXPECT_FALSE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), -3000);
    Runtime::get().stage().addChild(curtain);
    curtain->gotoAndPlay(2);
    EXPECT_TRUE(curtain->visible());
    EXPECT_DOUBLE_EQ(curtain->x(), 320);
    // Eight ticks on from frame 2 is frame 10, where the curtain must cover the whole 640 by 1120
    // stage.
    frame(8);
    EXPECT_EQ(curtain->currentFrame(), 10);
    Rect cover = curtain->getBounds(&Runtime::get().stage());
    EXPECT_LE(cover.x, 0);
    EXPECT_LE(cover.y, 0);
    EXPECT_GE(cover.right(), 640);
    EXPECT_GE(cover.bottom(), 1120);
    frame(8);
    EXPECT_EQ(curtain->currentFrame(), 18);
    // The local pointer keeps the clip alive once the stage has let go of it, so it can still be
    // asked for its frame.
    EXPECT_EQ(curtain->parent(), nullptr) << "frame 18 takes it off its parent";
    frame(2);
    EXPECT_EQ(curtain->currentFrame(), 18) << "and stops there";
}
