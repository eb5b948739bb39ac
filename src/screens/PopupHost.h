#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "screens/Popup.h"

namespace rt {
class Container;
}
class AsobikataPop;
class DougaMissPop;
class EpPop;
class GachaDougaPop;
class GachaPop;
class GohoubiUsePop;
class HouchiBonusPop;
class HouchiBonusRewardKanryouPop;
class ItemPop;
class ItemUseKakuninPop;
class JissekiSyousaiPop;
class KisekaeBuyPop;
class KisekaeDougaPop;
class KisekaeKaihouJoukenPop;
class KisekaePop;
class KonaKaifukuDougaKakuninPop;
class KonaKaifukuPop;
class MenuPop;
class MiniGameAsobikataPop;
class MiniGameHousyuuPop;
class MiniGameStartPop;
class MissionChangeKakuninPop;
class MissionPop;
class NextTenpuraBuyKakuninPop;
class NextTenpuraBuyKanryouPop;
class ReshipiPop;
class ReviewPop1;
class ReviewPop2;
class ReviewPop3;
class SharePop;
class TaniPop;
class ZadizozirPresentPop;
class ZukanPop;
class ZukanSyousaiPop;

// A list of popup kinds; a kind's place in it is its slot.
template <class... T>
struct PopupKinds {
    static constexpr std::size_t COUNT = sizeof...(T);
    template <class U>
    static constexpr std::size_t indexOf() {
        constexpr bool match[] = {std::is_same_v<U, T>...};
        for (std::size_t i = 0; i < COUNT; ++i)
            if (match[i]) return i;
        return COUNT;
    }
};

// The main scene's popups, in the order the frame step serves them. A new popup is one more
// kind here; its place decides when in the frame it is served.
using MainScenePopups =
    PopupKinds<MenuPop, TaniPop, EpPop, ReshipiPop, NextTenpuraBuyKakuninPop,
               NextTenpuraBuyKanryouPop, MissionPop, MissionChangeKakuninPop, GohoubiUsePop,
               HouchiBonusPop, HouchiBonusRewardKanryouPop, DougaMissPop, ZukanPop, ZukanSyousaiPop,
               JissekiSyousaiPop, AsobikataPop, KisekaePop, KisekaeBuyPop, KisekaeDougaPop,
               KisekaeKaihouJoukenPop, GachaPop, GachaDougaPop, ZadizozirPresentPop, ItemPop,
               ItemUseKakuninPop, KonaKaifukuPop, KonaKaifukuDougaKakuninPop, ReviewPop1,
               ReviewPop2, ReviewPop3, MiniGameHousyuuPop, MiniGameAsobikataPop, MiniGameStartPop,
               SharePop>;

// The main scene's popups: at most one of each kind, held from its opening until the step after
// its last frame, stepped once a frame in the kinds' order, each serving its own controls.
class PopupHost {
  public:
    using Kinds = MainScenePopups;

    // The popups open for `scene` into `stage`, just below `marker` unless told otherwise.
    PopupHost(IFPopupScene& scene, rt::Container& stage);
    void setMarker(rt::DisplayObject* marker) { marker_ = marker; }
    // Nothing opens any more (a scene without its game, or one being deleted).
    void stopOpening() { opening_ = false; }

    // The popup of kind T while the host holds it, or none.
    template <class T>
    T* get() const {
        return static_cast<T*>(slot<T>().get());
    }
    // The same with a share in it, for a holder that must outlive its release.
    template <class T>
    std::shared_ptr<T> held() const {
        return std::static_pointer_cast<T>(slot<T>());
    }
    template <class T>
    bool has() const {
        return slot<T>() != nullptr;
    }
    // Opens a popup of kind T and starts it with the scene and `args`; a kind already held
    // opens nothing, so no popup is ever orphaned: the popup or null.
    template <class T, class... A>
    T* open(A&&... args) {
        return openBelow<T>(marker_, std::forward<A>(args)...);
    }
    template <class T, class... A>
    T* openBelow(rt::DisplayObject* marker, A&&... args);
    // The popup of kind T made when there is none, else started again; either way it comes to
    // the top of the popups.
    template <class T>
    T* restart();
    // Plays the closing part of the popup of kind T if it is running.
    template <class T>
    void closeIfRunning() {
        if (Popup* p = slot<T>().get(); p && p->stat > 0) p->close();
    }
    // A rule that may open the popup of kind T, run each frame just before its step.
    template <class T>
    void setOpenRule(std::function<void()> rule) {
        rules_[index<T>()] = std::move(rule);
    }

    // The frame step: each kind in order, its rule, then its popup stepped and served while it
    // runs, or released and its slot emptied once it has finished.
    void step();
    // The once-a-second refresh of the running popups.
    void secondUpdate();

  private:
    template <class T>
    static constexpr std::size_t index() {
        constexpr std::size_t i = Kinds::indexOf<T>();
        static_assert(i < Kinds::COUNT, "not a popup kind of the host");
        return i;
    }
    template <class T>
    const std::shared_ptr<Popup>& slot() const {
        return slots_[index<T>()];
    }
    void place(const std::shared_ptr<Popup>& popup, rt::DisplayObject* marker);

    IFPopupScene& scene_;
    rt::Container& stage_;
    rt::DisplayObject* marker_ = nullptr;
    bool opening_ = true;
    std::array<std::shared_ptr<Popup>, Kinds::COUNT> slots_;
    std::array<std::function<void()>, Kinds::COUNT> rules_;
};

template <class T, class... A>
T* PopupHost::openBelow(rt::DisplayObject* marker, A&&... args) {
    std::shared_ptr<Popup>& held = slots_[index<T>()];
    if (held || !opening_) return nullptr;
    auto popup = rt::make<T>();
    held = popup;
    place(popup, marker);
    popup->_start(&scene_, std::forward<A>(args)...);
    return popup.get();
}

template <class T>
T* PopupHost::restart() {
    if (!opening_) return nullptr;
    std::shared_ptr<Popup>& held = slots_[index<T>()];
    if (!held) held = rt::make<T>();
    place(held, marker_);
    auto* popup = static_cast<T*>(held.get());
    popup->_start(&scene_);
    return popup;
}
