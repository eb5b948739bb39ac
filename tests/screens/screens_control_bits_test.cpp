// Each popup's bit constants against its list of controls: a control's bit is its place in the
// list the popup names in its constructor, so a list reordered, or a control added in its middle,
// would silently change what every serve of that popup does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/AsobikataPop.h"
#include "screens/DougaMissPop.h"
#include "screens/EpPop.h"
#include "screens/GachaDougaPop.h"
#include "screens/GachaPop.h"
#include "screens/GohoubiUsePop.h"
#include "screens/HouchiBonusPop.h"
#include "screens/HouchiBonusRewardKanryouPop.h"
#include "screens/ItemPop.h"
#include "screens/ItemUseKakuninPop.h"
#include "screens/JissekiSyousaiPop.h"
#include "screens/KisekaeBuyPop.h"
#include "screens/KisekaeDougaPop.h"
#include "screens/KisekaeKaihouJoukenPop.h"
#include "screens/KisekaePop.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "screens/LinePop.h"
#include "screens/MenuPop.h"
#include "screens/MiniGameHousyuuPop.h"
#include "screens/MiniGameNoticePop.h"
#include "screens/MissionChangeKakuninPop.h"
#include "screens/MissionPop.h"
#include "screens/NextTenpuraBuyKakuninPop.h"
#include "screens/NextTenpuraBuyKanryouPop.h"
#include "screens/ReviewPop1.h"
#include "screens/ReviewPop2.h"
#include "screens/ReviewPop3.h"
#include "screens/SharePop.h"
#include "screens/TaniPop.h"
#include "screens/ZadizozirPresentPop.h"
#include "screens/ZukanPop.h"
#include "screens/ZukanSyousaiPop.h"
#include "support/ArtFixture.h"

namespace {
// One expected pairing of a popup's public constant with the name its constructor gives the same
// control. The test walks these rows and not the popup's own list, so a control appended to a
// popup is checked once it has a row here too.
struct Control {
    // The popup's constant as a plain int, so that constants of many different classes fit in one
    // table. The popups use them as flags: the idle bonus test ORs one into onButtonFlg to stand
    // for a press.
    int bit;
    // Has to be spelt as the popup's list spells it, since both lookups go by this string. A dot
    // leads to a clip inside another, as in "cameraButton.mc" or "kisekaeList.kisekaeTabButton1".
    // An empty name stands for a place with a bit but no single control behind it.
    std::string name;
};
// Everything needed to check one popup. A case builds its own popup and reads nothing from the
// other cases, so their order in the table is free.
struct Case {
    // Goes into the failure trace and is not used to find the class. A row copied for a new popup
    // needs this label, the maker's type and the constants changed together, or a failure would be
    // reported under the wrong popup.
    std::string popup;
    // A way to build the popup and not the popup itself: it is built inside the loop, under its
    // own trace, and the loop lets go of it before the next case is built.
    std::function<std::shared_ptr<Popup>()> make;
    // Written in the order of the popup's list for easy comparison by eye. The result does not
    // depend on that order, because a row is looked up by name and carries its own expected bit.
    std::vector<Control> controls;
};

// Hides the popup's class behind one common signature, so that different classes can sit in the
// same array. T must derive from Popup and must be something rt::make can build without arguments.
template <class T>
std::function<std::shared_ptr<Popup>()> maker() {
    // Nothing is captured, as T is fixed when the template is instantiated. The pointer to T is
    // turned into a pointer to Popup by std::function when the maker is called, which is where a
    // class not derived from Popup would fail to compile.
    return [] { return rt::make<T>(); };
}

// Adds nothing of its own to the fixture; it gives the suite its name. The art is needed because
// the test also looks for the controls themselves and not just for their bits.
class ScreensControlBitsTest : public ArtFixture {};
}  // namespace

// A row is checked twice: the name must give the constant's bit, and the name must lead to a real
// control. If nextButton and prevButton changed places in AsobikataPop's list, each would get the
// other's bit and those two rows would fail, while closeButton would still pass.
TEST_F(ScreensControlBitsTest, EveryPopupsBitsAreThePlacesOfItsControlsInItsList) {
    // ZukanPop's fourth place is kept free for its cells, which it serves on that bit itself.
    const Case cases[] = {
        {"AsobikataPop",
         maker<AsobikataPop>(),
         {{AsobikataPop::BTN_CLOSE, "closeButton"},
          {AsobikataPop::BTN_NEXT, "nextButton"},
          {AsobikataPop::BTN_PREV, "prevButton"}}},
        {"DougaMissPop", maker<DougaMissPop>(), {{DougaMissPop::BTN_CLOSE, "closeButton"}}},
        {"EpPop",
         maker<EpPop>(),
         {{EpPop::BTN_OPENING, "openingButton"},
          {EpPop::BTN_EP1, "ep1Button"},
          {EpPop::BTN_EP2, "ep2Button"},
          {EpPop::BTN_EP3, "ep3Button"},
          {EpPop::BTN_EP4, "ep4Button"},
          {EpPop::BTN_EP5, "ep5Button"},
          {EpPop::BTN_ENDING, "endingButton"},
          {EpPop::BTN_RESHIPI_COMPLETE, "reshipiCompleteButton"},
          {EpPop::BTN_CLOSE, "closeButton"}}},
        {"GachaDougaPop",
         maker<GachaDougaPop>(),
         {{GachaDougaPop::BTN_MAWASU, "mawasuButton"},
          {GachaDougaPop::BTN_DOUGA, "dougaButton"},
          {GachaDougaPop::BTN_CLOSE, "closeButton"}}},
        {"GachaPop",
         maker<GachaPop>(),
         {{GachaPop::BTN_MAWASU, "mawasuButton"}, {GachaPop::BTN_CLOSE, "closeButton"}}},
        {"GohoubiUsePop", maker<GohoubiUsePop>(), {{GohoubiUsePop::BTN_USE, "useButton"}}},
        {"HouchiBonusPop",
         maker<HouchiBonusPop>(),
         {{HouchiBonusPop::BTN_OK, "okButton"}, {HouchiBonusPop::BTN_REWARD, "rewardButton"}}},
        {"HouchiBonusRewardKanryouPop",
         maker<HouchiBonusRewardKanryouPop>(),
         {{HouchiBonusRewardKanryouPop::BTN_OK, "okButton"}}},
        {"ItemPop",
         maker<ItemPop>(),
         {{ItemPop::BTN_USE1, "useButton1"},
          {ItemPop::BTN_USE5, "useButton5"},
          {ItemPop::BTN_CLOSE, "closeButton"}}},
        {"ItemUseKakuninPop",
         maker<ItemUseKakuninPop>(),
         {{ItemUseKakuninPop::BTN_USE, "useButton"},
          {ItemUseKakuninPop::BTN_CLOSE, "closeButton"}}},
        {"JissekiSyousaiPop",
         maker<JissekiSyousaiPop>(),
         {{JissekiSyousaiPop::BTN_CLOSE, "closeButton"},
          {JissekiSyousaiPop::BTN_NEXT, "nextButton"},
          {JissekiSyousaiPop::BTN_PREV, "prevButton"},
          {JissekiSyousaiPop::BTN_CAMERA, "cameraButton"},
          {JissekiSyousaiPop::BTN_DOUGA, "dougaButton"}}},
        {"KisekaeBuyPop",
         maker<KisekaeBuyPop>(),
         {{KisekaeBuyPop::BTN_CLOSE, "closeButton"}, {KisekaeBuyPop::BTN_BUY, "buyButton"}}},
        {"KisekaeDougaPop",
         maker<KisekaeDougaPop>(),
         {{KisekaeDougaPop::BTN_CLOSE, "closeButton"},
          {KisekaeDougaPop::BTN_DOUGA, "dougaButton"}}},
        {"KisekaeKaihouJoukenPop",
         maker<KisekaeKaihouJoukenPop>(),
         {{KisekaeKaihouJoukenPop::BTN_CLOSE, "closeButton"}}},
        {"KisekaePop",
         maker<KisekaePop>(),
         {{KisekaePop::BTN_CLOSE, "closeButton"},
          {KisekaePop::BTN_NEXT, "nextButton"},
          {KisekaePop::BTN_PREV, "prevButton"},
          {KisekaePop::BTN_TAB1, "kisekaeList.kisekaeTabButton1"},
          {KisekaePop::BTN_TAB2, "kisekaeList.kisekaeTabButton2"},
          {KisekaePop::BTN_TAB3, "kisekaeList.kisekaeTabButton3"}}},
        {"KonaKaifukuDougaKakuninPop",
         maker<KonaKaifukuDougaKakuninPop>(),
         {{KonaKaifukuDougaKakuninPop::BTN_DOUGA, "dougaButton"},
          {KonaKaifukuDougaKakuninPop::BTN_CLOSE, "closeButton"}}},
        {"KonaKaifukuPop",
         maker<KonaKaifukuPop>(),
         {{KonaKaifukuPop::BTN_BOWL, "bowl"},
          {KonaKaifukuPop::BTN_DOUGA, "dougaButton"},
          {KonaKaifukuPop::BTN_CLOSE, "closeButton"}}},
        {"LinePop",
         maker<LinePop>(),
         {{LinePop::BTN_LINE, "lineButton"}, {LinePop::BTN_CLOSE, "closeButton"}}},
        {"MenuPop",
         maker<MenuPop>(),
         {{MenuPop::BTN_CLOSE, "closeButton"},
          {MenuPop::BTN_SOUND_NEXT, "soundNextButton"},
          {MenuPop::BTN_SOUND_PREV, "soundPrevButton"},
          {MenuPop::BTN_SOUND_BGM, "soundOnOffButtonBGM"},
          {MenuPop::BTN_SOUND_SE, "soundOnOffButtonSE"},
          {MenuPop::BTN_ASOBIKATA, "asobikataButton"},
          {MenuPop::BTN_TANI, "taniButton"},
          {MenuPop::BTN_REVIEW, "reviewButton"},
          {MenuPop::BTN_SHARE, "shareButton"},
          {MenuPop::BTN_LINE, "lineButton"},
          {MenuPop::BTN_EP, "epButton"}}},
        {"MiniGameHousyuuPop",
         maker<MiniGameHousyuuPop>(),
         {{MiniGameHousyuuPop::BTN_CLOSE, "closeButton"}}},
        {"MiniGameAsobikataPop",
         maker<MiniGameAsobikataPop>(),
         {{MiniGameAsobikataPop::BTN_CLOSE, "closeButton"}}},
        {"MiniGameStartPop",
         maker<MiniGameStartPop>(),
         {{MiniGameStartPop::BTN_CLOSE, "closeButton"}}},
        {"MissionChangeKakuninPop",
         maker<MissionChangeKakuninPop>(),
         {{MissionChangeKakuninPop::BTN_YES, "yesButton"},
          {MissionChangeKakuninPop::BTN_NO, "noButton"}}},
        {"MissionPop",
         maker<MissionPop>(),
         {{MissionPop::BTN_CLOSE, "closeButton"},
          {MissionPop::BTN_MISSION_CHANGE, "missionChangeButton"}}},
        {"NextTenpuraBuyKakuninPop",
         maker<NextTenpuraBuyKakuninPop>(),
         {{NextTenpuraBuyKakuninPop::BTN_BUY, "nextTenpuraBuyButton"},
          {NextTenpuraBuyKakuninPop::BTN_CLOSE, "closeButton"}}},
        {"NextTenpuraBuyKanryouPop",
         maker<NextTenpuraBuyKanryouPop>(),
         {{NextTenpuraBuyKanryouPop::BTN_CLOSE, "closeButton"},
          {NextTenpuraBuyKanryouPop::BTN_CAMERA, "cameraButton.mc"}}},
        {"ReviewPop1",
         maker<ReviewPop1>(),
         {{ReviewPop1::BTN_REVIEW1, "reviewButton1"},
          {ReviewPop1::BTN_REVIEW2, "reviewButton2"},
          {ReviewPop1::BTN_REVIEW3, "reviewButton3"}}},
        {"ReviewPop2",
         maker<ReviewPop2>(),
         {{ReviewPop2::BTN_REVIEW1, "reviewButton1"}, {ReviewPop2::BTN_REVIEW2, "reviewButton2"}}},
        {"ReviewPop3", maker<ReviewPop3>(), {{ReviewPop3::BTN_CLOSE, "closeButton"}}},
        {"SharePop",
         maker<SharePop>(),
         {{SharePop::BTN_SHARE, "shareButton"}, {SharePop::BTN_CLOSE, "closeButton"}}},
        {"TaniPop", maker<TaniPop>(), {{TaniPop::BTN_CLOSE, "closeButton"}}},
        {"ZadizozirPresentPop",
         maker<ZadizozirPresentPop>(),
         {{ZadizozirPresentPop::BTN_CLOSE, "closeButton"}}},
        {"ZukanPop",
         maker<ZukanPop>(),
         {{ZukanPop::BTN_CLOSE, "closeButton"},
          {ZukanPop::BTN_NEXT, "nextButton"},
          {ZukanPop::BTN_PREV, "prevButton"},
          {ZukanPop::BTN_KOUMOKU, ""},
          {ZukanPop::BTN_ZUKAN_CHANGE, "zukanChangeButton"},
          {ZukanPop::BTN_JISSEKI_CHANGE, "jissekiChangeButton"}}},
        {"ZukanSyousaiPop",
         maker<ZukanSyousaiPop>(),
         {{ZukanSyousaiPop::BTN_CLOSE, "closeButton"},
          {ZukanSyousaiPop::BTN_NEXT, "nextButton"},
          {ZukanSyousaiPop::BTN_PREV, "prevButton"},
          {ZukanSyousaiPop::BTN_CAMERA, "cameraButton"},
          {ZukanSyousaiPop::BTN_CHANGE_AB, "tenpuraChangeABButton"}}},
    };
    for (const Case& c : cases) {
        // The expectations below are the same lines for all popups, so without this trace a
        // failure would not say which popup it came from. It lasts until the end of the loop's
        // body.
        SCOPED_TRACE(c.popup);
        // Held here for the whole body, as the controls checked below are reached through it.
        const std::shared_ptr<Popup> pop = c.make();
        // A null popup ends the whole test, because the next lines dereference it. The checks
        // after it are EXPECTs, so a single run can report all the shifted controls of a popup and
        // go on to the next one.
        ASSERT_NE(pop, nullptr);
        for (const Control& control : c.controls) {
            // Asks the popup for the bit and compares it with the constant that its button
            // handling is written against. The name is printed because the trace gives just the
            // popup.
            EXPECT_EQ(pop->bitOf(control.name), control.bit) << control.name;
            // The nameless place still had its bit checked above; there is no one control to look
            // for.
            if (!control.name.empty()) {
                // The bit follows from the place in the list, while this looks for the clip
                // itself. A clip renamed in the art would be noticed here even with the list in
                // perfect order.
                EXPECT_NE(pop->control(control.name), nullptr) << control.name << " is in the art";
            }
        }
    }
}
