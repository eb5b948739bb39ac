/*
 * Turns JSON documents into symbol definitions and then hands out definitions, display objects and
 * shared bitmaps by name. loadDir passes the files in turn to loadText, whose helpers build
 * symbols, placements, actions and shapes and check them on the way. A helper reports trouble by
 * throwing a place and a reason, which loadText turns into a single error text and a false result.
 * Links between symbols are checked only after the last file, because a child may name a symbol
 * that a later file defines. Bitmaps are read from disk on first request and kept until clear.
 */
#include "runtime/library/Library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/library/BitmapFamily.h"
#include "runtime/loop/RtLog.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/PngCheck.h"

// Library file format (assets/library/*.json), one object per file:
//   "header":  {"frameRate": 30, "stageWidth": 640, "stageHeight": 1120, "background": "#000000"}
//   "symbols": {"Name": {"frames": N, "labels": {"ja": 1}, "bitmap": "pictureName",
//                        "actions": {"1": ["stop", ["gotoAndPlay", 3], ...]},
//                        "children": [child, ...]}}            (children back to front)
//   "bitmaps", "sounds": recipes for the asset generator (kept as they are).
// A child: {"name": "n", "frames": [from, to],
//           one of "symbol": "Sym" | "shape": [[cmd, ...], ...] | "text": {...} | "bitmap": "pic",
//           "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible" (at its first frame),
//           "keys": [{"f": frame, "x": ..., "tween": true}, ...], "start": frame,
//           "mouseEnabled": false}
// Actions: "stop", "play", ["gotoAndStop", frame|label], ["gotoAndPlay", frame|label], "hide",
//   "show", "removeSelf", ["setXY", x, y], ["hitArea", child], ["hideChild", child],
//   ["showChild", child], ["playChild", child, frame?], ["stopChild", child], ["sound", id].
// Shape commands: ["fill", colour, alpha?], ["nofill"], ["line", thickness, colour, alpha?],
//   ["noline"], ["rect", x, y, w, h], ["rrect", x, y, w, h, ellipseW, ellipseH?],
//   ["circle", cx, cy, r], ["ellipse", x, y, w, h], ["poly", x1, y1, x2, y2, ...].
// Text: {"w", "h", "font", "size", "color", "align", "bold", "multiline", "wrap", "input",
//        "selectable", "autoSize": "left"|"center"|"right", "text" | "html"}.

namespace rt {

using nlohmann::json;

namespace {

// Carries a refusal from any depth of the helpers up to loadText. The place is a path inside the
// document, such as symbols/Door/children/2/x, and is empty for the top level. It does not derive
// from std::exception, so it has to be caught by its own type.
struct LoadError {
    std::string where;
    std::string what;
};

// Being noreturn lets value-returning helpers such as colour end in a call to it without a return
// statement after it.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LoadError{where, what};
}

// Accepts whole and fractional JSON numbers alike, so 5 and 5.0 both give 5.0; a quoted "5" is
// refused.
double num(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "a number is expected");
    return j.get<double>();
}

int integer(const json& j, const std::string& where) {
    // The test looks at how the number was written, not at its value: 3 passes, while 3.0 is
    // stored as a floating-point number and is refused.
    if (!j.is_number_integer()) fail(where, "a whole number is expected");
    return j.get<int>();
}

std::string text(const json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "a text is expected");
    return j.get<std::string>();
}

std::uint32_t colour(const json& j, const std::string& where) {
    // A plain number is cut to its low 24 bits, so 16711680 gives 0xFF0000 and anything above
    // those bits is dropped.
    if (j.is_number_unsigned() || j.is_number_integer()) return j.get<std::uint32_t>() & 0xFFFFFF;
    std::string s = text(j, where);
    if (s.size() != 7 || s[0] != '#') fail(where, "a colour \"#RRGGBB\" is expected");
    try {
        // Skips the # and reads the rest as hexadecimal: "#FF8000" gives 0xFF8000, which is
        // 16744448. When no digits can be read, stoul throws, and the handler replaces that with
        // the same message as for a wrong length.
        return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    } catch (...) {
        fail(where, "a colour \"#RRGGBB\" is expected");
    }
}

// Replays the command list into g in order, so a fill or line style applies to the shapes listed
// after it. The first bad command throws, and its path ends in the command's index counted from 0.
void shapeCommands(const json& cmds, Graphics& g, const std::string& where) {
    if (!cmds.is_array()) fail(where, "a list of shape commands is expected");
    for (size_t i = 0; i < cmds.size(); ++i) {
        std::string w = where + "/" + std::to_string(i);
        const json& c = cmds[i];
        if (!c.is_array() || c.empty() || !c[0].is_string())
            fail(w, "a command [name, ...] is expected");
        std::string op = c[0];
        // Argument numbers match positions in the array, where 0 is the command name, so arg(1) is
        // the first value after it. A missing one is reported by number instead of being read past
        // the end.
        auto arg = [&](size_t k) {
            if (k >= c.size()) fail(w, "\"" + op + "\" lacks argument " + std::to_string(k));
            return num(c[k], w + "/" + std::to_string(k));
        };
        if (op == "fill") {
            // A missing colour is passed on as JSON null, which colour refuses with a place ending
            // in /1, so ["fill"] alone becomes an ordinary load error. Alpha is optional and falls
            // back to 1.
            g.beginFill(colour(c.size() > 1 ? c[1] : json(), w + "/1"),
                        c.size() > 2 ? arg(2) : 1.0);
        } else if (op == "nofill") {
            g.endFill();
        } else if (op == "line") {
            g.lineStyle(arg(1), colour(c.size() > 2 ? c[2] : json(), w + "/2"),
                        c.size() > 3 ? arg(3) : 1.0);
        } else if (op == "noline") {
            g.lineStyleNone();
        } else if (op == "rect") {
            g.drawRect(arg(1), arg(2), arg(3), arg(4));
        } else if (op == "rrect") {
            g.drawRoundRect(arg(1), arg(2), arg(3), arg(4), arg(5), c.size() > 6 ? arg(6) : -1);
        } else if (op == "circle") {
            g.drawCircle(arg(1), arg(2), arg(3));
        } else if (op == "ellipse") {
            g.drawEllipse(arg(1), arg(2), arg(3), arg(4));
        } else if (op == "poly") {
            // The size counts the name plus two numbers per point, so it must be odd: a triangle
            // has 1 + 6 = 7 entries and a quadrilateral 9. An even size means a coordinate without
            // its partner.
            if (c.size() < 7 || c.size() % 2 == 0) fail(w, "\"poly\" needs three or more points");
            g.moveTo(arg(1), arg(2));
            for (size_t k = 3; k + 1 < c.size(); k += 2) g.lineTo(arg(k), arg(k + 1));
            g.moveTo(0, 0);  // closes the polygon
        } else {
            fail(w, "unknown shape command \"" + op + "\"");
        }
    }
    // Ends a fill that the list left open, so data need not finish with "nofill".
    g.endFill();
}

// Reads one action, either a bare name or an array with the name first. Only the form is checked
// here; whether a goto target exists is checked in symbolDef, which knows the frames and labels.
FrameAction action(const json& a, const std::string& where) {
    FrameAction fa;
    std::string op;
    if (a.is_string()) {
        op = a;
    } else if (a.is_array() && !a.empty() && a[0].is_string()) {
        op = a[0];
    } else {
        fail(where, "an action name or [name, ...] is expected");
    }
    auto arg = [&](size_t k) -> const json& {
        // The array test matters for bare names: "gotoAndStop" written as a plain string has no
        // arguments and must fail here, not be indexed as an array.
        if (!a.is_array() || k >= a.size())
            fail(where, "\"" + op + "\" lacks argument " + std::to_string(k));
        return a[k];
    };
    // A whole number fills frame and a text fills label. With a label, frame keeps its 0, which is
    // the mark symbolDef uses to tell the two apart.
    auto gotoTarget = [&] {
        const json& t = arg(1);
        if (t.is_number_integer())
            fa.frame = t.get<int>();
        else
            fa.label = text(t, where + "/1");
    };
    static const std::map<std::string, FrameAction::Kind> kinds = {
        {"stop", FrameAction::Stop},
        {"play", FrameAction::Play},
        {"gotoAndStop", FrameAction::GotoAndStop},
        {"gotoAndPlay", FrameAction::GotoAndPlay},
        {"hide", FrameAction::Hide},
        {"show", FrameAction::Show},
        {"removeSelf", FrameAction::RemoveSelf},
        {"setXY", FrameAction::SetXY},
        {"hitArea", FrameAction::HitArea},
        {"hideChild", FrameAction::HideChild},
        {"showChild", FrameAction::ShowChild},
        {"playChild", FrameAction::PlayChild},
        {"stopChild", FrameAction::StopChild},
        {"sound", FrameAction::Sound}};
    auto k = kinds.find(op);
    if (k == kinds.end()) fail(where, "unknown action \"" + op + "\"");
    fa.kind = k->second;
    switch (fa.kind) {
        case FrameAction::GotoAndStop:
        case FrameAction::GotoAndPlay:
            gotoTarget();
            break;
        case FrameAction::SetXY:
            fa.x = num(arg(1), where + "/1");
            fa.y = num(arg(2), where + "/2");
            break;
        case FrameAction::HitArea:
        case FrameAction::HideChild:
        case FrameAction::ShowChild:
        case FrameAction::StopChild:
        case FrameAction::Sound:
            fa.target = text(arg(1), where + "/1");
            break;
        case FrameAction::PlayChild:
            fa.target = text(arg(1), where + "/1");
            // The frame is optional, and without it the field stays 0. The array form is certain
            // by now, since reading argument 1 has already succeeded.
            if (a.size() > 2) fa.frame = integer(a[2], where + "/2");
            break;
        default:
            break;
    }
    return fa;
}

// Copies the properties `from` sets onto `into`, leaving the others as they are.
void overlayProps(ChildKey& into, const ChildKey& from) {
    // Each test asks whether the optional holds a value, not whether the value is nonzero, so an
    // explicit x of 0 or visible of false does replace the earlier one.
    if (from.x) into.x = from.x;
    if (from.y) into.y = from.y;
    if (from.scaleX) into.scaleX = from.scaleX;
    if (from.scaleY) into.scaleY = from.scaleY;
    if (from.rotation) into.rotation = from.rotation;
    if (from.alpha) into.alpha = from.alpha;
    if (from.visible) into.visible = from.visible;
}

// Serves both the child object itself and the entries of its "keys" list. Properties missing from
// the JSON stay unset, which the carry-over in placement relies on to tell "not given" from 0.
void readKeyProps(const json& j, ChildKey& k, const std::string& where) {
    static const char* const nums[] = {"x", "y", "scaleX", "scaleY", "rotation", "alpha"};
    // Paired with nums by index, so both arrays must keep the same order and length, and the loop
    // bound must follow them.
    std::optional<double>* slots[] = {&k.x, &k.y, &k.scaleX, &k.scaleY, &k.rotation, &k.alpha};
    for (int i = 0; i < 6; ++i)
        if (j.contains(nums[i])) *slots[i] = num(j[nums[i]], where + "/" + nums[i]);
    if (j.contains("visible")) {
        if (!j["visible"].is_boolean()) fail(where + "/visible", "true or false is expected");
        k.visible = j["visible"].get<bool>();
    }
}

// Builds one child of a symbol with the given number of frames. The result has at least one key,
// the first lies at the start of the span, and the keys are in ascending frame order with earlier
// values carried forward.
Placement placement(const json& c, int frames, const std::string& where) {
    if (!c.is_object()) fail(where, "a child object is expected");
    Placement p;
    p.from = 1;
    p.to = frames;
    if (c.contains("name")) p.name = text(c["name"], where + "/name");
    if (c.contains("frames")) {
        const json& f = c["frames"];
        if (!f.is_array() || f.size() != 2) fail(where + "/frames", "[from, to] is expected");
        p.from = integer(f[0], where + "/frames/0");
        p.to = integer(f[1], where + "/frames/1");
        // Both ends are inclusive and count from 1. In a symbol of 10 frames, [3, 10] and [4, 4]
        // pass, while [0, 5], [6, 5] and [3, 11] are refused.
        if (p.from < 1 || p.to < p.from || p.to > frames)
            fail(where + "/frames", "the span must lie within 1.." + std::to_string(frames));
    }
    int kinds =
        c.contains("symbol") + c.contains("shape") + c.contains("text") + c.contains("bitmap");
    // Adds up the four presence tests. The last branch below depends on this check: it reads
    // c["text"] without asking, and indexing a const JSON object with an absent key is not
    // allowed.
    if (kinds != 1)
        fail(where, "exactly one of \"symbol\", \"shape\", \"text\", \"bitmap\" is expected");
    if (c.contains("symbol")) {
        p.kind = Placement::Instance;
        p.symbol = text(c["symbol"], where + "/symbol");
    } else if (c.contains("shape")) {
        p.kind = Placement::ShapeArt;
        shapeCommands(c["shape"], p.graphics, where + "/shape");
    } else if (c.contains("bitmap")) {
        p.kind = Placement::BitmapArt;
        p.bitmap = text(c["bitmap"], where + "/bitmap");
        // Read without a helper, as are the other true/false options here. A value of another type
        // makes the JSON library throw, and loadText reports that with the file name but without a
        // path in the document.
        if (c.contains("smoothing")) p.smoothing = c["smoothing"].get<bool>();
    } else {
        p.kind = Placement::Text;
        const json& t = c["text"];
        std::string w = where + "/text";
        if (!t.is_object()) fail(w, "a text object is expected");
        auto& d = p.textDef;
        if (t.contains("w")) d.width = num(t["w"], w + "/w");
        if (t.contains("h")) d.height = num(t["h"], w + "/h");
        if (t.contains("font")) d.format.font = text(t["font"], w + "/font");
        // Size and colour get explicit defaults, 24 and black. Width, height and the other fields
        // that are left out keep the defaults of their structs.
        d.format.size = t.contains("size") ? num(t["size"], w + "/size") : 24.0;
        d.format.color = t.contains("color") ? colour(t["color"], w + "/color") : 0x000000u;
        if (t.contains("align")) d.format.align = text(t["align"], w + "/align");
        if (t.contains("bold")) d.format.bold = t["bold"].get<bool>();
        if (t.contains("leading")) d.format.leading = num(t["leading"], w + "/leading");
        d.multiline = t.value("multiline", false);
        d.wordWrap = t.value("wrap", false);
        d.input = t.value("input", false);
        d.selectable = t.value("selectable", false);
        if (t.contains("autoSize")) {
            std::string a = text(t["autoSize"], w + "/autoSize");
            if (a == "left")
                d.autoSize = AutoSize::Left;
            else if (a == "center")
                d.autoSize = AutoSize::Center;
            else if (a == "right")
                d.autoSize = AutoSize::Right;
            else if (a != "none")
                fail(w + "/autoSize", "left, center, right or none is expected");
        }
        // When both "html" and "text" are given, "html" wins and "text" is not read.
        if (t.contains("html")) {
            d.html = true;
            d.text = text(t["html"], w + "/html");
        } else if (t.contains("text")) {
            d.text = text(t["text"], w + "/text");
        }
    }
    if (c.contains("start")) p.startFrame = integer(c["start"], where + "/start");
    if (c.contains("mouseEnabled")) p.mouseEnabled = c["mouseEnabled"].get<bool>();
    // The child's own properties become the key at the first frame of its span, so even a child
    // without "keys" has one key to start from.
    ChildKey first;
    first.frame = p.from;
    readKeyProps(c, first, where);
    if (c.contains("tween")) first.tween = c["tween"].get<bool>();
    p.keys.push_back(first);
    if (c.contains("keys")) {
        const json& ks = c["keys"];
        if (!ks.is_array()) fail(where + "/keys", "a list of keys is expected");
        for (size_t i = 0; i < ks.size(); ++i) {
            std::string w = where + "/keys/" + std::to_string(i);
            if (!ks[i].is_object() || !ks[i].contains("f"))
                fail(w, "a key {\"f\": frame, ...} is expected");
            ChildKey k;
            k.frame = integer(ks[i]["f"], w + "/f");
            // Key frames are counted on the parent symbol's timeline, not from the start of the
            // span: for a child on [5, 20], f may be 5 to 20, and 1 is refused.
            if (k.frame < p.from || k.frame > p.to)
                fail(w + "/f", "the key lies outside the child's span");
            readKeyProps(ks[i], k, w);
            k.tween = ks[i].value("tween", false);
            // A second key at the first frame would compete with the one already stored, so it is
            // folded in: its properties override the child's own, and a tween on either side
            // counts. With x 10 on the child and x 30 in the key, the result is x 30.
            if (k.frame == p.from) {
                // Merges with the first key.
                ChildKey& f0 = p.keys[0];
                overlayProps(f0, k);
                f0.tween = f0.tween || k.tween;
            } else {
                p.keys.push_back(k);
            }
        }
    }
    // The carry-over below needs ascending order, while the data may list keys in any order. The
    // first key stays in front, because every key appended above lies after p.from.
    std::sort(p.keys.begin(), p.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    // Each key holds every property: unset ones carry over from the key before.
    for (size_t i = 1; i < p.keys.size(); ++i) {
        // Starts from the previous key, itself already completed, and lays this key's own values
        // on top. If frame 1 sets x 10 and frame 8 sets only y 50, frame 8 ends up with both. A
        // property that no key up to this one sets stays unset.
        ChildKey full = p.keys[i - 1];
        overlayProps(full, p.keys[i]);
        full.frame = p.keys[i].frame;
        // Tween is not inherited: it describes the stretch after this very key, so it is taken
        // back from the key itself, as is the frame.
        full.tween = p.keys[i].tween;
        p.keys[i] = full;
    }
    return p;
}

// Builds and checks one symbol. The order matters: the frame count comes first because labels,
// children and actions are checked against it, and labels come before actions because gotos look
// them up.
std::shared_ptr<SymbolDef> symbolDef(const std::string& name, const json& s,
                                     const std::string& file) {
    std::string where = "symbols/" + name;
    if (!s.is_object()) fail(where, "a symbol object is expected");
    auto d = std::make_shared<SymbolDef>();
    d->name = name;
    d->file = file;
    if (s.contains("frames")) {
        d->frames = integer(s["frames"], where + "/frames");
        if (d->frames < 1) fail(where + "/frames", "at least 1 frame is expected");
    }
    if (s.contains("labels")) {
        if (!s["labels"].is_object())
            fail(where + "/labels", "an object {label: frame} is expected");
        for (auto& [l, f] : s["labels"].items()) {
            int fr = integer(f, where + "/labels/" + l);
            if (fr < 1 || fr > d->frames)
                fail(where + "/labels/" + l, "the frame lies outside the symbol");
            d->labels[l] = fr;
        }
    }
    // A symbol's "bitmap" becomes an ordinary placement over all its frames with one default key.
    // It is added before the listed children, so it lies behind them.
    if (s.contains("bitmap")) {
        Placement p;
        p.kind = Placement::BitmapArt;
        p.bitmap = text(s["bitmap"], where + "/bitmap");
        p.to = d->frames;
        p.keys.push_back({});
        d->children.push_back(p);
        d->bitmap = p.bitmap;
    }
    if (s.contains("children")) {
        const json& ch = s["children"];
        if (!ch.is_array()) fail(where + "/children", "a list of children is expected");
        for (size_t i = 0; i < ch.size(); ++i)
            d->children.push_back(
                placement(ch[i], d->frames, where + "/children/" + std::to_string(i)));
    }
    if (s.contains("actions")) {
        if (!s["actions"].is_object())
            fail(where + "/actions", "an object {frame: [actions]} is expected");
        for (auto& [fs, list] : s["actions"].items()) {
            std::string w = where + "/actions/" + fs;
            int f = 0;
            try {
                size_t used = 0;
                f = std::stoi(fs, &used);
                // The whole key must be a number: for "2x" only one of two characters is used, so
                // f becomes 0. Keys that are not numbers at all throw and also end at 0, which the
                // range check below refuses.
                if (used != fs.size()) f = 0;
            } catch (...) {
                f = 0;
            }
            if (f < 1 || f > d->frames) fail(w, "the frame lies outside the symbol");
            if (!list.is_array()) fail(w, "a list of actions is expected");
            for (size_t i = 0; i < list.size(); ++i) {
                FrameAction a = action(list[i], w + "/" + std::to_string(i));
                if ((a.kind == FrameAction::GotoAndPlay || a.kind == FrameAction::GotoAndStop)) {
                    // Frame 0 means the target is a label, which must be one of this symbol's own.
                    // A goto written with the number 0 takes this path too, with an empty label.
                    if (a.frame == 0 && !d->labels.count(a.label))
                        fail(w + "/" + std::to_string(i), "unknown label \"" + a.label + "\"");
                    if (a.frame < 0 || a.frame > d->frames)
                        fail(w + "/" + std::to_string(i),
                             "the target frame lies outside the symbol");
                }
                // Actions of a frame keep their listed order. The map is keyed by number, so frame
                // 10 sorts after frame 2, although as text "10" comes before "2".
                d->actions[f].push_back(a);
            }
        }
    }
    return d;
}

std::string lineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

// The one shared instance, built on the first call.
Library& Library::get() {
    static Library lib;
    return lib;
}

// Forgets loaded symbols, recipes and both bitmap tables, so the same files can be loaded again
// without clashing with themselves. Bound factories, header values and the sound hook stay as they
// are.
void Library::clear() {
    symbols_.clear();
    bitmaps_.clear();
    missingBitmaps_.clear();
    bitmapRecipes_.clear();
    soundRecipes_.clear();
}

bool Library::loadText(const std::string& src, const std::string& fileName, std::string* error) {
    json doc;
    try {
        doc = json::parse(src);
    } catch (const json::parse_error& e) {
        if (error)
            *error =
                fileName + ": " + lineColumn(src, e.byte ? e.byte - 1 : 0) + ": not valid JSON";
        return false;
    }
    // New symbols gather here and reach symbols_ only when the whole document has passed, so a
    // refused file adds none of its symbols.
    std::map<std::string, SymbolPtr> parsed;
    try {
        if (!doc.is_object()) fail("", "an object is expected at the top");
        if (doc.contains("symbols")) {
            if (!doc["symbols"].is_object())
                fail("symbols", "an object {name: symbol} is expected");
            for (auto& [name, s] : doc["symbols"].items()) {
                // Names are unique across all loaded files: a second definition is refused, not
                // taken as an override, and the message names the file that came first.
                if (symbols_.count(name))
                    fail("symbols/" + name,
                         "the symbol is already defined in " + symbols_[name]->file);
                parsed[name] = symbolDef(name, s, fileName);
            }
        }
        if (doc.contains("header")) {
            const json& h = doc["header"];
            if (!h.is_object()) fail("header", "an object is expected");
            if (h.contains("frameRate")) frameRate = integer(h["frameRate"], "header/frameRate");
            if (h.contains("stageWidth"))
                stageWidth = integer(h["stageWidth"], "header/stageWidth");
            if (h.contains("stageHeight"))
                stageHeight = integer(h["stageHeight"], "header/stageHeight");
            if (h.contains("background"))
                backgroundColor = colour(h["background"], "header/background");
        }
        // Only the list form is checked at load. The content of a bitmap recipe is examined later,
        // in checkBitmaps.
        for (const char* key : {"bitmaps", "sounds"})
            if (doc.contains(key) && !doc[key].is_array())
                fail(key, "a list of recipes is expected");
    } catch (const LoadError& e) {
        if (error) *error = fileName + ": " + (e.where.empty() ? "" : e.where + ": ") + e.what;
        return false;
    } catch (const json::exception& e) {
        if (error) *error = fileName + ": " + e.what();
        return false;
    }
    for (auto& [n, s] : parsed) symbols_[n] = s;
    if (doc.contains("bitmaps"))
        for (auto& r : doc["bitmaps"]) bitmapRecipes_.push_back(r);
    if (doc.contains("sounds"))
        for (auto& r : doc["sounds"]) soundRecipes_.push_back(r);
    return true;
}

// Takes the .json files directly inside the folder, not in subfolders, and stops at the first
// failure. Files loaded before that one stay in the library.
bool Library::loadDir(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        if (error) *error = dir + ": cannot read the library folder (" + ec.message() + ")";
        return false;
    }
    // Directory order is unspecified, so sorting makes the load order, and with it the file blamed
    // for a duplicate name, the same on every run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in.good() && !in.eof()) {
            if (error) *error = f.filename().string() + ": cannot be read";
            return false;
        }
        if (!loadText(ss.str(), f.filename().string(), error)) return false;
    }
    // Every placed symbol must exist.
    for (auto& [name, d] : symbols_) {
        // Only loaded definitions count here: a name that is merely bound to a class still needs a
        // symbol in the JSON before a child can refer to it.
        for (size_t i = 0; i < d->children.size(); ++i) {
            const Placement& p = d->children[i];
            if (p.kind == Placement::Instance && !symbols_.count(p.symbol)) {
                if (error)
                    *error = d->file + ": symbols/" + name + "/children/" + std::to_string(i) +
                             ": unknown symbol \"" + p.symbol + "\"";
                return false;
            }
        }
    }
    return true;
}

SymbolPtr Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second;
}

DisplayObjectPtr Library::create(const std::string& name) {
    auto f = factories_.find(name);
    // A bound factory is asked first, so a bound name can be created even when no symbol of that
    // name is loaded.
    if (f != factories_.end()) return f->second();
    SymbolPtr d = symbol(name);
    if (!d) {
        rtWarn("Library", "no symbol \"" + name + "\"");
        return nullptr;
    }
    return make<Clip>(d);
}

// Expands each recipe into its picture names and tests the files in turn, stopping at the first
// problem. An empty answer from PngCheck means the file passed.
bool Library::checkBitmaps(std::string* error) const {
    const std::string dir = Paths::assetDir() + "/bitmaps/";
    for (const json& recipe : bitmapRecipes_) {
        BitmapFamily family;
        std::string why;
        if (!family.parse(recipe, &why)) {
            if (error) *error = "bitmap family " + recipe.dump().substr(0, 80) + ": " + why;
            return false;
        }
        for (const std::string& name : family.names()) {
            const std::string file = dir + name + ".png";
            why = PngCheck::problem(file);
            if (why.empty()) continue;
            if (error)
                *error = file + ": " + why + " (a picture of the library's family " +
                         family.pattern() + ")";
            return false;
        }
    }
    return true;
}

BitmapDataPtr Library::bitmap(const std::string& name) {
    auto it = bitmaps_.find(name);
    if (it != bitmaps_.end()) return it->second;
    // Failed loads are remembered as well, so a missing picture costs one disk attempt, not one
    // per request. A file that appears later is not seen until clear has emptied this table.
    if (missingBitmaps_.count(name)) return nullptr;
    BitmapDataPtr b = BitmapData::loadPng(Paths::assetDir() + "/bitmaps/" + name + ".png");
    if (!b) {
        missingBitmaps_[name] = true;
        return nullptr;
    }
    bitmaps_[name] = b;
    return b;
}

}  // namespace rt
