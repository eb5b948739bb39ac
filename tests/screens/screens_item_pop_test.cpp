// The item list and its confirmation in the real game: the looks set at opening, the texts, the
// way from the HUD to an item's use, the part-time ticket's video offer, and the uses refused
// with the item kept.
#include "ads/VideoAdResult.h"
#include "clips/MiniGameMC.h"
#include "clips/UseAgeZanmai.h"
#include "clips/UseOil.h"
#include "clips/UseVadAde.h"
#include "screens/ItemPop.h"
#include "screens/ItemText.h"
#include "screens/ItemUseKakuninPop.h"
#include "support/ToysFixture.h"

namespace {
class ScreensItemPopTest : public ToysFixture {
  protected:
    // The base goes first, since the steps and the pot need the scene it sets up.
    void SetUp() override {
        ToysFixture::SetUp();
        step(6);
        place({});
    }
    // Items are numbered from 1, so entry 0 is a filler that is never copied. With six entries the
    // array serves an ITEM_MAX of at most 5.
    void setCounts(std::array<int, 6> counts) {
        for (int i = 1; i <= StatusManager::ITEM_MAX; ++i) sm()->itemVec[i] = counts[i];
    }
    // For use while the list is open: the popup is dereferenced without a check.
    rt::Clip* useButton(int i) {
        return scene()->popups().get<ItemPop>()->control("useButton" + std::to_string(i));
    }
    // Reports the video's end as the ad driver would, then gives the game one frame to act on it.
    void finish(const std::string& result) {
        ad()->finishedRewardedAdCallback(result);
        step();
    }
};

// Frame 1 is a usable item, 2 one that is not owned, 3 the ticket's video offer and 4 an owned
// item that the full pot refuses. For item 2 a count of 3 gives frame 1 in a pot of 24 and frame 4
// in a pot of 25, but with none owned the full pot no longer matters and it is frame 2.
TEST_F(ScreensItemPopTest, TheListsLooksComeFromTheCountsAndThePotAtOpening) {
    struct Look {
        int item, count, pot, frame;
    } const looks[] = {{1, 1, 0, 1},  {1, 0, 0, 2},  {4, 99, 25, 1}, {5, 0, 0, 2}, {2, 3, 24, 1},
                       {2, 3, 25, 4}, {2, 0, 25, 2}, {3, 1, 25, 1},  {3, 0, 0, 3}};
    for (const Look& l : looks)
        EXPECT_EQ(ItemPop::useButtonLook(l.item, l.count, l.pot), l.frame)
            << l.item << " with " << l.count << " in a pot of " << l.pot;

    // Chosen so that one opening shows all four looks: items 1 and 5 are owned, item 2 is owned
    // but meets a full pot, item 3 falls back to the video and item 4 is missing.
    setCounts({0, 3, 1, 0, 0, 99});
    fillPot(StatusManager::TENPURA_MAX);
    stagewalk::tap(stagewalk::find(scene()->itemButton, "mc/dummy"));
    step(12);
    ItemPop* list = scene()->popups().get<ItemPop>();
    ASSERT_NE(list, nullptr);
    // Entry 0 is a filler here and in the next array, so that the subscripts are the item numbers.
    // Frame 3 can be pressed although nothing is owned, because it leads to the video.
    const int frames[] = {0, 1, 4, 3, 2, 1};
    const bool usable[] = {false, true, false, true, false, true};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(useButton(i)->currentFrame(), frames[i]);
        EXPECT_EQ(useButton(i)->mouseEnabled(), usable[i]);
        EXPECT_EQ(textOf(list->mc, "itemNum" + std::to_string(i) + "Text"),
                  std::to_string(sm()->itemVec[i]));
    }
    auto* text = dynamic_cast<rt::TextField*>(list->mc->getChildByName("oilText"));
    // The list draws no icon: the description's room for one is closed, so it is one line.
    EXPECT_EQ(text->text(),
              ItemText::name(4) + "\r" + ItemText::withoutIconGap(ItemText::description(4)));
    EXPECT_EQ(text->text().find(ItemText::ICON_GAP), std::string::npos);
    // One line for the name and one for the description; a description that wrapped would make it
    // three.
    EXPECT_EQ(text->numLines(), 2);
    EXPECT_NE(text->htmlText().find("COLOR=\"#FF7130\""), std::string::npos);
    shootStage("popup_item_list");
    // The looks stay as they were: a pot with room again leaves button 2 as it is.
    dropSlot(0);
    step(30);
    EXPECT_EQ(useButton(2)->currentFrame(), 4);
}

// The confirmation can be used even with none left: its button stays live in all five cases. Items
// 3 and 5 change to frame 2 at a count of 0, while item 2 keeps frame 1. Tickets are counted with
// 枚 and the other items with コ.
TEST_F(ScreensItemPopTest, TheConfirmationShowsTheItemAndWhatIsLeft) {
    struct Case {
        int item, count, useFrame;
        const char* left;
        bool icon;
    } const cases[] = {{1, 2, 1, "残り2枚", false},
                       {3, 0, 2, "残り0枚", false},
                       {4, 5, 1, "残り5コ", true},
                       {5, 0, 2, "残り0コ", false},
                       {2, 0, 1, "残り0枚", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        sm()->itemVec[c.item] = c.count;
        ItemUseKakuninPop* pop = openRested<ItemUseKakuninPop>(c.item);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->getUseItemNo(), c.item);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(pop->mc->getChildByName("itemMC"))->currentFrame(),
                  c.item);
        EXPECT_EQ(textOf(pop->mc, "itemNameText"), ItemText::name(c.item));
        // Here the description keeps the room for its icon, unlike in the list, which closes it.
        EXPECT_EQ(textOf(pop->mc, "itemSetsumeiText"), ItemText::description(c.item));
        EXPECT_EQ(textOf(pop->mc, "itemNumText"), c.left);
        EXPECT_EQ(pop->mc->getChildByName("agePointsMC")->visible(), c.icon);
        EXPECT_EQ(pop->control("useButton")->currentFrame(), c.useFrame);
        EXPECT_TRUE(live(pop->control("useButton")));
        if (c.item == 4) {
            // The icon stands in the room its description leaves for it.
            auto* description =
                dynamic_cast<rt::TextField*>(pop->mc->getChildByName("itemSetsumeiText"));
            const int gap = ItemText::iconGapAt(description->text());
            // The place of the gap in the text. It must be above 0, as there has to be text in
            // front of the icon.
            ASSERT_GT(gap, 0);
            const auto first = description->getCharBoundaries(gap);
            const auto second = description->getCharBoundaries(gap + 1);
            // Both boundaries can be missing, so they are checked before they are dereferenced.
            ASSERT_TRUE(first && second);
            rt::DisplayObject* icon = pop->mc->getChildByName("agePointsMC");
            // The icon is centred over two characters: halfway between the left edge of the first
            // and the right edge of the second. With the first at 120 and the second at 136 and 16
            // wide, that is (120 + 136 + 16) / 2 = 136, measured from the text field's own x.
            EXPECT_NEAR(icon->x() - description->x(), (first->x + second->x + second->width) / 2,
                        0.01);
            EXPECT_NEAR(icon->y() - description->y(), first->y + first->height / 2, 0.01);
            EXPECT_GE(first->x, 100) << "after the text before it";
            shootStage("popup_item_use_kakunin");
        }
        tapControl(*pop, "closeButton");
        // The popup must be gone before the next case opens another of the same type. A result
        // above 0 means that the condition was met.
        ASSERT_GT(stepUntil([&] { return !scene()->popups().has<ItemUseKakuninPop>(); }), 0);
    }
}

// Walks the whole way by taps, so it also covers the hand-over of the item number from the list to
// the confirmation, and the closing of both once the item is used.
TEST_F(ScreensItemPopTest, FromTheItemButtonToTheUseOfAnItem) {
    setCounts({0, 2, 0, 0, 0, 0});
    stagewalk::tap(stagewalk::find(scene()->itemButton, "mc/dummy"));
    step(12);
    ItemPop* list = scene()->popups().get<ItemPop>();
    ASSERT_NE(list, nullptr);
    tapControl(*list, "useButton1");
    step(11);
    ItemUseKakuninPop* pop = scene()->popups().get<ItemUseKakuninPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getUseItemNo(), 1);
    EXPECT_GT(scene()->getChildIndex(pop), scene()->getChildIndex(list)) << "above the list";
    tapControl(*pop, "useButton");
    EXPECT_NE(scene()->useVadAde, nullptr);
    EXPECT_EQ(sm()->itemVec[1], 1);
    EXPECT_EQ(sm()->vadAdeTicketTime, StatusManager::VADADE_TICKET_TIME_MAX);
    // A single use marks all three entries.
    for (int n : {25, 26, 27}) EXPECT_EQ(sm()->jissekiTassei[n], 1) << n;
    EXPECT_GE(pop->currentFrame(), Popup::CLOSE_FROM);
    EXPECT_GE(list->currentFrame(), Popup::CLOSE_FROM) << "the list closes too";
    EXPECT_EQ(textOf(scene()->itemButton, "mc/itemNumMC/itemNumText"), "1");
    ASSERT_GT(stepUntil([&] {
                  return !scene()->popups().has<ItemPop>() &&
                         !scene()->popups().has<ItemUseKakuninPop>();
              }),
              0);
}

TEST_F(ScreensItemPopTest, TheTicketButtonOpensTheTicketsConfirmationAlone) {
    // It shows while a ticket is owned.
    sm()->itemVec[3] = 1;
    // The count was written straight into the state, so the HUD has to be told to look at it
    // again.
    scene()->buttonUpdate();
    rt::DisplayObject* ticket = stagewalk::find(scene()->itemButton, "mc/miniGameTicketButton");
    ASSERT_TRUE(ticket->visible());
    stagewalk::tap(stagewalk::find(ticket, "dummy"));
    step(12);
    ASSERT_TRUE(scene()->popups().has<ItemUseKakuninPop>());
    EXPECT_FALSE(scene()->popups().has<ItemPop>());
    EXPECT_EQ(scene()->popups().get<ItemUseKakuninPop>()->getUseItemNo(), 3);
    tapControl(*scene()->popups().get<ItemUseKakuninPop>(), "useButton");
    EXPECT_NE(scene()->miniGameMC, nullptr) << "the mini game starts";
    EXPECT_EQ(sm()->itemVec[3], 0);
    for (int n : {78, 79, 80}) EXPECT_EQ(sm()->jissekiTassei[n], 1) << n;
    // The ticket has been spent, and the same refresh must now hide the button.
    scene()->buttonUpdate();
    EXPECT_FALSE(ticket->visible());
}

TEST_F(ScreensItemPopTest, WithoutATicketTheListWaitsForTheVideosResult) {
    setCounts({0, 0, 0, 0, 0, 0});
    ItemPop* list = openRested<ItemPop>();
    ASSERT_TRUE(live(useButton(3))) << "the video offer";
    // The order matters: a cancelled video leaves the list open for the second round, while a
    // finished one closes it.
    for (const std::string& result : {VideoAdResult::CANCELED, VideoAdResult::FINISHED}) {
        SCOPED_TRACE(result);
        tapControl(*list, "useButton3");
        step(11);
        ItemUseKakuninPop* pop = scene()->popups().get<ItemUseKakuninPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->control("useButton")->currentFrame(), 2);
        tapControl(*pop, "useButton");
        EXPECT_GE(pop->currentFrame(), Popup::CLOSE_FROM) << "only the confirmation closes";
        EXPECT_EQ(list->currentFrame(), Popup::OPEN_STOP);
        // The list and not the confirmation waits for the result, so it has to stay open, with its
        // button locked against a second request.
        EXPECT_TRUE(list->isVideoPending());
        EXPECT_FALSE(useButton(3)->mouseEnabled());
        step(20);
        finish(result);
        if (result == VideoAdResult::CANCELED) {
            EXPECT_TRUE(live(useButton(3))) << "usable again";
            EXPECT_EQ(scene()->miniGameMC, nullptr);
        } else {
            EXPECT_NE(scene()->miniGameMC, nullptr) << "one game for the video";
            EXPECT_GE(list->currentFrame(), Popup::CLOSE_FROM);
            EXPECT_EQ(sm()->itemVec[3], 0) << "no ticket is added or taken";
            EXPECT_EQ(sm()->logRewardMiniGameTicketNum, 1);
        }
        ASSERT_GT(stepUntil([&] { return !scene()->popups().has<ItemUseKakuninPop>(); }), 0);
    }
}

// The rows form one sequence and each starts from what the rows before it left behind: the clips
// still running, the pot and the counts. Moving a row changes what it tests. Item 2 goes from a
// count of 2, refused by the full pot, to 1 when used, and stays at 1 when refused again.
TEST_F(ScreensItemPopTest, AnItemIsUsedOnlyWhenItCanBeAndIsKeptOtherwise) {
    setCounts({0, 2, 2, 0, 2, 0});
    struct Use {
        const char* what;
        std::function<void()> before;
        int item;
        bool used;
    } const uses[] = {
        {"no light left", [] {}, 5, false},
        {"no part-time ticket: the video path, nothing used", [] {}, 3, false},
        {"a VadAde ticket", [] {}, 1, true},
        {"a second one while its clip runs", [] {}, 1, false},
        {"an AgeZanmai ticket into a full pot", [&] { fillPot(StatusManager::TENPURA_MAX); }, 2,
         false},
        {"an AgeZanmai ticket with room", [&] { dropSlot(0); }, 2, true},
        {"a second one while its clip runs", [] {}, 2, false},
        {"the oil", [] {}, 4, true},
    };
    for (const Use& u : uses) {
        SCOPED_TRACE(u.what);
        // Runs before the count is read and the item used, so a row can change the pot first.
        u.before();
        const int count = sm()->itemVec[u.item];
        // The oil is set to exactly one after the count was read, which is why its expected rest
        // below is a fixed 0 and not the count less one.
        if (u.item == 4) sm()->itemVec[4] = 1;
        EXPECT_EQ(scene()->useItem(u.item), u.used);
        EXPECT_EQ(sm()->itemVec[u.item], u.item == 4 ? 0 : count - (u.used ? 1 : 0));
    }
    EXPECT_TRUE(scene()->useVadAde && scene()->useAgeZanmai && scene()->useOil);
    // The oil again, while its bottle is still poured: the time goes back to the full 300 s.
    step(40);
    // Starting from 120 tells a refill from an addition: the time must end at the maximum and not
    // at 120 more than it.
    sm()->oilTime = 120;
    sm()->itemVec[4] = 1;
    // Kept just to compare addresses: the second use has to go on with the same clip and not
    // replace it.
    auto* bottle = scene()->useOil.get();
    EXPECT_TRUE(scene()->useItem(4));
    EXPECT_EQ(sm()->oilTime, StatusManager::OIL_TIME_MAX);
    EXPECT_EQ(scene()->useOil.get(), bottle) << "one bottle at a time";
    EXPECT_EQ(sm()->itemVec[4], 0);
}

}  // namespace
