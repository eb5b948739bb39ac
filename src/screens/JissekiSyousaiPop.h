#pragma once

#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "screens/Popup.h"

// One achievement record a page. An achieved record shows its name, rarity, description and
// badge, can be shared and counts as seen once drawn; one not yet achieved shows its other
// badge and its hint, or, until the hint is bought, an offer to reveal it for a reward video.
class JissekiSyousaiPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_NEXT = 2;
    static constexpr int BTN_PREV = 4;
    static constexpr int BTN_CAMERA = 8;
    static constexpr int BTN_DOUGA = 16;

    // The mascot's word in the texts: its first occurrence leaves a gap that the mascot's
    // small picture covers.
    static inline const std::string ZADIZOZIR_WORD = "だいこん";
    static inline const std::string ZADIZOZIR_GAP = "\u3000 ";
    static inline const std::string HINT_OFFER = "動画をみてくれたら\rこのシールのヒントを教えるヨ";

    // Where the hint text, and the badge, stand in the three looks of an unachieved record.
    static constexpr double HINT_Y = 61;
    static constexpr double OFFER_Y = 1;
    static constexpr double BADGE_Y = -20;
    static constexpr double BADGE_OFFER_Y = -60;
    static constexpr double BADGE_SMALL_SCALE = 0.6;

    // Records whose text shows the mascot's picture over its gap, and where it stands.
    struct Overlay {
        int from, to;
        rt::Point at;
    };
    static const std::vector<Overlay>& descriptionOverlays();
    static const std::vector<Overlay>& hintOverlays();
    // The place for record n in a table, or none.
    static const Overlay* overlayFor(const std::vector<Overlay>& table, int n);
    // The text with its first mascot word turned into the gap.
    static std::string withGap(const std::string& text);

    JissekiSyousaiPop();
    void _start(IFPopupScene* scene, int pageNo);
    void serve(int bit) override;
    // Also redraws the records list below, so the marks of records seen meanwhile go.
    void close() override;
    // Whatever the result, the offer works again: the popup stays open after a hint is
    // granted, and the next record without a hint offers the video again.
    void finishVideo(const std::string& result) override;

    void nextPage();
    void prevPage();
    int getPageNo() const { return pageNo_; }
    // Draws the record shown; an achieved one becomes seen.
    void pageUpdate() override;

  private:
    int pageNo_ = 1;
};
