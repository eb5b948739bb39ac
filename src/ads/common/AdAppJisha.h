#pragma once

#include <string>

#include "ads/common/OwnAdLoader.h"

class Appjisha;

// The app wall's loader: its view is made at once and parked above the stage until a page
// that passed is to be seen; a finished page passes unless its title is empty or names an
// error. A stop leaves the verdict: a page that passed shows again at the next start.
class AdAppJisha : public OwnAdLoader {
  public:
    static inline const std::string LOG_NAME = "AdAppJisha";
    static inline const std::string PAGE_PATH = "/prof/index_ver3.php";
    // The page's width the address names, whatever the display's: the stage less 20.
    static constexpr int PAGE_WIDTH = 620;
    static constexpr int PAGE_HEIGHT_MARGIN = 120;
    static constexpr double PARK_Y = -2000;

    AdAppJisha(Appjisha* clip, const std::string& host, int appId, const std::string& vNo,
               double displayWidth, double displayHeight, const std::string& lang);

    // The view's rectangle in stage units (whole numbers, cut).
    void _set(const rt::Rect& area);
    void _start();
    void _stop() override;
    void _chudan() override;
    void _onActive() override;

  protected:
    void onComplete() override;
    void onError() override;

  private:
    Appjisha* clip_;
};
