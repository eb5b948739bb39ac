#include "state/TextLoader.h"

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
    std::ifstream in(folder + fileName_, std::ios::binary);
    if (!in) {
        Log::logError(kLogName, "cannot read " + fileName_ + " in " + folder);
        return;
    }
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::logError(kLogName, "read error in " + fileName_);
        return;
    }
    text_ = normalize(raw);
}

void TextLoader::clearText() {
    text_.clear();
}

std::string TextLoader::normalize(const std::string& raw) {
    std::string text = raw.starts_with(kByteOrderMark) ? raw.substr(kByteOrderMark.size()) : raw;
    return Str::trimLineBreaks(Str::normalizeCRLF(text));
}
