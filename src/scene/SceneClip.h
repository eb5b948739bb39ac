#pragma once

#include <string>

#include "runtime/display/Clip.h"
#include "ui/IFScene.h"

// A scene drawn as a library clip: one play_loop on the scene's own per-frame event, and the
// common steps of the contract (detach on remove and hold, delete once, touch targets dropped).
class SceneClip : public rt::Clip, public IFScene {
  public:
    explicit SceneClip(const std::string& symbol);

    void _start() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override {}
    void _active() override {}

  protected:
    // The idle and the resume interstitials, which each scene sets for itself.
    static void setInterstitials(bool on);
    void attachLoop();
    void detachLoop();
    bool isDeleted() const { return deleted_; }

  private:
    rt::ListenerId loop_ = 0;
    bool deleted_ = false;
};
