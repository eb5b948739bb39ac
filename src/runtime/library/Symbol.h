#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/display/TextField.h"

namespace rt {

// A frame action of the library data.
struct FrameAction {
    enum Kind {
        Stop,
        Play,
        GotoAndStop,
        GotoAndPlay,
        Hide,        // hide self
        Show,        // show self
        RemoveSelf,  // remove self from the parent
        SetXY,       // set own x, y
        HitArea,     // make child `target` the hit area and hide it
        HideChild,
        ShowChild,
        PlayChild,  // show child `target` and play it (from `frame` when given)
        StopChild,
        Sound,  // hands `target` (a sound id) to the sound hook
    };
    Kind kind = Stop;
    int frame = 0;       // goto target (0: use label)
    std::string label;   // goto label
    std::string target;  // child name or sound id
    double x = 0, y = 0;
};

// Keyed properties of a timeline child at one frame.
struct ChildKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    bool tween = false;  // linear to the next key; otherwise held
};

// One child placed on a symbol's timeline over a span of frames.
struct Placement {
    enum Kind { Instance, ShapeArt, Text, BitmapArt };
    Kind kind = Instance;
    std::string name;    // instance name ("" allowed)
    std::string symbol;  // Instance: symbol name
    int from = 1, to = 1;
    std::vector<ChildKey> keys;  // sorted by frame; the first applies from `from`
    // Instance: frame the child clip starts at, and whether it stops there.
    int startFrame = 0;
    // ShapeArt
    Graphics graphics;
    // Text
    struct TextDef {
        double x = 0, y = 0, width = 100, height = 30;
        TextFormat format;
        bool multiline = false, wordWrap = false, input = false, selectable = false;
        AutoSize autoSize = AutoSize::None;
        std::string text;
        bool html = false;
    } textDef;
    // BitmapArt
    std::string bitmap;
    bool smoothing = true;
    bool mouseEnabled = true;
};

struct SymbolDef {
    std::string name;
    std::string file;  // library file it came from, for messages
    int frames = 1;
    std::map<std::string, int> labels;
    std::map<int, std::vector<FrameAction>> actions;
    std::vector<Placement> children;  // back to front
    // Draws as a plain bitmap of the library (bitmap symbols such as JishaHaikei).
    std::string bitmap;

    int frameOfLabel(const std::string& l) const {
        auto it = labels.find(l);
        return it == labels.end() ? 0 : it->second;
    }
};

using SymbolPtr = std::shared_ptr<const SymbolDef>;

}  // namespace rt
