/*
 * Walks the display tree and builds a JSON report of it, which can also be written to a file.
 * addObject records one object and, if it is a container, hands its children to addChildren, which
 * calls addObject again; path prefix and visibility are passed down as arguments. All entries land
 * in one flat array, so nesting shows only in the paths.
 */
#include "runtime/backend/headless/TreeDump.h"

#include <fstream>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

void addChildren(const Container& c, const std::string& prefix, bool shown, Stage& stage,
                 nlohmann::json& out);

void addObject(const DisplayObject& o, const std::string& path, bool shown, Stage& stage,
               nlohmann::json& out) {
    nlohmann::json j;
    j["path"] = path;
    j["class"] = o.className();
    if (!o.symbolName().empty()) j["symbol"] = o.symbolName();
    if (std::string note = o.dumpNote(); !note.empty()) j["note"] = note;
    if (auto* clip = dynamic_cast<const Clip*>(&o)) {
        j["frame"] = clip->currentFrame();
        j["totalFrames"] = clip->totalFrames();
        j["playing"] = clip->isPlaying();
    }
    // The plain text, as the field returns it: a check reads a message or a label from here.
    if (auto* field = dynamic_cast<const TextField*>(&o)) j["text"] = field->text();
    j["visible"] = o.visible();
    // Drawn only when it and every ancestor are visible.
    bool nowShown = shown && o.visible();
    j["shown"] = nowShown;
    // Measured in the stage's coordinates, so nested objects can be compared directly. An object
    // without bounds gets null, which keeps it distinct from an empty rectangle at 0,0.
    Rect b = o.getBounds(&stage);
    if (b.isNone())
        j["bounds"] = nullptr;
    else
        j["bounds"] = {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
    // Pushed before the children are visited, so a parent precedes its descendants. The entry is
    // moved from here, which is why the recursion uses nowShown.
    out.push_back(std::move(j));

    if (auto* c = dynamic_cast<const Container*>(&o))
        addChildren(*c, path + "/", nowShown, stage, out);
}

void addChildren(const Container& c, const std::string& prefix, bool shown, Stage& stage,
                 nlohmann::json& out) {
    for (int i = 0; i < c.numChildren(); ++i) {
        const DisplayObject* child = c.getChildAt(i);
        // The third child, unnamed, of "menu" gets the path "menu/#2". Siblings sharing a name
        // share a path.
        std::string name = child->name().empty() ? "#" + std::to_string(i) : child->name();
        addObject(*child, prefix + name, shown, stage, out);
    }
}

}  // namespace

nlohmann::json TreeDump::toJson(Stage& stage) {
    nlohmann::json objects = nlohmann::json::array();
    // The stage gets no entry of its own, so top-level paths are bare names.
    addChildren(stage, "", true, stage, objects);
    return {{"tick", Runtime::get().tickCount()},
            {"timeMs", Clock::nowMs()},
            {"frameRate", stage.frameRate()},
            {"soundsPlaying", SoundMixer::get().liveCount()},
            {"objects", std::move(objects)}};
}

bool TreeDump::write(Stage& stage, const std::string& path, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson(stage).dump(2) << '\n';
    // Catches a failed open as well as a write error the stream has already noticed.
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace rt
