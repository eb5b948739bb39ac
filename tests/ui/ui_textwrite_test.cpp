#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/StageImage.h"
#include "runtime/display/TextField.h"
#include "support/RuntimeFixture.h"
#include "ui/TextWrite.h"

namespace {
const std::string kMessage =
    "いらっしゃいませ！ここは天ぷら屋さんです。鍋に具を入れて、同じ天ぷらを重ねると、"
    "次の天ぷらになります。たくさん揚げてね。";

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\r')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::vector<std::string> chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

// The writer over a field like the tutorial message's: the real font, 24 px, three lines.
class UiTextWriteTest : public RuntimeFixture {
  protected:
    std::shared_ptr<rt::TextField> makeField(double width = 300, double height = 110) {
        auto f = rt::make<rt::TextField>();
        rt::TextFormat fmt;
        fmt.size = 24;
        fmt.color = 0x3A2410;
        f->setDefaultTextFormat(fmt);
        f->setWidth(width);
        f->setHeight(height);
        f->setMultiline(true);
        f->setWordWrap(true);
        return f;
    }
    // The width of a run of plain text in the field's format, measured on its own.
    double widthOf(const std::string& text) {
        auto probe = makeField(2000, 100);
        probe->setText(text);
        return probe->textWidth();
    }
    // Steps until the writer stops; the steps taken.
    int runOut(TextWrite& w, int limit = 2000) {
        for (int i = 1; i <= limit; ++i)
            if (w.writeLoop() == TextWrite::PROCESS_OUTPUT_END) return i;
        return -1;
    }
};

TEST_F(UiTextWriteTest, AMessageAtTwoFramesPerCharacterWrapsScrollsAndFinishes) {
    auto field = makeField();
    field->setX(170);
    field->setY(500);
    field->background = true;
    rt::Runtime::get().stage().addChild(field);
    TextWrite w(field);
    EXPECT_EQ(w.defFontSize, 24);
    EXPECT_NE(w.tagStart.find("SIZE=\"24\""), std::string::npos);
    EXPECT_EQ(w.lineMax, 3);
    EXPECT_EQ(w.delayMax, 6);
    EXPECT_FALSE(field->wordWrap()) << "the writer breaks the lines itself";

    w.setWriteSpeed(2);
    w.addText(kMessage);
    w.writeStart();
    // The first character on the first step, then one every two steps.
    std::vector<size_t> shown;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_OUTPUTTING);
        shown.push_back(chars(field->text()).size());
    }
    EXPECT_EQ(shown, (std::vector<size_t>{1, 1, 2, 2, 3}));

    // Every line is as long as the field's width allows with the real font.
    std::vector<std::string> all = chars(kMessage);
    std::vector<std::string> seen;  // each line as it stood when the next one began
    std::vector<std::string> prev = splitLines(field->text());
    while (w.getEndDelay() == 0 && w.isStart()) {
        w.writeLoop();
        std::vector<std::string> lines = splitLines(field->text());
        if (chars(lines.back()).size() == 1 && prev.back() != lines.back())
            seen.push_back(prev.back());
        prev = lines;
    }
    ASSERT_GE(seen.size(), 3u) << "the message takes more than three lines";
    size_t used = 0;
    for (const std::string& line : seen) {
        used += chars(line).size();
        EXPECT_LE(widthOf(line), 300 - 3) << line;
        EXPECT_GT(widthOf(line + all[used]), 300 - 3) << line << " could hold one more";
    }
    // Full: the first line went, the last three stay, the text ending the last.
    std::vector<std::string> lines = splitLines(field->text());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0], seen[0]);
    EXPECT_EQ(lines[0] + lines[1] + lines[2],
              kMessage.substr(kMessage.size() - (lines[0] + lines[1] + lines[2]).size()));

    rt::BitmapDataPtr shot = rt::StageImage::render(rt::Runtime::get().stage(), 640, 1120);
    ASSERT_TRUE(shot);
    // Written to $PELMORA_ART_SHOTS/textwrite_message.png when that is set.
    if (const char* dir = std::getenv("PELMORA_ART_SHOTS")) {
        EXPECT_TRUE(shot->savePng(std::string(dir) + "/textwrite_message.png"));
    }
}

TEST_F(UiTextWriteTest, WriteAllShowsWhatTypingWouldInOneWriteAndKeepsTheEndDelay) {
    auto typed = makeField();
    TextWrite a(typed);
    a.setWriteSpeed(2);
    a.addText(kMessage);
    a.writeStart();
    ASSERT_GT(runOut(a), 0);

    auto field = makeField();
    TextWrite b(field);
    b.setWriteSpeed(2);
    b.addText(kMessage);
    b.writeStart();
    for (int i = 0; i < 7; ++i) b.writeLoop();
    b.textAllWrite();
    EXPECT_EQ(field->htmlText(), typed->htmlText());
    EXPECT_TRUE(b.isStart());
    EXPECT_EQ(b.getEndDelay(), 1);
    EXPECT_EQ(runOut(b), b.delayMax);
    EXPECT_FALSE(b.isStart());

    // A stopped writer, or one in its end delay, is left alone.
    b.textAllWrite();
    EXPECT_EQ(b.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
}

TEST_F(UiTextWriteTest, LineBreaksOpenLinesAsTheQueueSays) {
    struct Case {
        std::string text;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{"あ\r\nい", "あ\r\rい"},
                                           {"あ\nい", "あ\rい"},
                                           {"あ\rい", "あ\rい"},
                                           {"\nあ", "あ"},
                                           {"\n\nあ", "\rあ"}}) {
        auto field = makeField();
        TextWrite w(field);
        w.addText(c.text);
        w.writeStart();
        ASSERT_GT(runOut(w), 0) << c.text;
        EXPECT_EQ(field->text(), c.shown) << c.text;
    }

    // Full field: an empty line from a double break is not kept; the text goes on directly
    // under the last full line.
    auto field = makeField();
    TextWrite w(field);
    w.addText("一\n二\n三\n\n四");
    w.writeStart();
    ASSERT_GT(runOut(w), 0);
    EXPECT_EQ(field->text(), "二\r三\r四");
    // A second text continues the old lines; its end delay lasts one step.
    w.addText("五");
    w.writeStart();
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_OUTPUTTING);
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_OUTPUTTING);
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_WAIT_AFTER_OUTPUT);
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_OUTPUT_END);
    EXPECT_EQ(field->text(), "三\r四\r五");
}

TEST_F(UiTextWriteTest, FieldsThatWouldNeverEndStillDo) {
    // A character wider than the field stands alone on its line.
    auto narrow = makeField(20);
    TextWrite n(narrow);
    n.addText("天ぷら");
    n.writeStart();
    ASSERT_GT(runOut(n), 0);
    EXPECT_EQ(narrow->text(), "天\rぷ\rら");

    // A paused writer takes no steps, and writing all of it does nothing.
    auto field = makeField();
    TextWrite p(field);
    p.addText("あいう");
    p.writeStart();
    p.writeLoop();
    p.writePause();
    p.textAllWrite();
    EXPECT_EQ(field->text(), "あ");
    EXPECT_EQ(p.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    p.writeResume();
    EXPECT_EQ(p.writeLoop(), TextWrite::PROCESS_OUTPUTTING);
    EXPECT_EQ(field->text(), "あい");

    // A field that grows with its text: the line count stops at its cap.
    auto growing = makeField();
    growing->setAutoSize(rt::AutoSize::Left);
    TextWrite g(growing);
    EXPECT_EQ(g.lineMax, TextWrite::LINE_MAX_CAP);
}

TEST_F(UiTextWriteTest, KeywordsWaitsAndHiddenCharacters) {
    auto field = makeField();
    TextWrite w(field);
    w.setColor("天ぷら", 0xFF0000, 30);
    w.setMachi("。", 5);
    w.setMachiNoDisp("＃", 3);
    w.addText("の天ぷら。＃ね<b>");
    w.writeStart();
    ASSERT_GT(runOut(w), 0);
    EXPECT_EQ(field->text(), "の天ぷら。ね<b>") << "markup in the text is shown as typed";
    std::string html = field->htmlText();
    EXPECT_NE(html.find("COLOR=\"#FF0000\""), std::string::npos);
    EXPECT_NE(html.find("SIZE=\"30\""), std::string::npos);

    // "。" waits 5 extra steps; the hidden "＃" sets 3 extra and goes straight on.
    auto timed = makeField();
    TextWrite t(timed);
    t.setMachi("。", 5);
    t.setMachiNoDisp("＃", 3);
    t.addText("あ。＃い");
    t.writeStart();
    int steps = 0;
    while (chars(timed->text()).size() < 3) {
        t.writeLoop();
        ++steps;
    }
    EXPECT_EQ(steps, 11);
}

TEST_F(UiTextWriteTest, TheLineBreakWaitTheEndDelayTheNextCharacterAndAStopAtOnce) {
    // The character after a line break comes on the next step by default, or after the wait
    // set for line breaks.
    struct Case {
        int kaiMachi;  // 0: not set
        int stepsToSecondLine;
    };
    for (const Case& c : {Case{0, 3}, Case{4, 6}}) {
        auto field = makeField();
        TextWrite w(field);
        if (c.kaiMachi) w.setMachiKai(c.kaiMachi);
        w.addText("あ\nい");
        w.writeStart();
        int steps = 0;
        while (field->text() != "あ\rい" && steps < 50) {
            w.writeLoop();
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsToSecondLine) << c.kaiMachi;
    }

    // The end delay is the root's frame rate (the runtime's default here) times the seconds.
    for (const auto& [seconds, steps] : {std::pair{0.2, 1 + 1 + 6}, std::pair{0.5, 1 + 1 + 15}}) {
        auto field = makeField();
        TextWrite w(field);
        w.setOwariMachi(seconds);
        w.addText("あ");
        w.writeStart();
        EXPECT_EQ(runOut(w), steps) << seconds;
        EXPECT_FALSE(w.isStart());
    }

    // At three steps a character, the next character is told on the step before it is written
    // (and the first one as soon as the writer starts).
    auto field = makeField();
    TextWrite w(field);
    w.setWriteSpeed(3);
    w.addText("あい");
    w.writeStart();
    std::vector<std::string> told{w.getLastChar()};
    for (int i = 0; i < 5; ++i) {
        w.writeLoop();
        told.push_back(w.getLastChar());
    }
    EXPECT_EQ(told, (std::vector<std::string>{"あ", "", "", "い", "", ""}));

    // A stop at once ends the end delay too; a paused writer says so.
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_WAIT_AFTER_OUTPUT);
    EXPECT_EQ(w.getEndDelay(), 1);
    w.mati_kesi();
    EXPECT_FALSE(w.isStart());
    EXPECT_EQ(w.getEndDelay(), 0);
    EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
    w.writePause();
    EXPECT_TRUE(w.isPause());

    // The size of the written markup goes back to the field's own.
    w.setFontSize(30);
    EXPECT_NE(w.tagStart.find("SIZE=\"30\""), std::string::npos) << w.tagStart;
    w.setDefaultFontSize();
    EXPECT_NE(w.tagStart.find("SIZE=\"24\""), std::string::npos) << w.tagStart;
}
