/*
 * Checks a text field's HTML reading and writing, its line breaking, its measurements and the
 * UTF-8 encoder beneath. Text goes in through setText, appendText or setHtmlText and is read back
 * as plain text with carriage returns, or as HTML with one paragraph per line. Layout tests use
 * full-width characters, whose advance equals the font size, so that widths can be worked out by
 * hand. The expected HTML wrapper repeats the defaults of the helper that builds the fields, so
 * the two have to change together.
 */
#include <gtest/gtest.h>

#include "runtime/display/TextField.h"
#include "runtime/display/Utf8.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// The format is set before any text, so text written later takes it over as its default.
std::shared_ptr<TextField> field(double size = 24, std::uint32_t color = 0x333333,
                                 const std::string& face = "_ゴシック") {
    auto t = make<TextField>();
    TextFormat f;
    f.font = face;
    f.size = size;
    f.color = color;
    t->setDefaultTextFormat(f);
    return t;
}

// Exactly what a field with the helper's defaults writes before a line's text: 24 for the size and
// #333333 for the colour. Attribute order and upper case matter, because the tests compare whole
// strings.
const std::string WRAP_OPEN =
    "<P ALIGN=\"LEFT\"><FONT FACE=\"_ゴシック\" SIZE=\"24\" COLOR=\"#333333\" LETTERSPACING=\"0\" "
    "KERNING=\"0\">";
const std::string WRAP_CLOSE = "</FONT></P>";

}  // namespace

using RuntimeTextFieldTest = RuntimeFixture;

TEST_F(RuntimeTextFieldTest, HtmlReadBackIsTheFieldsWrapperWithUpperCaseSize) {
    auto t = field();
    t->setHtmlText("あ");
    EXPECT_EQ(t->htmlText(), WRAP_OPEN + "あ" + WRAP_CLOSE);

    // The typewriter's round trip: split the wrapper at the character, write lines back
    // joined with <br>, and read the first SIZE attribute.
    std::string html = t->htmlText();
    size_t at = html.find("あ");
    // The character takes three bytes in UTF-8, so the tail starts after its byte length, not one
    // position further.
    std::string tagStart = html.substr(0, at), tagEnd = html.substr(at + std::string("あ").size());
    size_t size = tagStart.find("SIZE=\"");
    ASSERT_NE(size, std::string::npos);
    // Six is the length of SIZE=" with its quote, and stoi stops at the closing quote.
    EXPECT_EQ(std::stoi(tagStart.substr(size + 6)), 24);
    t->setHtmlText(tagStart + "いう<br>えお" + tagEnd);
    EXPECT_EQ(t->text(), "いう\rえお");
    EXPECT_EQ(t->numLines(), 2);
    // The break inside one paragraph comes back as two complete paragraphs, not as a <br>.
    EXPECT_EQ(t->htmlText(), WRAP_OPEN + "いう" + WRAP_CLOSE + WRAP_OPEN + "えお" + WRAP_CLOSE);

    // An empty field still has its one paragraph.
    t->setText("");
    EXPECT_EQ(t->htmlText(), WRAP_OPEN + WRAP_CLOSE);
}

TEST_F(RuntimeTextFieldTest, HtmlSubsetParsesIntoTextWithCarriageReturnBreaks) {
    // Each kind of break turns into a single \r: a CR LF pair counts once, and the end of the last
    // paragraph adds none, while a paragraph opened after loose text starts a new line. Unknown
    // entities, a bare ampersand and a lone < stay as typed. Numeric references differ by value:
    // surrogates such as 57343 (0xDFFF) become U+FFFD, whereas 0 and values above 0x10FFFF keep
    // their source text.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"a<br>b", "a\rb"},
        {"a<BR/>b", "a\rb"},
        {"<p>a</p><p>b</p>", "a\rb"},
        {"<p align='center'>a</p>", "a"},
        {"a<p>b</p>", "a\rb"},
        {"a\nb", "a\rb"},
        {"a\rb", "a\rb"},
        {"a\r\nb", "a\rb"},
        {"a<br><br>b", "a\r\rb"},
        {"&lt;&amp;&gt;&quot;&#12354;&#x3044;", "<&>\"あい"},
        {"&bogus; & x", "&bogus; & x"},
        // A surrogate half names no character: the replacement character stands for it.
        {"a&#xD800;b&#57343;c", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c"},
        {"&#0;&#x110000;", "&#0;&#x110000;"},
        {"a < b", "a < b"},
        {"<span class='x'>in</span>side", "inside"},
        {"<font color='#ff0000'>赤<font size='30'>大</font></font>普", "赤大普"},
        {"<!-- note -->x", "x"},
    };
    for (auto& c : cases) {
        auto t = field();
        t->setHtmlText(c.html);
        EXPECT_EQ(t->text(), c.text) << c.html;
    }
}

TEST(RuntimeUtf8Test, EveryCodePointGivesValidUtf8) {
    // Covers one to four bytes and the edges of the valid range. 0x3042 splits into the bit groups
    // 0011, 000001 and 000010, which give E3 81 82.
    const struct {
        std::uint32_t cp;
        const char* bytes;
    } cases[] = {
        {0x41, "A"},
        {0xE9, "\xC3\xA9"},
        {0x3042, "\xE3\x81\x82"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // What no text may hold comes out as U+FFFD.
        {0, "\xEF\xBF\xBD"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out;
        // The function appends, so each case starts from a new empty string.
        appendUtf8(out, c.cp);
        EXPECT_EQ(out, c.bytes) << std::hex << c.cp;
    }
}

TEST_F(RuntimeTextFieldTest, HtmlKeepsNestedFormatsPerRun) {
    auto t = field();
    // The inner font names a size and a face but no colour, so its run inherits red from the outer
    // one. After both have closed, the bold run is back at the field's own colour.
    t->setHtmlText(
        "<font color='#FF0000'>赤<font size='30' face='游ゴシック'>大</font></font><b>太</b>"
        "<p align=\"right\"><i><u>下</u></i></p>");
    std::string html = t->htmlText();
    EXPECT_NE(html.find("SIZE=\"24\" COLOR=\"#FF0000\" LETTERSPACING=\"0\" KERNING=\"0\">赤"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("FACE=\"游ゴシック\" SIZE=\"30\" COLOR=\"#FF0000\""), std::string::npos);
    EXPECT_NE(html.find("COLOR=\"#333333\" LETTERSPACING=\"0\" KERNING=\"0\"><B>太</B></FONT>"),
              std::string::npos);
    EXPECT_NE(html.find("<P ALIGN=\"RIGHT\"><FONT"), std::string::npos);
    EXPECT_NE(html.find("<I><U>下</U></I>"), std::string::npos);
    EXPECT_EQ(t->text(), "赤大太\r下");
}

TEST_F(RuntimeTextFieldTest, PlainTextBreaksAllReadBackAsCarriageReturns) {
    auto t = field();
    t->setText("一\n二\r三\r\n四");
    // The CR LF before the last character counts as one break, so three breaks make four lines.
    EXPECT_EQ(t->text(), "一\r二\r三\r四");
    EXPECT_EQ(t->numLines(), 4);
    t->appendText("\n五");
    EXPECT_EQ(t->text(), "一\r二\r三\r四\r五");
    EXPECT_EQ(t->htmlText().find("\n"), std::string::npos);
}

TEST_F(RuntimeTextFieldTest, WrappedJapaneseBreaksAtTheFieldWidthLessTheGutter) {
    auto t = field(20);
    // The field keeps 2 px free on each side, hence 104 - 4 = 100, which fits five characters of
    // 20 px.
    t->setWidth(104);                    // 100 px for text
    t->setText("あいうえおかきくけこ");  // ten full-width characters, 200 px
    EXPECT_EQ(t->numLines(), 1);
    EXPECT_NEAR(t->textWidth(), 200, 1);
    double oneLine = t->textHeight();
    EXPECT_GT(oneLine, 20);
    EXPECT_LT(oneLine, 40);

    t->setWordWrap(true);
    // Switching the wrap on lays out the existing text again without setting it anew. The text
    // width is now that of the widest line.
    EXPECT_EQ(t->numLines(), 2);
    EXPECT_LE(t->textWidth(), 100);
    EXPECT_NEAR(t->textWidth(), 100, 1);
    EXPECT_NEAR(t->textHeight(), 2 * oneLine, 1);

    t->setWidth(64);  // 60 px: three characters a line
    // Ten characters at three a line make 3 + 3 + 3 + 1.
    EXPECT_EQ(t->numLines(), 4);
}

TEST_F(RuntimeTextFieldTest, ACharactersBoundariesAreWhereItIsDrawnOnItsLine) {
    struct Case {
        const char* what;
        std::string align;
        bool wrap;
        int index;
        double x, y;  // the box's left and top in the field, 20 px to a character
    };
    // Ten characters, 200 px; a 104 px box leaves 100 px for text, five to a wrapped line.
    const Case cases[] = {
        {"the first, left", "left", false, 0, 2, 2},
        {"the third, left", "left", false, 2, 42, 2},
        {"centred, unwrapped: the line sticks out on both sides", "center", false, 0, -48, 2},
        {"wrapped: the sixth starts the second line", "left", true, 5, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = field(20);
        TextFormat f;
        // This format sets nothing but the alignment. The 20 px size given by the helper must
        // survive it, as the box widths below confirm.
        f.align = c.align;
        t->setDefaultTextFormat(f);
        t->setWidth(104);
        t->setWordWrap(c.wrap);
        t->setText("あいうえおかきくけこ");
        const auto box = t->getCharBoundaries(c.index);
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->x, c.x, 1);
        EXPECT_NEAR(box->width, 20, 1);
        if (c.y >= 0)
            EXPECT_NEAR(box->y, c.y, 1);
        else
            EXPECT_NEAR(box->y, 2 + t->textHeight() / 2, 1) << "one line down";
    }
    auto t = field(20);
    t->setText("あい");
    // Two characters have the indices 0 and 1; index 2 is already outside and yields no box.
    EXPECT_FALSE(t->getCharBoundaries(2)) << "past the end";
    EXPECT_FALSE(t->getCharBoundaries(-1));
}

TEST_F(RuntimeTextFieldTest, EveryFaceHasTheSameMetrics) {
    double w = -1;
    for (const char* face : {"_ゴシック", "游ゴシック", "游ゴシック体", "Times", "whatever"}) {
        auto t = field(24, 0, face);
        t->setText("てんぷら123");
        // The first face sets the reference, with -1 standing for "not measured yet". The others
        // must match it exactly, known names or not.
        if (w < 0) w = t->textWidth();
        EXPECT_DOUBLE_EQ(t->textWidth(), w) << face;
    }
}

TEST_F(RuntimeTextFieldTest, AutoSizeFitsTheBoxKeepingItsAnchorEdge) {
    struct Case {
        AutoSize mode;
        // The fitted box is 10 * 10 + 4 = 104 wide, 4 more than before. Left keeps the left edge
        // at 0, right keeps the right edge at 100 and moves the left to -4, and centre shares the
        // growth, giving -2.
        double left;  // of the 100-wide box at 0 after fitting 10 full-width 10-px characters
    } cases[] = {{AutoSize::Left, 0}, {AutoSize::Center, (100 - 104) / 2.0}, {AutoSize::Right, -4}};
    for (auto& c : cases) {
        auto t = field(10);
        t->setWidth(100);
        t->setHeight(100);
        t->setAutoSize(c.mode);
        // Set after the auto-size mode, so it is the change of text that makes the box fit again.
        t->setText("あいうえおかきくけこ");
        Rect box = t->contentBounds();
        EXPECT_NEAR(box.width, t->textWidth() + 4, 1e-9);
        EXPECT_NEAR(box.width, 104, 1);
        EXPECT_NEAR(box.x, c.left, 1);
        EXPECT_NEAR(box.height, t->textHeight() + 4, 1e-9);
        EXPECT_DOUBLE_EQ(t->width(), box.width);
    }
    // Wrapped text keeps the width and grows downwards.
    auto t = field(10);
    t->setWidth(54);
    t->setWordWrap(true);
    t->setAutoSize(AutoSize::Left);
    t->setText("あいうえおかきくけこ");
    EXPECT_DOUBLE_EQ(t->width(), 54);
    // 54 - 4 leaves 50 px, five characters of 10 px to a line.
    EXPECT_EQ(t->numLines(), 2);
    EXPECT_NEAR(t->height(), t->textHeight() + 4, 1e-9);
}
