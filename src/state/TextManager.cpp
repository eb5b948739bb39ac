/*
 * Keeps the text of each added file in memory under its name; clearing empties the texts but keeps
 * the names.
 */
#include "state/TextManager.h"

#include "runtime/platform/Paths.h"
#include "util/Log.h"

std::string TextManager::defaultFolder() {
    return rt::Paths::assetDir() + "/textfile/";
}

TextManager::TextManager(std::string folder) : folder_(std::move(folder)) {}

void TextManager::addFile(const std::string& fileName) {
    // Adding a name again reads the file anew and destroys the old loader, so references from
    // getLoadText to its text end here.
    loaders_[fileName] = std::make_unique<TextLoader>(fileName, folder_);
}

const std::string& TextManager::getLoadText(const std::string& fileName) const {
    static const std::string empty;
    const auto it = loaders_.find(fileName);
    if (it == loaders_.end()) {
        Log::logWarning("TextManager", fileName + " was never added");
        return empty;
    }
    return it->second->getText();
}

void TextManager::clearAllText() {
    for (auto& [name, loader] : loaders_) loader->clearText();
}
