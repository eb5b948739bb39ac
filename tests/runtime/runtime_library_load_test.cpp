#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "support/RuntimeFixture.h"

using namespace rt;

using RuntimeLibraryLoadTest = RuntimeFixture;

TEST_F(RuntimeLibraryLoadTest, MalformedLibraryFilesAreRefusedNamingFileAndPlace) {
    struct Case {
        const char* json;
        const char* want;  // expected start of the message
    } cases[] = {
        {"{\n  \"symbols\": {\n    \"A\": {\"frames\": 2,}\n}",
         "bad.json: line 3, column 23: not valid JSON"},
        {R"({"symbols": {"A": {"frames": "two"}}})", "bad.json: symbols/A/frames: a whole number"},
        {R"({"symbols": {"A": {"frames": 3, "children": [{"name": "x", "frames": [2, 5], "symbol": "B"}]}}})",
         "bad.json: symbols/A/children/0/frames: the span must lie within 1..3"},
        {R"({"symbols": {"A": {"actions": {"1": [["gotoAndPlay", "nowhere"]]}}}})",
         "bad.json: symbols/A/actions/1/0: unknown label"},
        {R"({"symbols": {"A": {"actions": {"1": ["dance"]}}}})",
         "bad.json: symbols/A/actions/1/0: unknown action \"dance\""},
        {R"({"symbols": {"A": {"children": [{"shape": [["rect", 1, 2]]}]}}})",
         "bad.json: symbols/A/children/0/shape/0: \"rect\" lacks argument"},
        {R"({"symbols": {"A": {"children": [{"symbol": "B", "text": {}}]}}})",
         "bad.json: symbols/A/children/0: exactly one of"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(Library::get().loadText(c.json, "bad.json", &err)) << c.json;
        EXPECT_EQ(err.rfind(c.want, 0), 0u) << "got: " << err;
        EXPECT_FALSE(Library::get().has("A")) << "nothing of a refused file is kept";
    }
}

TEST_F(RuntimeLibraryLoadTest, BoundClassesAreBuiltByTimelinePlacement) {
    load(R"({"symbols": {
        "Button": {"children": [{"name": "dummy", "shape": [["fill", "#000000", 0], ["rect", 0, 0, 10, 10]]}],
                   "actions": {"1": [["hitArea", "dummy"]]}},
        "Panel": {"children": [{"name": "ok", "symbol": "Button", "x": 5, "y": 6}]}}})");
    struct Button : Clip {
        Button() : Clip("Button") {}
    };
    Library::get().bind<Button>("Button");
    auto panel = std::static_pointer_cast<Clip>(Library::get().create("Panel"));
    auto* ok = dynamic_cast<Button*>(panel->getChildByName("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_DOUBLE_EQ(ok->x(), 5);
    ASSERT_NE(ok->hitArea(), nullptr);
    EXPECT_FALSE(ok->hitArea()->visible());
    EXPECT_EQ(Library::get().create("Nope"), nullptr);
}
