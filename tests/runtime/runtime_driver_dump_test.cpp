/*
 * Checks the JSON dump of the display tree and the files a scripted headless run writes. The tests
 * build small trees on the shared stage, some from a one-symbol library, then look entries up by
 * path. A path joins the names from the stage down, with "#" and the child index for an unnamed
 * object. Frame numbers depend on the ticks played before the dump is taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/backend/headless/HeadlessDriver.h"
#include "runtime/backend/headless/TreeDump.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// The panel's 100 by 50 rectangle is the source of the bounds expected below.
const char* kLib = R"({"symbols": {
  "Curtain": {"frames": 18, "children": [
     {"name": "panel", "shape": [["fill", "#ffffff"], ["rect", 0, 0, 100, 50]]}
  ]}
}})";

// The result points into the dump passed in, so that dump must outlive it. It is null when no
// object has the path.
const nlohmann::json* find(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// An object whose class says what it stands for.
class NotedShape : public Shape {
  public:
    // The text appears as "note" in the object's entry; the other classes here give none.
    std::string dumpNote() const override { return "level 7"; }
};
}  // namespace

using RuntimeDriverDumpTest = RuntimeFixture;

TEST_F(RuntimeDriverDumpTest, DumpListsPathsClassesFramesVisibilityAndStageBounds) {
    load(kLib);
    auto& stage = Runtime::get().stage();
    auto layer = make<Sprite>();
    layer->setName("layer");
    // Position and scale make stage bounds differ from local ones: the panel's 100 by 50 becomes
    // 200 by 100 at (100, 50).
    layer->setXY(100, 50);
    layer->setScaleX(2);
    layer->setScaleY(2);
    stage.addChild(layer);
    auto curtain = Library::get().createAs<Clip>("Curtain");
    curtain->setName("curtain");
    curtain->setVisible(false);
    layer->addChild(curtain);
    auto dot = make<Shape>();
    dot->graphics.beginFill(0xFF0000);
    dot->graphics.drawRect(0, 0, 4, 4);
    layer->addChild(dot);  // unnamed: shows as its index
    // Unnamed and empty, the second child of the stage, so its path is "#1".
    stage.addChild(make<Sprite>());
    auto noted = make<NotedShape>();
    noted->setName("noted");
    stage.addChild(noted);
    frame(3);

    nlohmann::json d = TreeDump::toJson(stage);
    EXPECT_EQ(d["tick"], 3);
    EXPECT_EQ(d["frameRate"], 30);
    // Six entries: layer, curtain, panel, dot, the empty sprite and noted. The stage itself has
    // none.
    ASSERT_EQ(d["objects"].size(), 6u);
    EXPECT_EQ((*find(d, "noted"))["note"], "level 7");
    EXPECT_FALSE(find(d, "layer")->contains("note")) << "only where a class has one";

    const auto* l = find(d, "layer");
    ASSERT_TRUE(l);
    EXPECT_EQ((*l)["class"], "rt::Sprite");
    // A Sprite has no timeline, so the key is absent rather than 0 or 1.
    EXPECT_FALSE(l->contains("frame"));
    // Bounds include the hidden curtain.
    EXPECT_EQ((*l)["bounds"],
              (nlohmann::json{{"x", 100}, {"y", 50}, {"width", 200}, {"height", 100}}));

    const auto* c = find(d, "layer/curtain");
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)["class"], "rt::Clip");
    EXPECT_EQ((*c)["symbol"], "Curtain");
    EXPECT_EQ((*c)["frame"], 4);  // played on from frame 1 for three ticks
    EXPECT_EQ((*c)["totalFrames"], 18);
    EXPECT_EQ((*c)["visible"], false);
    EXPECT_EQ((*c)["shown"], false);

    const auto* p = find(d, "layer/curtain/panel");
    ASSERT_TRUE(p);
    // "visible" is the object's own flag, while "shown" also takes its parents into account.
    EXPECT_EQ((*p)["visible"], true);
    EXPECT_EQ((*p)["shown"], false);  // under a hidden parent
    EXPECT_EQ((*p)["bounds"]["width"], 200);

    // The dot comes after the curtain in the layer, hence index 1; its 4 by 4 square doubles to 8
    // by 8.
    const auto* dotEntry = find(d, "layer/#1");
    ASSERT_TRUE(dotEntry);
    EXPECT_EQ((*dotEntry)["class"], "rt::Shape");
    EXPECT_EQ((*dotEntry)["bounds"],
              (nlohmann::json{{"x", 100}, {"y", 50}, {"width", 8}, {"height", 8}}));

    const auto* empty = find(d, "#1");
    ASSERT_TRUE(empty);
    // Nothing drawn: an empty box at its origin.
    EXPECT_EQ((*empty)["bounds"],
              (nlohmann::json{{"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}}));
}

TEST_F(RuntimeDriverDumpTest, DriverWritesScreenshotsAndDumpsAfterTheStepsTick) {
    load(kLib);
    auto& stage = Runtime::get().stage();
    auto curtain = Library::get().createAs<Clip>("Curtain");
    curtain->setName("curtain");
    stage.addChild(curtain);
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("pelmora_dump_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "f2.png").string(), json = (dir / "f2.json").string();
    Script s;
    std::string error;
    // The dump at tick 3 goes to a folder that does not exist: the run must still come to its end,
    // with the files of tick 2 in place.
    ASSERT_TRUE(Script::parse(
        "2 screenshot " + png + "\n2 dump " + json + "\n3 dump /nonexistent/dir/x.json\n", "s", s,
        &error));
    HeadlessDriver(std::move(s), 3).run();

    auto shot = BitmapData::loadPng(png);
    ASSERT_TRUE(shot);
    // The picture has the size of the stage.
    EXPECT_EQ(shot->width(), 640);
    EXPECT_EQ(shot->height(), 1120);
    std::ifstream in(json);
    nlohmann::json d = nlohmann::json::parse(in);
    EXPECT_EQ(d["tick"], 2);
    // The curtain starts on frame 1 and has played two ticks, so a dump taken before the step's
    // own tick would show frame 2.
    EXPECT_EQ((*find(d, "curtain"))["frame"], 3);
    std::filesystem::remove_all(dir);
}

TEST_F(RuntimeDriverDumpTest, DumpGivesEveryTextFieldsPlainText) {
    auto& stage = Runtime::get().stage();
    // Each row sets one field and names the text the dump must give: tags are dropped, and both a
    // newline and a <br> come out as "\r".
    const struct {
        const char* name;
        bool html;
        std::string set;
        std::string dumped;
    } cases[] = {
        {"plain", false, "セーブ", "セーブ"},
        {"lines", false, "一行目\n二行目", "一行目\r二行目"},
        {"html", true, "<font color=\"#ff0000\">赤</font>と<br>黒", "赤と\r黒"},
        {"empty", false, "", ""},
    };
    auto panel = make<Sprite>();
    panel->setName("panel");
    stage.addChild(panel);
    for (const auto& c : cases) {
        auto field = make<TextField>();
        field->setName(c.name);
        field->setMultiline(true);
        if (c.html)
            field->setHtmlText(c.set);
        else
            field->setText(c.set);
        panel->addChild(field);
    }
    // One dump is taken after all the fields are in place, so each must be found under its own
    // name.
    nlohmann::json d = TreeDump::toJson(stage);
    for (const auto& c : cases) {
        const auto* entry = find(d, std::string("panel/") + c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ((*entry)["class"], "rt::TextField");
        // The empty field still has a "text" of "", unlike the panel below, which has no such key.
        EXPECT_EQ((*entry)["text"], c.dumped) << c.name;
    }
    EXPECT_FALSE(find(d, "panel")->contains("text"));
}
