#pragma once

#include <map>
#include <memory>
#include <string>

#include "state/TextLoader.h"

// The data files by name, each read once when it is added.
class TextManager {
  public:
    // The app's content folder for the tables.
    static std::string defaultFolder();

    explicit TextManager(std::string folder = defaultFolder());

    void addFile(const std::string& fileName);
    // The file's text; "" (with a warning) for a name that was never added.
    const std::string& getLoadText(const std::string& fileName) const;
    void clearAllText();

    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<TextLoader>> loaders_;
};
