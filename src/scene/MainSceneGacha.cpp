// The slot's side of the scene: the pot-full lock, the tap that spins or opens the slot popup,
// the draw of the three symbols with their prizes, and the piece prizes handed to the pot.
#include <algorithm>

#include "clips/Gacha.h"
#include "clips/Tenpura.h"
#include "scene/MainScene.h"
#include "screens/GachaPop.h"
#include "state/StatusManager.h"
#include "ui/GameServices.h"
#include "ui/MyUtil.h"

namespace {
// Pieces the pot keeps free for a spin's three piece prizes.
constexpr int kGachaRoom = 3;

// The upper bounds of r (1 to 100) for symbols 1 to 7; 0 where a table never draws it.
struct Bounds {
    // Indexed by symbol, with entry 0 unused. A symbol's share is its bound minus the previous
    // non-zero one.
    int upTo[Gacha::SYMBOL_MAX + 1];
};
// Symbol 3 takes 10 to 14, so 5 in 100; symbol 7 takes 33 to 100, so 68 in 100.
constexpr Bounds kNormal = {{0, 4, 9, 14, 22, 32, 0, 100}};
constexpr Bounds kLucky = {{0, 15, 35, 55, 98, 0, 100, 0}};
constexpr Bounds kReroll = {{0, 15, 40, 65, 100, 0, 0, 0}};

int symbolOf(const Bounds& b, int r) {
    // The first non-zero bound that reaches r wins, so bounds must rise from left to right. In
    // kLucky, r = 99 passes 98, skips the 0 of symbol 5 and gives 6.
    for (int s = 1; s <= Gacha::SYMBOL_MAX; ++s)
        if (b.upTo[s] > 0 && r <= b.upTo[s]) return s;
    return 1;
}

// The pointer leads into the manager's own table, so callers both test and set ownership through
// it. k.no is used as the index unchecked; gachaKisekaeFor() yields 60 at most.
int* kisekaeEntry(StatusManager& sm, const MainScene::GachaKisekae& k, bool notice) {
    const auto i = static_cast<std::size_t>(k.no);
    switch (k.layer) {
        case 1:
            return notice ? &sm.kisekaeItems1NoticeFlg[i] : &sm.kisekaeItems1[i];
        case 2:
            return notice ? &sm.kisekaeItems2NoticeFlg[i] : &sm.kisekaeItems2[i];
        default:
            return notice ? &sm.kisekaeItems3NoticeFlg[i] : &sm.kisekaeItems3[i];
    }
}

bool allGachaKisekaeOwned(StatusManager& sm) {
    for (int d = 1; d <= 9; ++d)
        if (*kisekaeEntry(sm, MainScene::gachaKisekaeFor(d), false) <= 0) return false;
    return true;
}
}  // namespace

int MainScene::gachaSymbolFor(int r, int gachaFlg) {
    return symbolOf(gachaFlg == 1 ? kNormal : kLucky, r);
}

int MainScene::gachaRerollSymbolFor(int r) {
    return symbolOf(kReroll, r);
}

MainScene::GachaKisekae MainScene::gachaKisekaeFor(int drawNo) {
    static constexpr int kNo[3][3] = {{58, 59, 60}, {58, 59, 60}, {34, 35, 36}};
    // Draws outside 1 to 9 are clamped. Draw 5 becomes d = 4, which gives layer 2 and number 59.
    const int d = std::clamp(drawNo, 1, 9) - 1;
    return {d / 3 + 1, kNo[d / 3][d % 3]};
}

std::string MainScene::nabeFullText(int tenpuraNum) {
    return "天ぷらが入らないヨ\n" +
           std::to_string(tenpuraNum - (StatusManager::TENPURA_MAX - kGachaRoom)) + "コ減らしてネ";
}

std::array<int, 3> MainScene::gachaDraw(int gachaFlg, const RandomRange& random) {
    const RandomRange draw = random ? random : RandomRange(MyUtil::xGetRandom);
    std::array<int, 3> symbols{};
    // All three symbols are settled before any prize is granted; prizes then follow in order.
    for (int& s : symbols) s = gachaSymbolFor(draw(1, 100), gachaFlg);
    for (int n : gachaFlg == 1 ? std::array<int, 3>{15, 16, 17} : std::array<int, 3>{21, 22, 23})
        sm_->addJissekiTassei(n, 1);
    bool complete = allGachaKisekaeOwned(*sm_);
    for (int& s : symbols) {
        // s is a reference, so a reroll also changes the returned array, and gachaStart() receives
        // the symbol whose prize was given.
        if (s == Gacha::SYMBOL_KISEKAE && complete) s = gachaRerollSymbolFor(draw(1, 100));
        // A symbol that fits neither branch grants nothing here; pieces are added later by
        // gachaPhase().
        if (s >= 1 && s <= StatusManager::ITEM_MAX) {
            sm_->addItem(s, 1);
        } else if (s == Gacha::SYMBOL_KISEKAE) {
            GachaKisekae k{};
            // Draws again until an unowned entry turns up. This ends only because complete is
            // false here, so at least one of the nine is still missing.
            do {
                k = gachaKisekaeFor(draw(1, 9));
            } while (*kisekaeEntry(*sm_, k, false) > 0);
            *kisekaeEntry(*sm_, k, false) = 1;
            *kisekaeEntry(*sm_, k, true) = 1;
            // Refreshed after each grant: if the first symbol hands out the last missing entry, a
            // second such symbol is rerolled instead of looping forever.
            complete = allGachaKisekaeOwned(*sm_);
        }
    }
    return symbols;
}

void MainScene::gachaPhase() {
    if (!gacha) return;
    gacha->play_loop();
    const int num = getTenpuraNum();
    // If TENPURA_MAX were 20, 17 pieces would still allow a spin and 18 would lock it.
    const bool locked =
        num > StatusManager::TENPURA_MAX - kGachaRoom && gacha->junbi && !gacha->junbi->visible();
    if (gacha->nabeFull) {
        gacha->nabeFull->setVisible(locked);
        if (locked)
            if (auto* t = dynamic_cast<rt::TextField*>(
                    static_cast<rt::Container*>(gacha->nabeFull)->getChildByName("nabeFullText")))
                t->setText(nabeFullText(num));
    }
    for (int i = 0; i < 3; ++i) {
        rt::Clip* holder = gacha->keihin(i);
        rt::Clip* anim = gacha->keihinMC(i);
        Tenpura* piece = gacha->keihinTenpura(i);
        if (!holder || !anim || !piece ||
            holder->currentFrame() != Gacha::KEIHIN_FRAME[Gacha::SYMBOL_TENPURA] ||
            anim->currentFrame() != anim->totalFrames() - 1)
            continue;
        // The prize's place is converted to scene coordinates, so the pot's piece starts where the
        // prize was shown.
        const rt::Point at = globalToLocal(MyUtil::getGlobalPoint(piece));
        addTenpura(piece->level, &at, true);
    }
    const bool tapped = gacha->onButtonFlg & Gacha::BTN_GACHA;
    // Cleared before the lock is tested, so a tap made while locked is dropped and does not fire
    // once room appears.
    gacha->onButtonFlg = 0;
    if (!tapped || locked) return;
    if (sm_->gachaFlg > 0) {
        // The draw needs the flag's value to choose its table, so the flag is zeroed only
        // afterwards. Items are already granted when the reels start.
        gacha->gachaStart(gachaDraw(sm_->gachaFlg));
        sm_->gachaFlg = 0;
    } else if (!gacha->isGachaStart()) {
        GameServices::playSE("se_button");
        popups_.open<GachaPop>();
    }
}
