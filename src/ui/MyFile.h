#pragma once

#include <optional>
#include <string>

// A file of the app's storage folder holding objects one after another: each a byte string,
// written with its length in front, so a reader takes back exactly what was written.
class MyFile {
  public:
    // Binds the file of that name in the storage folder. A name that is not a plain file name
    // (empty, ".", "..", or holding a "/" or a NUL) binds nothing: every operation then fails.
    explicit MyFile(const std::string& fileName);

    // Replaces the file by one holding only this object; true when it was written.
    bool write_new(const std::string& object);
    // Adds the object after those the file holds (a new file when there is none).
    bool write_append(const std::string& object);
    // The first object of the file; none when the file is missing or unreadable.
    std::optional<std::string> read() const;
    // Deletes the file if it exists.
    void _delete();
    bool exists() const;

    const std::string& path() const { return path_; }

  private:
    static std::string record(const std::string& object);
    std::string path_;
};
