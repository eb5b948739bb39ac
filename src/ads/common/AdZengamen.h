#pragma once

#include <string>

#include "ads/common/OwnAdLoader.h"

class Zengamen;

// The full-screen own ad's loader: its view is made on first need and waits above the stage
// while the ad loads; a finished page passes unless its title is empty or names an error.
class AdZengamen : public OwnAdLoader {
  public:
    static inline const std::string LOG_NAME = "AdZengamen";
    static inline const std::string PAGE_PATH = "/app_cm/300x250_disp_ver2.php";
    static constexpr int PAGE_WIDTH = 480, PAGE_HEIGHT = 400;
    // Where the view waits while the ad loads or after it failed, and where a stop puts it.
    static constexpr double WAIT_Y = -1000, STOP_Y = -2000;

    AdZengamen(Zengamen* clip, const std::string& host, int appId, const std::string& vNo,
               double displayHeight, double displayWidth, const std::string& lang);

    // The page's top-left corner (stage units, cut to whole numbers); the view waits there.
    void _set(double left, double top);
    void _start();
    void _stop() override;
    void _chudan() override;
    void _onActive() override;

  protected:
    void onComplete() override;
    void onError() override;

  private:
    Zengamen* clip_;
};
