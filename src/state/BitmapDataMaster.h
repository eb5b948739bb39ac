#pragma once

#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"

class IFStateRoot;

// The numbered pictures of the game, each made from its library bitmap on first request and
// shared by everyone who shows it: tempura raw and fried, dress-up items with the head items'
// hand pictures, and the two pictures of each achievement record.
class BitmapDataMaster {
  public:
    explicit BitmapDataMaster(IFStateRoot* root);

    // The picture of number n, or none when the library has none (asked again next time).
    rt::BitmapDataPtr getTenpuraA(int n);
    rt::BitmapDataPtr getTenpuraB(int n);
    rt::BitmapDataPtr getKisekaeItem1(int n);
    rt::BitmapDataPtr getKisekaeItem1A(int n);
    rt::BitmapDataPtr getKisekaeItem1B(int n);
    rt::BitmapDataPtr getKisekaeItem2(int n);
    rt::BitmapDataPtr getKisekaeItem3(int n);
    rt::BitmapDataPtr getJissekiA(int n);
    rt::BitmapDataPtr getJissekiB(int n);

    // Every picture of a family, entry n for number n.
    std::vector<rt::BitmapDataPtr> getTenpuraAAll();
    std::vector<rt::BitmapDataPtr> getTenpuraBAll();
    std::vector<rt::BitmapDataPtr> getKisekaeItem1All();
    std::vector<rt::BitmapDataPtr> getKisekaeItem1AAll();
    std::vector<rt::BitmapDataPtr> getKisekaeItem1BAll();
    std::vector<rt::BitmapDataPtr> getKisekaeItem2All();
    std::vector<rt::BitmapDataPtr> getKisekaeItem3All();
    std::vector<rt::BitmapDataPtr> getJissekiAAll();
    std::vector<rt::BitmapDataPtr> getJissekiBAll();

  private:
    // One family: its cache by number and the asset name around the number.
    struct Family {
        std::string prefix;
        std::string suffix;
        std::vector<rt::BitmapDataPtr> cache;
        rt::BitmapDataPtr get(int n);
        std::vector<rt::BitmapDataPtr> all();
    };

    IFStateRoot* root_;
    Family tenpuraA_, tenpuraB_, kisekaeItem1_, kisekaeItem1A_, kisekaeItem1B_, kisekaeItem2_,
        kisekaeItem3_, jissekiA_, jissekiB_;
};
