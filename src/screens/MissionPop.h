#pragma once

#include "screens/Popup.h"

// The running mission explained: its kind as a picture, what to do, how much is left. Its
// change button leads to the change confirmation. It shows the state of the moment it opened.
class MissionPop : public Popup {
  public:
    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_MISSION_CHANGE = 2;

    MissionPop();
    void _start(IFPopupScene* scene);
    void serve(int bit) override;

  private:
    void showPictures(const std::vector<int>& levels, std::size_t count);
};
