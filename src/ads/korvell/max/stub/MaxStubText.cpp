/*
 * Makes the text lines of the placeholder ads and places them by their top or bottom edge.
 */
#include "ads/korvell/max/stub/MaxStubText.h"

#include "util/Device.h"

namespace MaxStubText {

std::string fontName() {
    return Device::isWindows() ? "游ゴシック" : "游ゴシック体";
}

std::shared_ptr<rt::TextField> centredLine(const std::string& name, double size,
                                           std::uint32_t color) {
    auto line = rt::make<rt::TextField>();
    line->setName(name);
    // A box of no width centred on the origin: the auto-size keeps that centre.
    line->setWidth(0);
    rt::TextFormat format;
    format.font = fontName();
    format.size = size;
    format.color = color;
    format.align = "center";
    line->setDefaultTextFormat(format);
    line->setAutoSize(rt::AutoSize::Center);
    line->selectable = false;
    // A press on the words then goes to the button or banner under them.
    line->setMouseEnabled(false);
    return line;
}

void placeTop(rt::TextField& line, double cx, double top) {
    line.setXY(cx, top);
}

void placeBottom(rt::TextField& line, double cx, double bottom) {
    line.setXY(cx, bottom - line.height());
}

}  // namespace MaxStubText
