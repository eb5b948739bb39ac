#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DesignStage.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/library/Symbol.h"

namespace rt {

// The symbol library: symbols from assets/library/*.json, game classes bound to symbol names,
// and the library's bitmaps (generated PNG files, loaded once and shared).
class Library {
  public:
    static Library& get();

    // Loads every *.json of a folder (file names in order). A malformed file is refused with
    // a message naming the file and the place; nothing of it is kept.
    bool loadDir(const std::string& dir, std::string* error);
    bool loadText(const std::string& text, const std::string& fileName, std::string* error);
    void clear();

    SymbolPtr symbol(const std::string& name) const;
    bool has(const std::string& name) const { return symbols_.count(name) != 0; }

    // A new display object of the symbol: its bound class if one is bound, else a Clip
    // (or a Bitmap for a bitmap symbol). Null, with a log line, for an unknown name.
    DisplayObjectPtr create(const std::string& name);
    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(create(name));
    }

    // Timeline placement and create() build the bound class for that symbol.
    template <class T>
    void bind(const std::string& symbolName) {
        factories_[symbolName] = [] { return std::static_pointer_cast<DisplayObject>(make<T>()); };
    }
    void bindFactory(const std::string& symbolName, std::function<DisplayObjectPtr()> f) {
        factories_[symbolName] = std::move(f);
    }

    // A library bitmap by name, cached and shared; null when there is none.
    BitmapDataPtr bitmap(const std::string& name);
    // Whether every picture of the loaded bitmap families is in the asset folder's bitmaps/
    // whole (see PngCheck); else false with a message naming the first file that is not.
    bool checkBitmaps(std::string* error) const;

    // The library header.
    int frameRate = DesignStage::FRAME_RATE;
    int stageWidth = DesignStage::WIDTH;
    int stageHeight = DesignStage::HEIGHT;
    std::uint32_t backgroundColor = 0x000000;

    // Recipes for the asset generators: bitmap families and sounds, as loaded.
    const std::vector<nlohmann::json>& bitmapRecipes() const { return bitmapRecipes_; }
    const std::vector<nlohmann::json>& soundRecipes() const { return soundRecipes_; }

    // Receives the sound ids of timeline "sound" actions (the game plugs its sounds in).
    std::function<void(const std::string&)> soundHook;

  private:
    std::map<std::string, SymbolPtr> symbols_;
    std::map<std::string, std::function<DisplayObjectPtr()>> factories_;
    std::map<std::string, BitmapDataPtr> bitmaps_;
    std::map<std::string, bool> missingBitmaps_;
    std::vector<nlohmann::json> bitmapRecipes_;
    std::vector<nlohmann::json> soundRecipes_;
};

}  // namespace rt
