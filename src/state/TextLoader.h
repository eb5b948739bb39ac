#pragma once

#include <optional>
#include <string>

// One data file of the app's content folder, read whole when the loader is made: the game
// never sees a half-arrived table. Line breaks come out as LF, and blanks, ideographic
// spaces and line breaks at the two ends are dropped.
class TextLoader {
  public:
    // Reads folder + fileName; a file that cannot be read is logged and reads as "".
    TextLoader(std::string fileName, const std::string& folder);

    const std::string& getText() const { return text_; }
    // Empties the kept text; the loader then reads as not loaded.
    void clearText();
    const std::string& fileName() const { return fileName_; }

    // The loader's text form of a file's raw bytes (exposed for the table tests).
    static std::string normalize(const std::string& raw);
    // The text form of the file at path; none, with the reason in why, when it cannot be read.
    static std::optional<std::string> read(const std::string& path, std::string* why);

  private:
    std::string fileName_;
    std::string text_;
};
