#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/display/DesignStage.h"

namespace rt {
class LocationChangeEvent;
}

// What the maker's two web-view ads share: their page address, the test of a loaded page and
// the rule for the links on it.
namespace OwnAdPage {

// The display in stage units, as the two ads size their pages: the stage widened or made
// taller to the screen's proportions (no cap), the stage itself on the desktop.
struct DisplaySize {
    double width = rt::DesignStage::WIDTH, height = rt::DesignStage::HEIGHT;
};
DisplaySize displaySize();

// The page's address on the app API host: "https://host/" (a loopback http host for a local
// fake), the path and the query values in their order. "" without a usable host setting.
std::string pageUrl(const std::string& domain, const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& query);
// The major version of the app runtime: the whole-number part of the last path segment of
// the application descriptor's namespace; 0 when it cannot be read.
int airVer();
// The address with the cache-busting "&xram=" and a number from 1 to 1000 drawn anew.
std::string withRandomSuffix(const std::string& adUrl);
// The address up to its first "&xram=" (itself when it has none).
std::string withoutRandomSuffix(const std::string& url);
// A finished page that did not arrive as meant: no title, or one naming an error.
bool isFailedTitle(const std::string& title);

// Where a link on the page may go.
enum class LinkWay {
    Navigate,       // the view follows it
    Refuse,         // the view stays: a scheme it does not show
    OpenOutside,    // the view stays and the link opens outside the game
    RefuseOutside,  // the view stays and nothing opens: a scheme not allowed outside
};
struct LinkSettings {
    std::string passThroughHost;            // "" for none
    std::vector<std::string> storeSchemes;  // allowed outside besides http and https
};
// The settings of the app root.
LinkSettings linkSettings();

// The rule for a navigation to `target` from the view at `location`: a page that has passed
// its test (`loaded`, the view still on the exact address of the last load `adUrlRam`) opens
// a link that leads away outside the game; the outside ad network's host stays in the view;
// every other navigation stays in the view. Only http and https are followed in the view, and
// only they and the allowed store schemes open outside.
LinkWay judge(const std::string& target, const std::string& location, const std::string& adUrl,
              const std::string& adUrlRam, bool loaded, const LinkSettings& settings);

// Carries the rule out for a view's "locationChanging" event, logging every refusal under
// the loader's name.
void follow(rt::LocationChangeEvent& e, const std::string& location, const std::string& adUrl,
            const std::string& adUrlRam, bool loaded, const std::string& logName);

}  // namespace OwnAdPage
