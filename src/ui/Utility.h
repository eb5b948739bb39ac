#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"
#include "runtime/loop/Random.h"

namespace rt {
class Bitmap;
class Container;
class DisplayObject;
}  // namespace rt

// Static numeric and list helpers of the game library.
class Utility {
  public:
    // The distance between two values.
    static double _abs2pt(double val1, double val2);

    // The whole part (cut to 32 bits) grouped with ",", "0" when it is 0, then the decimals as
    // the number writes them: 1234.5678 gives 1,234.5678.
    static std::string numberFormat_precise(double number);
    // Gives the listed children the child positions they hold, in the order of their y: the
    // lower on the screen, the higher in the drawing order.
    static void sortY(const std::vector<rt::DisplayObject*>& children, rt::Container* container);
    // The grid turned a quarter turn clockwise, or counter-clockwise; a short row counts as 0s.
    using Grid = std::vector<std::vector<int>>;
    static Grid around2dArray(const Grid& grid);
    static Grid around2dArrayReverse(const Grid& grid);
    // The picture, or the w x h area of a clip, cut into nx x ny smoothed tiles standing at
    // their places, row by row.
    static std::vector<std::shared_ptr<rt::Bitmap>> bitmapSlicer(const rt::BitmapData& picture,
                                                                 int nx = 4, int ny = 4);
    static std::vector<std::shared_ptr<rt::Bitmap>> mcSlicer(rt::DisplayObject* clip, double w,
                                                             double h, int nx = 4, int ny = 4);
    // The elements of anything indexable, as a plain list.
    template <class C>
    static auto toArray(const C& indexable) {
        return std::vector<typename C::value_type>(indexable.begin(), indexable.end());
    }
    // A shuffled copy, drawing the elements one by one at random.
    template <class T>
    static std::vector<T> shuffle(const std::vector<T>& list) {
        std::vector<T> left = list, out;
        while (!left.empty()) {
            auto i = static_cast<std::size_t>(rt::random() * double(left.size()));
            if (i >= left.size()) i = left.size() - 1;
            out.push_back(left[i]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return out;
    }
    // A deep copy.
    template <class T>
    static T clone(const T& object) {
        return object;
    }
    // The number of digits of the whole part, as getKeta of Sutility.
    static int getDigit(double n);
    // The distance between two points.
    static double _absXY(rt::Point a, rt::Point b);
};
