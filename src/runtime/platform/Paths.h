#pragma once

#include <string>

namespace rt {

// Where the program finds its assets (library data, tables, generated bitmaps and sounds)
// and keeps its save data. Both are settings; the defaults suit a build tree and an install.
class Paths {
  public:
    // --assets DIR or the setting NAME_ASSETS (the program's name in upper case), else the
    // folder found beside the program (see assetDirBeside), else the build's asset folder.
    static const std::string& assetDir();
    static void setAssetDir(std::string dir);
    // The asset folder of a program at `programPath`: "assets" beside it (a build tree) or
    // the install's data folder ("../share/NAME" from the program's folder), whichever holds
    // a library; "" when neither does.
    static std::string assetDirBeside(const std::string& programPath);

    // The app's private storage folder: set by the program (--storage DIR, a temporary folder
    // for a headless run), else the user's data folder (defaultStorageDir). Created on first
    // use, private to the user.
    static const std::string& storageDir();
    static void setStorageDir(std::string dir);

    // The user's data folder for the program: $XDG_DATA_HOME/NAME when that is an absolute
    // path (a relative one is ignored), else HOME/.local/share/NAME. Without a usable home it
    // is a folder under the working directory, and `note` says so.
    static std::string defaultStorageDir(std::string* note = nullptr);
    // The rule above on given values ("" for an unset variable); "" without a usable home.
    static std::string dataDirFor(const std::string& xdgDataHome, const std::string& home);

    // Creates a folder and its missing parents, each new one readable by the user only.
    // True when the folder exists afterwards.
    static bool makePrivateDirs(const std::string& dir);
    // Makes an existing folder of the game's own readable by the user only (0700) and each
    // file in it too (0600), whatever an earlier version or the user left. Nothing for a
    // folder that is no folder; "" when all went well, else what failed.
    static std::string makeOwnerOnly(const std::string& dir);

    // The read-only install folder (where the shipped master database lies).
    static const std::string& installDir();
    static void setInstallDir(std::string dir);
};

}  // namespace rt
