// The display and data helpers that stay available for later screens: what they compute, and
// what they do to clips, pictures, fields, files and the save store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/input/PointerInput.h"
#include "runtime/loop/Random.h"
#include "runtime/platform/Files.h"
#include "runtime/platform/Paths.h"
#include "support/AppFixture.h"
#include "support/RuntimeFixture.h"
#include "support/TestBoxes.h"
#include "ui/MyFile.h"
#include "ui/MyUtil.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"
#include "ui/Utility.h"

namespace {

// Holds one row of the text table. Both strings are built before the first comparison, so every
// helper in the table has already run by then; "what" names the row when it fails.
struct TextCase {
    const char* what;
    std::string got;
    std::string want;
};

using UiSpareHelpersTest = RuntimeFixture;

TEST_F(UiSpareHelpersTest, NumbersAndTextsComeOutInTheirForms) {
    // Numeric results pass through std::to_string, so an integer reads "5" while a real carries
    // six decimals, as in "2.350000". The old-money letters go up by thousands: 7 is 7.000A,
    // 1234.5678 is in B and 1234567 is 1.234C. Z is thus 1000^25 = 1e75, and 1e78 would be 1000Z,
    // which is why it comes out as the cap 999.999Z. The 32-bit rows first turn the real into a
    // signed integer: 4294967295 becomes -1, whose absolute value is 1.
    const TextCase cases[] = {
        {"comma", Tutility::getCommaString(1234567), "1,234,567"},
        {"digits", std::to_string(Sutility::getKeta(12345)), "5"},
        {"digits of a fraction", std::to_string(Sutility::getKeta(0.5)), "1"},
        {"digits of 0", std::to_string(Utility::getDigit(0)), "1"},
        {"digits of a negative", std::to_string(Sutility::getKeta(-999)), "3"},
        {"rounded half away", std::to_string(Sutility::ketaMarume(2.345, 2)), "2.350000"},
        {"rounded negative", std::to_string(Sutility::ketaMarume(-1.5, 0)), "-2.000000"},
        {"rounded text", std::to_string(Sutility::ketaMarume_str("3.14159", 3)), "3.142000"},
        {"metres", Sutility::kyoriHenkan(999), "999m"},
        {"kilometres", Sutility::kyoriHenkan(1500), "1.5km"},
        {"old money", Sutility::getMoneyStringText(1234567), "1.234C"},
        {"old money rounded", Sutility::getMoneyStringMarume(1234.5678),
         "1.235<font color=\"#E27C4E\">B</font>"},
        {"old money cut", Sutility::getMoneyString(1234.5678),
         "1.234<font color=\"#E27C4E\">B</font>"},
        {"old money small", Sutility::getMoneyStringText(7), "7.000A"},
        {"old money capped", Sutility::getMoneyStringText(1e78), "999.999Z"},
        {"cut to 13", Sutility::trimingText_mozisu("あいうえおかきくけこさしすせ"),
         "あいうえおかきくけこさしす…"},
        {"short stays", Sutility::trimingText_mozisu("てんぷら", 4), "てんぷら"},
        {"lower", Sutility::changeMoziSize("AbC1", 1), "abc1"},
        {"upper", Sutility::changeMoziSize("AbC1", 0), "ABC1"},
        {"abs of a 32-bit number", std::to_string(Sutility::single_abs(-7.9)), "7"},
        {"wrapped to 32 bits", std::to_string(Sutility::single_abs(4294967295.0)), "1"},
        {"man and oku", MyUtil::numberFormatJP(123456789), "1億2345万6789"},
        {"zero groups stay", MyUtil::numberFormatJP(100000000), "1億0000万0000"},
        {"capped", MyUtil::numberFormatJP(1e20), "9999兆9999億9999万9999"},
        {"negative", MyUtil::numberFormatJP(-12345), "-1万2345"},
        {"full-width digits", MyUtil::Han2Zen("Lv12"), "Lv１２"},
        {"trim", MyUtil::trim(" \r\n a b \n"), "a b"},
        {"grouping", MyUtil::numberFormat(1234.5678), "1,234.5,678"},
        {"precise", Utility::numberFormat_precise(1234.5678), "1,234.5678"},
        {"precise whole", Utility::numberFormat_precise(1000000), "1,000,000"},
        {"precise zero", Utility::numberFormat_precise(0.25), "0.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(MyUtil::secToArray(3725), (std::vector<std::string>{"01", "02", "05"}));
    // Hours are not wrapped into days: 111 * 3600 = 399600 leaves 400 seconds, which is 6 minutes
    // 40, so the hour text may grow past two digits.
    EXPECT_EQ(MyUtil::secToArray(400000), (std::vector<std::string>{"111", "06", "40"}));
    EXPECT_EQ(MyUtil::secToArray(0), (std::vector<std::string>{"00", "00", "00"}));
}

TEST_F(UiSpareHelpersTest, ComparersListsGridsAndPoints) {
    // The comparers are checked by sign, since a sort needs no more than less, equal or greater.
    EXPECT_LT(Sutility::VectorSortNumber(1, 2), 0);
    EXPECT_EQ(Sutility::VectorSortNumber(2, 2), 0);
    EXPECT_GT(Sutility::VectorSortString("b", "a"), 0);
    // The trailing number decides between equal heads: 2 before 10.
    EXPECT_LT(Sutility::VectorSortSerialNumberString("item2", "item10"), 0);
    // The plain comparer goes character by character, so '2' against '1' puts "item2" after
    // "item10", the reverse of the serial-number order.
    EXPECT_GT(Sutility::VectorSortString("item2", "item10"), 0);
    // The heads are compared before the numbers: "a" precedes "b" although 9 is greater than 1.
    EXPECT_LT(Sutility::VectorSortSerialNumberString("a9", "b1"), 0);
    // Duplicates are dropped in favour of the first occurrence, and the remaining order is that of
    // the input, not sorted.
    EXPECT_EQ(Sutility::getUniqueArray({"b", "a", "b", "c", "a"}),
              (std::vector<std::string>{"b", "a", "c"}));

    rt::seedRandom(4);
    const std::vector<int> list{0, 1, 2, 3, 4};
    for (int i = 0; i < 50; ++i) {
        const auto pick = Sutility::shuffle_return_int(list);
        // The result may hold no value, so this must be asserted before the dereference below.
        ASSERT_TRUE(pick);
        EXPECT_GE(*pick, 0);
    }
    // A list of one element yields no pick at all, so callers have to handle the empty result.
    EXPECT_FALSE(Sutility::shuffle_return_int(std::vector<int>{7}));
    std::vector<int> drawn = Utility::shuffle(list);
    // The drawn order is random; sorting it back shows that no element was lost or repeated, and
    // that the source list still has its old content.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, list);

    const Utility::Grid grid{{1, 2, 3}, {4, 5, 6}};
    // A quarter turn clockwise: the first column read from the bottom up, 4 then 1, becomes the
    // first row, so 2 rows of 3 turn into 3 rows of 2.
    EXPECT_EQ(Utility::around2dArray(grid), (Utility::Grid{{4, 1}, {5, 2}, {6, 3}}));
    // The turn the other way: the last column read from the top down, 3 then 6, becomes the first
    // row. The next check shows that it undoes the clockwise turn.
    EXPECT_EQ(Utility::around2dArrayReverse(grid), (Utility::Grid{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(Utility::around2dArrayReverse(Utility::around2dArray(grid)), grid);

    const rt::Point mid = Sutility::point_center({0, 0}, {10, 20});
    EXPECT_DOUBLE_EQ(mid.x, 5);
    EXPECT_DOUBLE_EQ(mid.y, 10);
    EXPECT_DOUBLE_EQ(Utility::_absXY({0, 0}, {3, 4}), 5);
    // One second of points at 30 a second, ending at the end; the accelerated path closes in.
    const auto path = Sutility::QuadraticBezPoint({0, 0}, {50, 100}, {100, 0}, 1);
    ASSERT_EQ(path.size(), 30u);
    EXPECT_DOUBLE_EQ(path.back().x, 100);
    // The start point is not part of the path, so index 14 is the 15th of 30 steps and t = 15/30 =
    // 0.5, giving 2 * 0.5 * 0.5 * 100 = 50.
    EXPECT_DOUBLE_EQ(path[14].y, 50);  // halfway: 2 t (1 - t) of the control's 100
    const auto accel = Sutility::QuadraticBezPoint_Accel({0, 0}, {50, 0}, {100, 0});
    // With fewer than three points the loop below would compare nothing and pass without proving
    // anything.
    ASSERT_GE(accel.size(), 3u);
    EXPECT_DOUBLE_EQ(accel.back().x, 100);
    // The last point is left out of the rising check; it only has to be the exact end, as tested
    // above.
    for (std::size_t i = 1; i + 1 < accel.size(); ++i) EXPECT_GT(accel[i].x, accel[i - 1].x);
}

TEST_F(UiSpareHelpersTest, PicturesAreScaledThresholdedAndSliced) {
    // Pixels are written as alpha, red, green, blue. The picture starts fully transparent, and its
    // right half is then filled with opaque green.
    rt::BitmapData src(4, 2, true, 0x00000000);
    src.setPixel32(0, 0, 0xFF0000FF);  // blue
    src.setPixel32(1, 0, 0xFFFF0000);  // red: no blue
    src.fillRect({2, 0, 2, 2}, 0xFF00FF00);
    const auto sharp = MyUtil::createReSizeBitmapData(src, 2);
    ASSERT_EQ(sharp->width(), 8);
    ASSERT_EQ(sharp->height(), 4);
    EXPECT_EQ(sharp->getPixel32(1, 1), 0xFF0000FFu);  // each pixel doubled, not blended
    // Source column 1 lands on columns 2 and 3 at double size, so red begins exactly at x = 2.
    EXPECT_EQ(sharp->getPixel32(2, 0), 0xFFFF0000u);
    const auto soft = Tutility::bitmapDataResize(src, 0.5);
    EXPECT_EQ(soft->width(), 2);
    EXPECT_EQ(soft->height(), 1);
    const auto mask = Sutility::threshold_filter(src);
    EXPECT_FALSE(mask->transparent());
    EXPECT_EQ(mask->getPixel32(0, 0), 0xFF000000u);  // blue: black
    EXPECT_EQ(mask->getPixel32(1, 0), 0xFFFFFFFFu);  // no blue: white
    EXPECT_EQ(mask->getPixel32(0, 1), 0xFFFFFFFFu);  // transparent has no blue either

    // The two arguments count columns and rows rather than pixels: 4 by 2 pixels give four tiles
    // of 2 by 1. They come row by row, so tile 1 sits at x = 2 and tile 2 at y = 1.
    const auto tiles = Utility::bitmapSlicer(src, 2, 2);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_DOUBLE_EQ(tiles[1]->x(), 2);
    EXPECT_DOUBLE_EQ(tiles[2]->y(), 1);
    EXPECT_EQ(tiles[1]->bitmapData->width(), 2);
    EXPECT_EQ(tiles[1]->bitmapData->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(tiles[0]->bitmapData->getPixel32(0, 0), 0xFF0000FFu);

    auto art = box("art", 0, 0, 4, 4, 0xFF0000);
    // The captured area starts 2 to the left of the art, so the art fills columns 2 to 5. Column 0
    // shows the opaque black ground, and column 3 is the art's own x = 1.
    const auto onBlack = MyUtil::movieClipToBitmapData(art.get(), -2, 0, 8, 4, 1);
    EXPECT_EQ(onBlack->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(onBlack->getPixel32(3, 1), 0xFFFF0000u);
}

TEST_F(UiSpareHelpersTest, ClipsStepPlayStopAndGiveUpTheirInput) {
    // Frame 1 stops the clip, so a fresh instance rests there until a helper moves it.
    load(R"({"symbols": {"Three": {"frames": 3, "actions": {"1": ["stop"]}}}})");
    auto clip = std::static_pointer_cast<rt::Clip>(rt::Library::get().create("Three"));
    Tutility::mcNextFrame(clip.get());
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    // Two more steps from frame 2: the first reaches frame 3, the second wraps round.
    Tutility::mcNextFrame(clip.get());
    Tutility::mcNextFrame(clip.get());
    EXPECT_EQ(clip->currentFrame(), 1);  // past the last: frame 1

    auto top = rt::make<rt::Clip>();
    // A plain sprite between the two clips makes the helpers go down through a container that is
    // not itself a clip.
    auto plain = rt::make<rt::Sprite>();
    auto inner = std::static_pointer_cast<rt::Clip>(rt::Library::get().create("Three"));
    top->addChild(plain);
    plain->addChild(inner);
    Sutility::childStart(top.get());
    // The nested clip has to leave frame 1, whose action stops it, to be found playing.
    EXPECT_EQ(inner->currentFrame(), 2);
    EXPECT_TRUE(inner->isPlaying());
    Sutility::childStop(top.get());
    EXPECT_FALSE(inner->isPlaying());
    // The outer clip is stopped by hand so that the next call must start the given clip as well as
    // those below it.
    top->stop();
    Tutility::_playAllMovieClips(top.get());
    EXPECT_TRUE(top->isPlaying());
    EXPECT_TRUE(inner->isPlaying());
    Tutility::checkPlaying(top.get());
    Sutility::getNokoriObj(top.get());

    // A popup keeps its "keep" panel, which only loses its children's input.
    auto popup = box("popup", 0, 0, 300, 300);
    auto keep = box("keep", 0, 0, 100, 100);
    keep->addChild(box("inside", 0, 0, 50, 50));
    auto other = box("other", 200, 0, 100, 100);
    auto label = rt::make<rt::TextField>();
    popup->addChild(keep);
    popup->addChild(other);
    popup->addChild(label);
    // The popup has to be on the stage, because the hit test below searches from there.
    rt::Runtime::get().stage().addChild(popup);
    Tutility::mcExceptAllMouseEnaChildFalse(popup.get(), {keep.get()});
    EXPECT_TRUE(keep->mouseEnabled());
    EXPECT_FALSE(keep->mouseChildren());
    EXPECT_FALSE(other->mouseEnabled());
    EXPECT_FALSE(other->mouseChildren());
    EXPECT_FALSE(label->mouseEnabled());
    // The point (20, 20) lies over "inside", but with child input off the hit goes to its parent
    // "keep".
    auto hit = rt::PointerInput::hitTest(rt::Runtime::get().stage(), 20, 20);
    EXPECT_EQ(hit ? hit->name() : "", "keep");
}

TEST_F(UiSpareHelpersTest, ChildrenSortByYAndASectorIsDrawn) {
    auto layer = rt::make<rt::Sprite>();
    auto a = box("a", 0, 300, 10, 10), b = box("b", 0, 100, 10, 10), c = box("c", 0, 200, 10, 10);
    auto fixed = box("fixed", 0, 0, 10, 10);
    // The order of adding sets the places: a at 0, fixed at 1, b at 2 and c at 3. Sorted by y, the
    // boxes b, c and a then share out 0, 2 and 3 while "fixed" keeps its place.
    for (auto& o : {a, fixed, b, c}) layer->addChild(o);
    Utility::sortY({a.get(), b.get(), c.get()}, layer.get());
    // The three keep the places 0, 2 and 3; the lowest on screen is drawn last.
    EXPECT_EQ(layer->getChildIndex(b.get()), 0);
    EXPECT_EQ(layer->getChildIndex(fixed.get()), 1);
    EXPECT_EQ(layer->getChildIndex(c.get()), 2);
    EXPECT_EQ(layer->getChildIndex(a.get()), 3);

    auto pie = rt::make<rt::Sprite>();
    Tutility::ougiCircle(pie.get(), 50, 50, 40, 0, 90, 0, 0, 0xFF0000, 1);
    // Stage y grows downwards, so the sector from 0 to 90 degrees lies to the lower right of the
    // centre and spans 50 to 90 on both axes.
    const rt::Rect r = pie->graphics.bounds();
    EXPECT_NEAR(r.x, 50, 0.01);
    EXPECT_NEAR(r.y, 50, 0.01);
    EXPECT_NEAR(r.width, 40, 0.01);
    EXPECT_NEAR(r.height, 40, 0.01);
}

TEST_F(UiSpareHelpersTest, FieldsSplitAndShortenTheirText) {
    auto field = rt::make<rt::TextField>();
    field->setText("  a,b,,c \n");
    EXPECT_EQ(MyUtil::textFieldToArray(field.get(), ","), (std::vector<std::string>{"", "a", "b"}));
    // With 0 the pieces keep the order of the text: the outer spaces and line break are trimmed,
    // and the empty piece between the two commas stays.
    EXPECT_EQ(MyUtil::textFieldToArray(field.get(), ",", 0),
              (std::vector<std::string>{"a", "b", "", "c"}));
    field->setWidth(80);
    field->setText("あいうえおかきくけこさしすせそ");
    Sutility::trimmingText(field.get(), 12);
    EXPECT_FALSE(field->multiline());
    EXPECT_LE(field->textWidth(), 80);
    const std::string shown = field->text();
    // The size is unsigned, so subtracting 3 from a shorter text would wrap to a huge offset and
    // substr would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

// These tests need a running root with its save store, which the plain runtime fixture above does
// not give them.
class UiSpareHelpersStoreTest : public AppFixture {};

TEST_F(UiSpareHelpersStoreTest, FilesKeepTheirObjectsAndTheAlbumItsNumbers) {
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    MyFile file("objects.bin");
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.read());
    // The length is passed explicitly, since a string built from the bare literal would end at the
    // zero byte.
    ASSERT_TRUE(file.write_new(std::string("a\0b", 3)));
    ASSERT_TRUE(file.write_append("second"));
    EXPECT_EQ(file.read(), std::string("a\0b", 3));  // the first object, whole
    // A new write replaces the whole file, both earlier objects included.
    ASSERT_TRUE(file.write_new("only"));
    EXPECT_EQ(file.read(), "only");
    file._delete();
    EXPECT_FALSE(file.exists());
    // A name that would leave the storage folder binds nothing.
    for (const char* bad : {"../escape", "a/b", "", ".."}) {
        MyFile outside(bad);
        EXPECT_FALSE(outside.write_new("x")) << bad;
        EXPECT_FALSE(outside.exists()) << bad;
    }
    // Looks outside the storage folder too, because a false return alone would not prove that
    // nothing was written there.
    EXPECT_FALSE(rt::Files::exists(folder + "/escape"));

    rt::BitmapData picture(3, 2, true, 0xFF336699);
    ASSERT_TRUE(Tutility::bitmapDataSave(root.get(), picture, 2));
    const std::string png = rt::Paths::storageDir() + "/pelmora_2.png";
    EXPECT_TRUE(rt::Files::exists(png));
    // A PNG file begins with one non-text byte followed by the letters "PNG", hence the offset of
    // 1.
    EXPECT_EQ(MyFile("pelmora_2.png").read()->substr(1, 3), "PNG");
    // Picture number 2 is stored at index 2 of the list, with the lower places filled with 0.
    EXPECT_EQ(saved("stageBitmapDataNo"), "0\n0\n2\n");
    EXPECT_FALSE(Tutility::bitmapDataSave(root.get(), picture, -1));
    root->so->data["album_maisu"] = Value::IntVec{5, 6, 7};
    // Deleting removes the picture file and also the entry at the same index of the album list,
    // here the 7.
    Tutility::bitmapDataDelete(root.get(), 2);
    EXPECT_FALSE(rt::Files::exists(png));
    EXPECT_EQ(saved("album_maisu"), "5\n6\n");

    auto art = box("art", 0, 0, 20, 20, 0x00FF00);
    EXPECT_TRUE(Sutility::toru_camera(art.get(), 10, 10, 10, 10, "camera.png"));
    EXPECT_TRUE(rt::Files::exists(rt::Paths::storageDir() + "/camera.png"));
}

TEST_F(UiSpareHelpersStoreTest, TheLoginCounterCountsEachNewDayOnce) {
    boot();
    ASSERT_TRUE(Sutility::getLoginBounus(root.get()));
    const Value first = root->so->data.get("last_login");
    ASSERT_EQ(first.length(), 4u);
    // The first element of the saved list is the count of login days.
    EXPECT_EQ(first.as<Value::IntVec>()[0], 1);
    EXPECT_FALSE(Sutility::getLoginBounus(root.get()));  // the same day
    // The shift is in milliseconds: 86400 seconds times 1000 is one day.
    rt::Clock::shiftWall(86400 * 1000.0);
    EXPECT_TRUE(Sutility::getLoginBounus(root.get()));
    EXPECT_EQ(root->so->data.get("last_login").as<Value::IntVec>()[0], 2);
    // Three days back from the second login day is two days before the first, so the date differs
    // from the saved one yet must not count.
    rt::Clock::shiftWall(-3 * 86400 * 1000.0);  // a clock set back counts nothing
    EXPECT_FALSE(Sutility::getLoginBounus(root.get()));
    const auto day = Sutility::getDayData();
    EXPECT_GE(day.month, 1);
    EXPECT_LE(day.month, 12);
    const auto heisei = Sutility::getDayData(1);
    // The era year follows from the last three digits of the year: 2019 gives 19 + 12 = 31.
    EXPECT_EQ(heisei.year, day.year % 1000 + 12);
    const auto texts = Sutility::getDayDataTXT(1);
    ASSERT_EQ(texts.size(), 8u);
    // A reverse search limited to position 0 is a prefix test; the rest of the text depends on the
    // current date.
    EXPECT_EQ(texts[0].rfind("平成", 0), 0u);
    EXPECT_EQ(texts[3], day.weekday + "曜日");
}

}  // namespace
