/*
 * Hands out the game's numbered pictures from one cache per family. The public getters only choose
 * the family; Family::get checks the number, looks in the cache and otherwise fetches the bitmap
 * from the library by a name built as prefix, number, suffix. The pointers are shared, so everyone
 * asking for the same number gets the same picture, and nobody may draw into it.
 */
#include "state/BitmapDataMaster.h"

#include "runtime/library/Library.h"
#include "state/StatusManager.h"
#include "util/Log.h"

namespace {
// The slots start as null pointers, which get reads as not loaded yet.
std::vector<rt::BitmapDataPtr> slots(int count) {
    return std::vector<rt::BitmapDataPtr>(count);
}
}  // namespace

// Numbers run from 0 to the maximum inclusive, hence the + 1: a maximum of 5 needs 6 slots. The
// cache size is also the limit that get checks against, so raising a maximum in StatusManager is
// enough to admit more numbers.
BitmapDataMaster::BitmapDataMaster(IFStateRoot* root)
    : root_(root),
      tenpuraA_{"tenpura", "a", slots(StatusManager::TENPURA_LEVEL_MAX + 1)},
      tenpuraB_{"tenpura", "b", slots(StatusManager::TENPURA_LEVEL_MAX + 1)},
      kisekaeItem1_{"kisekaeItem1_", "", slots(StatusManager::KISEKAE_ITEM1_MAX + 1)},
      kisekaeItem1A_{"kisekaeItem1_", "a", slots(StatusManager::KISEKAE_ITEM1_MAX + 1)},
      kisekaeItem1B_{"kisekaeItem1_", "b", slots(StatusManager::KISEKAE_ITEM1_MAX + 1)},
      kisekaeItem2_{"kisekaeItem2_", "", slots(StatusManager::KISEKAE_ITEM2_MAX + 1)},
      kisekaeItem3_{"kisekaeItem3_", "", slots(StatusManager::KISEKAE_ITEM3_MAX + 1)},
      jissekiA_{"jisseki", "a", slots(StatusManager::JISSEKI_MAX + 1)},
      jissekiB_{"jisseki", "b", slots(StatusManager::JISSEKI_MAX + 1)} {}

rt::BitmapDataPtr BitmapDataMaster::Family::get(int n) {
    // A number outside the family is logged and gives null; the cache never grows to fit it.
    if (n < 0 || n >= static_cast<int>(cache.size())) {
        Log::logError("BitmapDataMaster",
                      "no picture number " + std::to_string(n) + " of " + prefix + "{n}" + suffix);
        return nullptr;
    }
    if (cache[n]) return cache[n];
    rt::BitmapDataPtr b = rt::Library::get().bitmap(prefix + std::to_string(n) + suffix);
    // Shared and never drawn into, so its users need no change notices.
    if (b) b->lock();
    // A null result is stored as well, but looks the same as an empty slot, so a missing picture
    // is searched for again at each request.
    cache[n] = b;
    return b;
}

// Goes through get, so the first call loads whatever is not cached yet, number 0 included. Missing
// pictures stay in the list as null, which keeps index and number equal; callers must check each
// entry.
std::vector<rt::BitmapDataPtr> BitmapDataMaster::Family::all() {
    std::vector<rt::BitmapDataPtr> out;
    for (int n = 0; n < static_cast<int>(cache.size()); ++n) out.push_back(get(n));
    return out;
}

rt::BitmapDataPtr BitmapDataMaster::getTenpuraA(int n) {
    return tenpuraA_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getTenpuraB(int n) {
    return tenpuraB_.get(n);
}
// The three families of item 1 share a prefix and differ in the suffix: number 2 is
// "kisekaeItem1_2" here, "kisekaeItem1_2a" and "kisekaeItem1_2b" in the next two.
rt::BitmapDataPtr BitmapDataMaster::getKisekaeItem1(int n) {
    return kisekaeItem1_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getKisekaeItem1A(int n) {
    return kisekaeItem1A_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getKisekaeItem1B(int n) {
    return kisekaeItem1B_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getKisekaeItem2(int n) {
    return kisekaeItem2_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getKisekaeItem3(int n) {
    return kisekaeItem3_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getJissekiA(int n) {
    return jissekiA_.get(n);
}
rt::BitmapDataPtr BitmapDataMaster::getJissekiB(int n) {
    return jissekiB_.get(n);
}

// The list is a fresh copy, so changing it leaves the cache as it is, but its entries are the same
// pictures the single getters return.
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getTenpuraAAll() {
    return tenpuraA_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getTenpuraBAll() {
    return tenpuraB_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getKisekaeItem1All() {
    return kisekaeItem1_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getKisekaeItem1AAll() {
    return kisekaeItem1A_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getKisekaeItem1BAll() {
    return kisekaeItem1B_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getKisekaeItem2All() {
    return kisekaeItem2_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getKisekaeItem3All() {
    return kisekaeItem3_.all();
}
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getJissekiAAll() {
    return jissekiA_.all();
}
// Both record families are sized by JISSEKI_MAX, so this list and that of getJissekiAAll have
// equal length and can be walked by one index.
std::vector<rt::BitmapDataPtr> BitmapDataMaster::getJissekiBAll() {
    return jissekiB_.all();
}
