#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/TextField.h"

// Types a text into a field one character per step, laying the lines out itself by measuring
// each in a hidden twin of the field; when the field is full the oldest line goes and the
// text moves up. The owner calls writeLoop once in each of its frame steps.
class TextWrite {
  public:
    static constexpr int PROCESS_NOT_STARTED = 0;
    static constexpr int PROCESS_OUTPUTTING = 1;
    static constexpr int PROCESS_WAIT_AFTER_OUTPUT = 2;
    static constexpr int PROCESS_OUTPUT_END = 3;
    // Stands for a line break in the queue.
    static inline const std::string KAIGYO = "Θ";
    // An auto-size field grows with its text, so its line count is capped here.
    static constexpr int LINE_MAX_CAP = 100;

    explicit TextWrite(std::shared_ptr<rt::TextField> textField);

    std::shared_ptr<rt::TextField> targetTextField;
    int mojiCnt = 0;
    int machiCnt = 0;
    int machiMax = 10;
    int kaiMachiCnt = 0;
    int kaiCnt = 0;
    int startFlg = 0;
    int defMachi = 1;
    std::string tagStart;
    std::string tagEnd;
    int lineNum = 0;
    int lineMax = 1;
    int defFontSize = 24;
    std::shared_ptr<rt::TextField> duumyTextField;
    int delayMax = 0;
    int delayFlg = 0;
    int delayCnt = 0;
    int pauseFlg = 0;
    int allWriteFlg = 0;
    std::string allWriteStr;
    std::vector<std::string> retArray;
    std::map<std::string, int> machiArray;
    std::map<std::string, int> machiDummyArray;
    std::map<std::string, int> sizeArray;
    std::map<std::string, std::uint32_t> colorArray;
    std::map<std::string, std::vector<std::string>> cloorSpltArray;
    std::map<std::string, std::string> colorFirstArray;
    std::vector<std::string> colorMojiArray;
    std::vector<std::string> sizeMojiArray;
    // Lines numbered from 1; entry 0 is unused.
    std::vector<std::string> lineArray{""};
    int now_size = 0;

    void setWriteSpeed(int steps);
    void clearText();
    void addText(const std::string& text, bool newLine = true);
    void writeStart();
    int writeLoop();
    bool isStart() const { return startFlg == 1; }
    void textAllWrite();

    void writePause() { pauseFlg = 1; }
    void writeResume() { pauseFlg = 0; }
    bool isPause() const { return pauseFlg == 1; }
    void setMachi(const std::string& moji, int steps);
    void setMachiNoDisp(const std::string& moji, int steps);
    void setMachiKai(int steps);
    void setOwariMachi(double seconds);
    void setColor(const std::string& keyword, std::uint32_t color, int size = 0);
    void clearColor();
    void setFontSize(int size);
    void setDefaultFontSize() { setFontSize(defFontSize); }
    void mati_kesi();
    int getEndDelay() const { return delayFlg; }
    std::string getLastChar() const;
    void _remove();

  private:
    int step();
    // The markup of the queued element i: escaped, inside its keyword's font tag if any.
    std::string mojiMarkup(size_t i) const;
    void showLines();
    int countLines();
    // Keyword order of registration, for matching.
    std::vector<std::string> keywords_;
};
