#include "ui/Utility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "ui/Sutility.h"
#include "ui/Tutility.h"
#include "util/NumberText.h"
#include "util/Str.h"

double Utility::_abs2pt(double val1, double val2) {
    return std::abs(val1 - val2);
}

std::string Utility::numberFormat_precise(double number) {
    if (!std::isfinite(number)) return NumberText::format(number);
    const auto whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<long long>(std::fmod(std::trunc(number), 4294967296.0))));
    std::string out = whole == 0 ? "0" : Str::numberFormat(whole);
    const std::string text = NumberText::format(number);
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos && text.find('e') == std::string::npos) out += text.substr(dot);
    return out;
}

void Utility::sortY(const std::vector<rt::DisplayObject*>& children, rt::Container* container) {
    if (!container) return;
    std::vector<rt::DisplayObject*> listed;
    std::vector<int> places;
    for (rt::DisplayObject* c : children) {
        if (!c || c->parent() != container) continue;
        listed.push_back(c);
        places.push_back(container->getChildIndex(c));
    }
    std::sort(places.begin(), places.end());
    std::stable_sort(listed.begin(), listed.end(),
                     [](rt::DisplayObject* a, rt::DisplayObject* b) { return a->y() < b->y(); });
    // The whole order wanted, then every child put at its place from the front.
    std::vector<rt::DisplayObject*> order;
    for (int i = 0; i < container->numChildren(); ++i) order.push_back(container->getChildAt(i));
    for (std::size_t k = 0; k < listed.size(); ++k)
        order[static_cast<std::size_t>(places[k])] = listed[k];
    for (std::size_t i = 0; i < order.size(); ++i)
        container->setChildIndex(order[i], static_cast<int>(i));
}

namespace {
std::size_t widthOf(const Utility::Grid& grid) {
    std::size_t w = 0;
    for (const auto& row : grid) w = std::max(w, row.size());
    return w;
}

int cell(const Utility::Grid& grid, std::size_t r, std::size_t c) {
    return c < grid[r].size() ? grid[r][c] : 0;
}
}  // namespace

Utility::Grid Utility::around2dArray(const Grid& grid) {
    const std::size_t rows = grid.size(), cols = widthOf(grid);
    Grid out(cols, std::vector<int>(rows));
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) out[c][rows - 1 - r] = cell(grid, r, c);
    return out;
}

Utility::Grid Utility::around2dArrayReverse(const Grid& grid) {
    const std::size_t rows = grid.size(), cols = widthOf(grid);
    Grid out(cols, std::vector<int>(rows));
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) out[cols - 1 - c][r] = cell(grid, r, c);
    return out;
}

std::vector<std::shared_ptr<rt::Bitmap>> Utility::bitmapSlicer(const rt::BitmapData& picture,
                                                               int nx, int ny) {
    return Sutility::getSliceBmpList(picture, nx, ny);
}

std::vector<std::shared_ptr<rt::Bitmap>> Utility::mcSlicer(rt::DisplayObject* clip, double w,
                                                           double h, int nx, int ny) {
    const rt::BitmapDataPtr picture = Tutility::mcToBitmapData(clip, 0, 0, w, h, 1);
    return Sutility::getSliceBmpList(*picture, nx, ny);
}

int Utility::getDigit(double n) {
    return Sutility::getKeta(n);
}

double Utility::_absXY(rt::Point a, rt::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
