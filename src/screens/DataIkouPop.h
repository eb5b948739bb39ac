#pragma once

#include <memory>
#include <string>

#include "util/BaseMovieClipClass.h"
#include "util/IFDisposable.h"

class GameServices;

// The save-transfer popup over its clip DataIkouPopMc: the start, send, sent, receive and
// received panels and the busy indicator. One instance, made with its clip on the first show
// and kept for the run. While a request is under way every control is ignored, so a second
// tap can start nothing.
class DataIkouPop : public BaseMovieClipClass, public IFDisposable {
  public:
    static inline const std::string LOG_NAME = "DataIkouPop";
    static inline const std::string SYMBOL = "DataIkouPopMc";

    // Makes the popup if there is none yet and puts it on top of the root.
    static void show();
    // Takes the popup off the screen and drops its touch targets.
    static void close();
    static bool isShown();
    // The one instance, or null before the first show (tests read its panels).
    static DataIkouPop* instance();

    DataIkouPop();
    // Forgets the one instance.
    void dispose() override;

    std::shared_ptr<rt::Clip> mc;
    bool shownFlg = false;
    // A request of the store is under way.
    bool busy = false;

    rt::Clip* panel(const std::string& name) const;

  private:
    // The root the clip was made for: a new root (a restart in tests) gets a new clip.
    GameServices* root_ = nullptr;
    void build();
    void showOnTop();
    void registerControls();
    void hideAllPanels();
    void center(rt::Clip* panel);
    void showSent(const std::string& savekey, const std::string& randId);
    void showSend();

    void onOkuru();
    void onTorikomu();
    void onSend();
    void onCopy(const std::string& key, const std::string& copyClip);
    void onCancel();
    void onContact();
    void onPaste(const std::string& field);
    void onJusin();

    void setBusy(bool on);
    void showChild(const std::string& panelName, const std::string& child, bool on);
};
