#pragma once

#include <memory>
#include <string>

#include "ads/OwnAdClip.h"
#include "runtime/display/BitmapData.h"

class AdAppJisha;

// The maker's app wall: its page of the maker's other apps in a web view over most of the
// display, with a title picture, a close button and a background. It has no time limit, stays
// open (loading) when its page fails, and a page that passed shows again at once. The clip
// joins the application root as soon as it is made, parked off-screen until it opens.
class Appjisha : public OwnAdClip {
  public:
    static inline const std::string SYMBOL = "Appjisha";
    static constexpr double DISPLAY_HEIGHT_MAX = 1280;

    Appjisha(std::weak_ptr<rt::Container> root, const std::string& host, int appId,
             const std::string& vNo, int mode, rt::BitmapDataPtr haikei,
             rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title,
             const std::string& lang = "ja");
    ~Appjisha() override;

    void _start();
    void call_stop(int flg);
    void _remove();
    void _complete();
    void _error();

    std::unique_ptr<AdAppJisha> adAppJisha;

  private:
    OwnAdLoader* loader() const override;
    void addPicture(const std::string& holder, const rt::BitmapDataPtr& picture, bool centred);

    bool joinedRoot_ = false;
};
