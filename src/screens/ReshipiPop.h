#pragma once

#include <string>
#include <vector>

#include "screens/Popup.h"

// The recipe book: the firing range (at most six levels in a row, topped by the page) and
// the ingredients of the next level for sale. The page steps with plus and minus or follows
// the knob dragged along the scroll bar; closing the book keeps the page as the top of the
// range the stock ring draws from. The book only draws and reports; the scene acts.
class ReshipiPop : public Popup {
  public:
    // Touch bits: the plus and minus buttons report press, release and roll-out; the bar its
    // press; the popup any release, a move during a press and a roll-out.
    static constexpr int BTN_PLUS_DOWN = 1;
    static constexpr int BTN_PLUS_UP = 2;
    static constexpr int BTN_PLUS_OUT = 4;
    static constexpr int BTN_MINUS_DOWN = 8;
    static constexpr int BTN_MINUS_UP = 16;
    static constexpr int BTN_MINUS_OUT = 32;
    static constexpr int BTN_SCROLL_BAR_DOWN = 64;
    static constexpr int BTN_BUY = 128;
    static constexpr int BTN_CLOSE = 256;
    static constexpr int BTN_UP = 512;
    static constexpr int BTN_MOVE = 1024;
    static constexpr int BTN_OUT = 2048;
    // The bits served as one chain, lowest first; the drag bits follow in the same frame.
    static constexpr int CHAIN_BITS = 511;

    // The knob's travel in stage x; the inner clip stands at x 0, so its x is a stage x.
    static constexpr double SCROLL_CURRENT_POSITION_X_MIN = 135;
    static constexpr double SCROLL_CURRENT_POSITION_X_MAX = 505;
    // The lowest page that has pages below and above it: six levels fill the range.
    static constexpr int RANGE_MAX = 6;
    static constexpr double TENPURA_SCALE = 0.9;

    ReshipiPop();
    void _start(IFPopupScene* scene);
    // Served on its whole word: one of its buttons, then the drag.
    void step() override;
    void serve(int flg) override;
    // At rest (frame 11): a page step redraws the range and puts the knob at the page; a
    // knob moved by a drag sets the page. Nothing of it during the opening.
    void play_loop() override;
    // The page becomes the top of the firing range.
    void close() override;

    // The knob's x for page p of a book with B levels bought.
    static double knobX(int page, int buyMax);
    // The page the knob at x reads; `page` when the knob stands between the two pages of a
    // book with seven levels.
    static int pageAt(double x, int buyMax, int page);
    // The x of the slots 0 to n - 1 in the inner clip for n levels shown.
    static const std::vector<double>& slotXs(int n);

    // The next level's texts into the fields of the same names of another popup (inside its
    // mc, below `prefix`): the name, the income (HTML) and, where it has one, the level label.
    void copyTexts(Popup& into, const std::string& prefix = "") const;

    // The knob under the finger, held to its travel.
    void moveKnob(double stageX);
    rt::Clip* plusButton() const { return control("plusButton"); }
    rt::Clip* minusButton() const { return control("minusButton"); }

    int nextPageNo = 1;
    double onScrollBarX = 0;
    bool scrollBarDownFlg = false;
    int nextTenpuraLevel = 0;
    double nextTenpuraSpec = 0;
    double nextTenpuraPrice = 0;

  private:
    void registerTouches();
    void registerPopupTouches();
    void setPlusMinusEnabled(bool on);
    void drawRange(int page);
    void placeKnob(int page);
    void nextTenpuraUpdate();
    void buyButtonUpdate();
    rt::DisplayObject* knob() const { return part("mc.scrollCurrentPosition"); }
    int buyMax() const;
    int recordLevel() const;

    int drawnPageNo_ = 0;
    double drawnKnobX_ = 0;
};
