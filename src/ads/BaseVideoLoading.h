#pragma once

#include <string>

#include "runtime/display/EventDispatcher.h"
#include "util/BaseMovieClipClass.h"
#include "util/IFDisposable.h"

// The popup shown while a reward video is still loading: a background over the whole screen, a
// panel with the loading animation and a cancel button. A release on the button raises the
// cancel flag, which the ad facade reads once a frame. Placed at the stage's centre, hidden
// until shown.
class BaseVideoLoading : public BaseMovieClipClass, public IFDisposable {
  public:
    static inline const std::string VERSION = "1.1.0";

    BaseVideoLoading(const std::string& symbol, double x = 320, double y = 560,
                     std::string lang = "ja");
    ~BaseVideoLoading() override;

    // On top of its parent, visible, the cancel flag cleared, the animation playing.
    virtual void show();
    // Hidden, the animation back at its first frame.
    virtual void close();
    bool isShown() const { return visible(); }
    bool isCancel() const { return isCancel_; }
    const std::string& lang() const { return lang_; }
    void setBgColor(unsigned colour, double alpha = 0.3);
    void dispose() override;

  protected:
    void setBackground(rt::DisplayObject* bg) { bg_ = bg; }
    void setCancelButton(rt::DisplayObject* button);

  private:
    void stopListening();

    bool isCancel_ = false;
    rt::DisplayObject* cancelButton_ = nullptr;
    rt::ListenerId cancelListener_ = 0;
    rt::DisplayObject* bg_ = nullptr;
    std::string lang_;
};
