/*
 * Reads a file whole and brings it to one text form, without a byte order mark and with LF line
 * breaks. The constructor logs a failure and leaves the text empty, while the static read logs
 * nothing and hands the reason back, so a check can use it alone.
 */
#include "state/TextLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "util/Log.h"
#include "util/Str.h"

namespace {
const std::string kLogName = "TextLoader";
const std::string kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

TextLoader::TextLoader(std::string fileName, const std::string& folder)
    : fileName_(std::move(fileName)) {
    std::string why;
    auto text = read(folder + fileName_, &why);
    if (!text) {
        Log::logError(kLogName, "cannot read " + fileName_ + " in " + folder + ": " + why);
        return;
    }
    text_ = std::move(*text);
}

std::optional<std::string> TextLoader::read(const std::string& path, std::string* why) {
    // With an error code these calls do not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (why) *why = "missing";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (why) *why = "not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot be opened";
        return std::nullopt;
    }
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (why) *why = "read error";
        return std::nullopt;
    }
    return normalize(raw);
}

void TextLoader::clearText() {
    text_.clear();
}

std::string TextLoader::normalize(const std::string& raw) {
    // The mark goes first, or it would shield blanks at the start from the trimming.
    std::string text = raw.starts_with(kByteOrderMark) ? raw.substr(kByteOrderMark.size()) : raw;
    return Str::trimLineBreaks(Str::normalizeCRLF(text));
}
