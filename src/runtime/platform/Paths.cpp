/*
 * Works out the asset, storage and install folders on first use and keeps each in a static that
 * its setter can replace. Assets come from a setting, then from beside the program, then from a
 * built-in default, and the install folder starts as a copy of that answer. Storage comes from the
 * environment or the user's account, with the working folder as last resort, and is created as
 * private folders.
 */
#include "runtime/platform/Paths.h"

#include "runtime/platform/Files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/platform/AppIdentity.h"

namespace rt {
namespace fs = std::filesystem;

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool absolute(const std::string& p) {
    return !p.empty() && p[0] == '/';
}

std::string programPath() {
    std::error_code ec;
    // Linux keeps a link to the running program here, which works however the program was started.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string& assetRef() {
    static std::string dir = [] {
        if (std::string e = AppIdentity::current().setting("ASSETS"); !e.empty()) return e;
        if (std::string beside = Paths::assetDirBeside(programPath()); !beside.empty())
            return beside;
        return std::string(PELMORA_DEFAULT_ASSETS);
    }();
    return dir;
}

std::string& storageRef() {
    static std::string dir;
    return dir;
}

std::string& installRef() {
    // Copied once, at the first use of the install folder; a later setAssetDir does not move it.
    static std::string dir = assetRef();
    return dir;
}
}  // namespace

const std::string& Paths::assetDir() {
    return assetRef();
}
void Paths::setAssetDir(std::string dir) {
    assetRef() = std::move(dir);
}

std::string Paths::assetDirBeside(const std::string& programPath) {
    if (programPath.empty()) return "";
    const fs::path bin = fs::path(programPath).parent_path();
    std::error_code ec;
    // A candidate counts only if it holds a "library" folder. For "/opt/g/bin/game" the first one
    // tried is "/opt/g/bin/assets".
    for (const fs::path& dir : {bin / "assets", bin / PELMORA_ASSETS_FROM_BIN})
        if (fs::is_directory(dir / "library", ec)) return dir.lexically_normal().string();
    return "";
}

const std::string& Paths::storageDir() {
    static bool made = false;
    if (storageRef().empty()) storageRef() = defaultStorageDir();
    // The folders are made at the first request only, so later calls cost no file-system work.
    if (!made) {
        makePrivateDirs(storageRef());
        made = true;
    }
    return storageRef();
}

void Paths::setStorageDir(std::string dir) {
    storageRef() = std::move(dir);
    makePrivateDirs(storageRef());
}

std::string Paths::dataDirFor(const std::string& xdgDataHome, const std::string& home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as if unset.
    const std::string& name = AppIdentity::current().name;
    // With the name "g", "/data" gives "/data/g"; if it is unset, the home "/home/u" gives
    // "/home/u/.local/share/g".
    if (absolute(xdgDataHome)) return xdgDataHome + "/" + name;
    if (absolute(home)) return home + "/.local/share/" + name;
    return "";
}

std::string Paths::defaultStorageDir(std::string* note) {
    std::string home = env("HOME");
    if (!absolute(home)) {
        // Without a usable HOME the user's account entry supplies the folder; it must still be
        // absolute to pass dataDirFor.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    std::string dir = dataDirFor(env("XDG_DATA_HOME"), home);
    if (!dir.empty()) return dir;
    std::error_code ec;
    dir = (fs::current_path(ec) / (AppIdentity::current().name + "-data")).string();
    // The note is written only for this last resort, so a caller can tell the player where the
    // save went.
    if (note) *note = "no home folder to keep the save in: saving in " + dir;
    return dir;
}

bool Paths::makePrivateDirs(const std::string& dir) {
    if (dir.empty()) return false;
    fs::path built;
    // Builds the path one part at a time: "/a/b" tries "/a", then "/a/b". Only folders made here
    // get 0700; existing ones keep their mode.
    for (const fs::path& part : fs::path(dir).lexically_normal()) {
        built /= part;
        if (part.empty() || part == "/") continue;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    std::error_code ec;
    // EEXIST is also what mkdir gives for a plain file of that name, so the end result is checked
    // to be a folder.
    return fs::is_directory(dir, ec);
}

// An empty answer means success or no such folder; otherwise it names the first failure, and
// entries after it are not reached. Subfolders are not entered.
std::string Paths::makeOwnerOnly(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "";
    if (::chmod(dir.c_str(), 0700) != 0) return dir + ": " + std::strerror(errno);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // is_regular_file follows links, so links need their own test to be passed over.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (!Files::makeOwnerOnly(entry.path().string()))
            return entry.path().string() + ": " + std::strerror(errno);
    }
    if (ec) return dir + ": " + ec.message();
    return "";
}

const std::string& Paths::installDir() {
    return installRef();
}
void Paths::setInstallDir(std::string dir) {
    installRef() = std::move(dir);
}

}  // namespace rt
