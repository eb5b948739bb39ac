#pragma once

#include <string>

namespace rt {

// What the program tells the runtime about itself, before anything reads it: its name (the
// command line's, the save folder's and its lock's, and the prefix of its settings in the
// environment) and the lines of --help that list the settings of its own.
struct AppIdentity {
    std::string name = "app";
    std::string settingsHelp;

    static const AppIdentity& current();
    static void set(AppIdentity identity);

    // The environment setting `key` of the program: its name in upper case, "_" and the key
    // ("DEMO_ASSETS" for "ASSETS" and the name "demo").
    std::string settingName(const std::string& key) const;
    // Its value; "" when unset.
    std::string setting(const std::string& key) const;
};

}  // namespace rt
