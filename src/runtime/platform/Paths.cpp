#include "runtime/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rt {
namespace {
std::string& assetRef() {
    static std::string dir = [] {
        if (const char* env = std::getenv("PELMORA_ASSETS"); env && *env) return std::string(env);
        return std::string(PELMORA_DEFAULT_ASSETS);
    }();
    return dir;
}

std::string& storageRef() {
    static std::string dir = [] {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            return std::string(xdg) + "/pelmora";
        if (const char* home = std::getenv("HOME"); home && *home)
            return std::string(home) + "/.local/share/pelmora";
        return std::string("pelmora-data");
    }();
    return dir;
}

std::string& installRef() {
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

const std::string& Paths::storageDir() {
    static bool made = false;
    if (!made) {
        std::error_code ec;
        std::filesystem::create_directories(storageRef(), ec);
        made = true;
    }
    return storageRef();
}

void Paths::setStorageDir(std::string dir) {
    storageRef() = std::move(dir);
    std::error_code ec;
    std::filesystem::create_directories(storageRef(), ec);
}

const std::string& Paths::installDir() {
    return installRef();
}
void Paths::setInstallDir(std::string dir) {
    installRef() = std::move(dir);
}

}  // namespace rt
