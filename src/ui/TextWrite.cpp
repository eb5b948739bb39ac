/*
 * Writes text into a text field one character at a time, with waits, line wrapping, scrolling and
 * coloured keywords. addText() queues characters with their colour and size, writeStart() arms the
 * writer, and the owner then calls writeLoop() once per step until it reports the end. A step
 * measures the next character on a hidden twin field, adds it to the current line and redraws the
 * visible field from the stored lines. The three queues for character, colour and size share one
 * index and must grow and be cleared together.
 */
#include "ui/TextWrite.h"

#include <cmath>
#include <cstdio>
#include <regex>

#include "runtime/display/TextHtml.h"
#include "ui/GameServices.h"
#include "util/Str.h"

namespace {
// A full-width character used to find the field's markup and to measure line height.
const std::string kProbe = "あ";

// The characters of a UTF-8 text, one element each.
std::vector<std::string> characters(const std::string& s) {
    // The lead byte gives the length: "aあ" is the bytes 61 E3 81 82 and yields two elements. A
    // stray byte counts as one element.
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xE  ? 3
                   : (c >> 3) == 0x1E ? 4
                                      : 1;
        // A sequence cut off at the end of the text is shortened to the bytes left, so the index
        // stops exactly at the end.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The mask drops the bits above the 24 colour bits, which keeps the result at six digits: 255
// gives "#0000FF".
std::string colorText(std::uint32_t color) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
    return buf;
}
}  // namespace

TextWrite::TextWrite(std::shared_ptr<rt::TextField> textField)
    : targetTextField(std::move(textField)), duumyTextField(rt::make<rt::TextField>()) {
    // The default wait after the last character is 0.2 seconds in steps, rounded: 24 frames a
    // second give 4.8, so 5.
    delayMax = static_cast<int>(std::floor(GameServices::currentFps() * 0.2 + 0.5));

    // The field is used unchecked, so it must not be null.
    rt::TextField& field = *targetTextField;
    std::string kept = field.htmlText();
    // The probe is written and read back to learn the markup the field puts around its text. What
    // stands before the probe becomes tagStart and what follows becomes tagEnd; the field's own
    // content is put back below.
    field.setHtmlText(kProbe);
    std::string markup = field.htmlText();
    std::string plain = Str::trim(field.text());
    size_t at = plain.empty() ? std::string::npos : markup.find(plain);
    if (at != std::string::npos) {
        tagStart = markup.substr(0, at);
        tagEnd = markup.substr(at + plain.size());
    }
    std::smatch m;
    if (std::regex_search(tagStart, m, std::regex("SIZE=\"(\\d+)")))
        defFontSize = std::stoi(m[1].str());
    // Wrapping is done by step(), so the field's own is turned off. This comes before the twin
    // copies the setting, because the width test needs text that stays on one line.
    field.setWordWrap(false);
    field.setHtmlText(kept);

    rt::TextField& twin = *duumyTextField;
    twin.setWidth(field.width());
    twin.setHeight(field.height());
    twin.setDefaultTextFormat(field.defaultTextFormat());
    twin.styleSheet = field.styleSheet;
    twin.setMultiline(field.multiline());
    twin.setWordWrap(field.wordWrap());
    twin.border = field.border;
    twin.setType(field.type());
    twin.thickness = field.thickness;
    twin.setAutoSize(field.autoSize());
    twin.antiAliasType = field.antiAliasType;
    twin.gridFitType = field.gridFitType;
    twin.sharpness = field.sharpness;
    twin.embedFonts = field.embedFonts;
    // Counting needs the finished twin as well as tagStart and tagEnd, so it comes last.
    lineMax = countLines();
}

// Adds probe lines to the twin until they are taller than it. If three lines fit, the try with
// four overflows and 3 is returned. The result is at least 1 and at most LINE_MAX_CAP.
int TextWrite::countLines() {
    rt::TextField& twin = *duumyTextField;
    std::string lines = kProbe;
    int count = 1;
    while (count < LINE_MAX_CAP) {
        lines += "<br>" + kProbe;
        twin.setHtmlText(tagStart + lines + tagEnd);
        if (twin.textHeight() > twin.height()) break;
        ++count;
    }
    twin.setHtmlText("");
    return count;
}

void TextWrite::setWriteSpeed(int steps) {
    defMachi = std::max(1, steps);
}

// Empties text and progress but keeps the waits and keywords that were set.
void TextWrite::clearText() {
    targetTextField->setHtmlText("");
    duumyTextField->setHtmlText("");
    retArray.clear();
    colorMojiArray.clear();
    sizeMojiArray.clear();
    // Index 0 of lineArray is a placeholder; shown lines start at 1, matching lineNum.
    lineArray.assign(1, "");
    mojiCnt = 0;
    kaiCnt = 0;
    lineNum = 0;
    startFlg = 0;
    delayFlg = 0;
    delayCnt = 0;
}

void TextWrite::addText(const std::string& text, bool newLine) {
    std::vector<std::string> chars = characters(text);
    // Each CR or LF becomes a break of its own, so a CR LF pair makes two.
    for (auto& c : chars)
        if (c == "\n" || c == "\r") c = KAIGYO;
    if (newLine && !retArray.empty()) {
        retArray.push_back(KAIGYO);
        // The break gets empty colour and size entries to keep the three queues the same length.
        colorMojiArray.emplace_back();
        sizeMojiArray.emplace_back();
    }
    std::vector<std::string> color(chars.size()), size(chars.size());
    for (size_t i = 0; i < chars.size();) {
        size_t matched = 0;
        // Keywords are tried in the order they were set and the first match wins: with "ab" set
        // before "abc", the text "abc" colours just "ab". Matching happens here, so keywords set
        // later do not affect queued text, and one split over two calls is not found.
        for (const std::string& key : keywords_) {
            const auto& keyChars = cloorSpltArray[key];
            if (keyChars.empty() || i + keyChars.size() > chars.size()) continue;
            if (!std::equal(keyChars.begin(), keyChars.end(), chars.begin() + i)) continue;
            for (size_t k = 0; k < keyChars.size(); ++k) {
                color[i + k] = colorText(colorArray[key]);
                size[i + k] = sizeArray[key] > 0 ? std::to_string(sizeArray[key]) : "";
            }
            matched = keyChars.size();
            break;
        }
        // A match is skipped whole, so keywords do not overlap.
        i += matched > 0 ? matched : 1;
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        retArray.push_back(chars[i]);
        colorMojiArray.push_back(color[i]);
        sizeMojiArray.push_back(size[i]);
    }
}

void TextWrite::writeStart() {
    if (startFlg == 1) return;
    machiMax = defMachi;
    // A full counter makes the first step write at once instead of waiting.
    machiCnt = machiMax;
    startFlg = 1;
}

int TextWrite::writeLoop() {
    if (pauseFlg == 1 || startFlg == 0 || !targetTextField) return PROCESS_NOT_STARTED;
    if (delayFlg == 1) {
        // The end is reported once, after which the writer counts as not started. With delayMax 5
        // and a fresh counter, the call that finds the queue empty is followed by four waiting
        // calls, and the next returns PROCESS_OUTPUT_END.
        if (++delayCnt >= delayMax) {
            startFlg = 0;
            delayFlg = 0;
            return PROCESS_OUTPUT_END;
        }
        return PROCESS_WAIT_AFTER_OUTPUT;
    }
    if (mojiCnt >= static_cast<int>(retArray.size())) {
        delayFlg = 1;
        return PROCESS_WAIT_AFTER_OUTPUT;
    }
    return step();
}

int TextWrite::step() {
    const int size = static_cast<int>(retArray.size());
    for (;;) {
        // Each pass through the loop uses up one step of the wait. After a "continue" the next
        // element is therefore handled in the same call just when machiMax is 1.
        if (++machiCnt < machiMax) return PROCESS_OUTPUTTING;
        machiCnt = 0;
        if (mojiCnt >= size) return PROCESS_OUTPUTTING;
        // A hidden character only sets the wait before the next element.
        if (auto hidden = machiDummyArray.find(retArray[mojiCnt]);
            hidden != machiDummyArray.end()) {
            machiMax = defMachi + std::max(0, hidden->second);
            ++mojiCnt;
            if (mojiCnt >= size) return PROCESS_OUTPUTTING;
            continue;
        }
        const std::string& moji = retArray[mojiCnt];
        if (moji == KAIGYO) {
            machiMax = kaiMachiCnt;
            if (mojiCnt + 1 < size && retArray[mojiCnt + 1] == KAIGYO) {
                ++lineNum;
                if (static_cast<int>(lineArray.size()) <= lineNum) lineArray.resize(lineNum + 1);
                lineArray[lineNum].clear();
            }
            showLines();
            ++mojiCnt;
            kaiCnt = 0;
            return PROCESS_OUTPUTTING;
        }
        bool freshLine = kaiCnt == 0;
        if (freshLine) {
            ++lineNum;
            if (lineNum > lineMax) {
                lineNum = lineMax;
                lineArray.erase(lineArray.begin() + 1);
            }
            if (static_cast<int>(lineArray.size()) <= lineNum) lineArray.resize(lineNum + 1);
            lineArray[lineNum].clear();
        }
        std::string markup = mojiMarkup(mojiCnt);
        rt::TextField& twin = *duumyTextField;
        // The line is tried with the new character on the twin first, so the visible field does
        // not show it overflowing.
        twin.setHtmlText(tagStart + lineArray[lineNum] + markup + tagEnd);
        // A character too wide even for an empty line stands alone on it rather than being
        // retried for ever.
        if (twin.textWidth() > twin.width() - 3 && !freshLine) {
            // The character is not consumed: mojiCnt stays, and the zero makes the next pass open
            // a new line for it.
            kaiCnt = 0;
            continue;
        }
        lineArray[lineNum] += markup;
        showLines();
        auto extra = machiArray.find(moji);
        // The extra wait follows the character: defMachi 2 with 5 extra makes the next element
        // wait 7 steps.
        machiMax = defMachi + (extra != machiArray.end() ? std::max(0, extra->second) : 0);
        ++kaiCnt;
        ++mojiCnt;
        return PROCESS_OUTPUTTING;
    }
}

// Escaping keeps a "<" in the text from being read as markup. A size is used just together with a
// colour.
std::string TextWrite::mojiMarkup(size_t i) const {
    std::string text = rt::TextHtml::escape(retArray[i]);
    const std::string& color = colorMojiArray[i];
    if (color.empty()) return text;
    std::string tag = "<font color=\"" + color + "\"";
    if (!sizeMojiArray[i].empty()) tag += " size=\"" + sizeMojiArray[i] + "\"";
    return tag + ">" + text + "</font>";
}

void TextWrite::showLines() {
    std::string body;
    for (int i = 1; i <= lineNum && i < static_cast<int>(lineArray.size()); ++i) {
        if (i > 1) body += "<br>";
        body += lineArray[i];
    }
    std::string html = tagStart + body + tagEnd;
    // While everything is written at once, the markup is kept in allWriteStr, so the field is set
    // once at the end and not per character.
    if (allWriteFlg == 1)
        allWriteStr = html;
    else
        targetTextField->setHtmlText(html);
}

// Runs the normal steps, waits included, until the queue is used up. The wait after the output is
// left to later writeLoop() calls.
void TextWrite::textAllWrite() {
    // A paused writer takes no step, so writing all of it would never end.
    if (startFlg == 0 || delayFlg == 1 || pauseFlg == 1) return;
    allWriteFlg = 1;
    allWriteStr.clear();
    int result = PROCESS_OUTPUTTING;
    while (result == PROCESS_OUTPUTTING) result = writeLoop();
    allWriteFlg = 0;
    if (!allWriteStr.empty()) targetTextField->setHtmlText(allWriteStr);
}

void TextWrite::setMachi(const std::string& moji, int steps) {
    machiArray[moji] = steps;
}

void TextWrite::setMachiNoDisp(const std::string& moji, int steps) {
    machiDummyArray[moji] = steps;
}

void TextWrite::setMachiKai(int steps) {
    // Zero or less stands for a wait of 999999 steps after a break.
    kaiMachiCnt = steps > 0 ? steps : 999999;
}

void TextWrite::setOwariMachi(double seconds) {
    delayMax = static_cast<int>(std::lround(GameServices::currentFps() * seconds));
}

void TextWrite::setColor(const std::string& keyword, std::uint32_t color, int size) {
    // The first setting of a keyword stays; clearColor() is needed before it can be changed.
    if (keyword.empty() || colorArray.count(keyword)) return;
    colorArray[keyword] = color;
    sizeArray[keyword] = size;
    cloorSpltArray[keyword] = characters(keyword);
    colorFirstArray[keyword] = cloorSpltArray[keyword].front();
    keywords_.push_back(keyword);
}

void TextWrite::clearColor() {
    colorArray.clear();
    sizeArray.clear();
    cloorSpltArray.clear();
    colorFirstArray.clear();
    keywords_.clear();
}

void TextWrite::setFontSize(int size) {
    if (size == now_size) return;
    now_size = size;
    // tagStart wraps all lines, so the next redraw gives the new size to lines already written
    // too, except for characters with a size of their own.
    tagStart = std::regex_replace(tagStart, std::regex("SIZE=\"\\d+\""),
                                  "SIZE=\"" + std::to_string(size) + "\"");
}

// Stops without clearing: queue and position stay, so writeStart() goes on from the same
// character.
void TextWrite::mati_kesi() {
    startFlg = 0;
    delayFlg = 0;
}

// Gives the character due at the next step, not the last one written. It is empty while a longer
// wait remains, at a break and at the end of the queue.
std::string TextWrite::getLastChar() const {
    if (startFlg == 0 || delayFlg == 1) return "";
    if (machiCnt != machiMax && machiCnt != machiMax - 1) return "";
    if (mojiCnt >= static_cast<int>(retArray.size())) return "";
    const std::string& moji = retArray[mojiCnt];
    return moji == KAIGYO ? "" : moji;
}

// Ends the writer's use: both fields are released, and writeLoop() then reports
// PROCESS_NOT_STARTED. Calls that use the fields directly, such as clearText(), must not follow.
void TextWrite::_remove() {
    if (targetTextField) targetTextField->setHtmlText("");
    if (duumyTextField) duumyTextField->setHtmlText("");
    retArray.clear();
    colorMojiArray.clear();
    sizeMojiArray.clear();
    lineArray.assign(1, "");
    machiArray.clear();
    machiDummyArray.clear();
    clearColor();
    startFlg = 0;
    delayFlg = 0;
    targetTextField.reset();
    duumyTextField.reset();
}
