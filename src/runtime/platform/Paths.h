#pragma once

#include <string>

namespace rt {

// Where the program finds its assets (library data, tables, generated bitmaps and sounds)
// and keeps its save data. Both are settings; the defaults suit a build tree.
class Paths {
  public:
    // --assets DIR or $PELMORA_ASSETS, else the build's asset folder.
    static const std::string& assetDir();
    static void setAssetDir(std::string dir);

    // The app's private storage folder: --storage DIR, else $XDG_DATA_HOME/pelmora,
    // else ~/.local/share/pelmora. Created on first use.
    static const std::string& storageDir();
    static void setStorageDir(std::string dir);

    // The read-only install folder (where a shipped master database would lie).
    static const std::string& installDir();
    static void setInstallDir(std::string dir);
};

}  // namespace rt
