#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"

class GameServices;
class IFMainScene;
class StatusManager;
class Tenpura;

// The picture of the running mission in the middle of the pot, with the slots that take pieces
// on the kinds that have them. The scene builds, fills, steps and deletes a board; the board
// holds no mission rule and takes no touches.
class MissionBoard : public rt::Clip {
  public:
    // Where every board stands in the scene.
    static constexpr double BOARD_X = 320;
    static constexpr double BOARD_Y = 550;

    // 0 until _start, then 1; the scene deletes a board by rebuilding, never by stat.
    int stat = 0;

    // Keeps the scene, stands at the board's place, shown, then the board's own entrance.
    void _start(IFMainScene* scene);
    // The board's per-frame step while it is shown.
    virtual void play_loop() {}
    // Releases the board: animations stopped, touch targets dropped, links forgotten, groups
    // and children emptied. A second call does nothing.
    virtual void _delete();
    bool isDeleted() const { return deleted_; }

    // The slot pieces in slot order; none on boards without slots.
    virtual std::vector<Tenpura*> slotPieces() const { return {}; }
    // What plays from frame 3 when slot `i` takes a piece.
    virtual rt::Clip* slotFeedback(int) const { return nullptr; }
    // The board's refresh for a new set (its update of the mission's targets).
    virtual void boardUpdate() {}

    // A piece picture of `level`: raw and fried pictures, at the pot's scale, the fried one
    // shown.
    static void showLevel(Tenpura& piece, int level);

  protected:
    explicit MissionBoard(const std::string& symbol);
    // Frame 1 goes to 2; the board stops at each of `frames`.
    void setStops(std::initializer_list<int> frames);
    virtual void onStart() {}
    // Named groups the board empties when it is released.
    virtual void forgetParts() {}
    // A descendant by child names ("dish.dish0.mc"), or none.
    rt::DisplayObject* part(const std::string& path) const;
    template <class T>
    T* partAs(const std::string& path) const {
        return dynamic_cast<T*>(part(path));
    }
    // The slot pieces are hidden while the mission has targets left (a new set starts empty).
    void hideSlotsWhileTargets(const std::vector<int>& targets);
    StatusManager* state() const;

    GameServices* main_ = nullptr;
    IFMainScene* mainScene_ = nullptr;

  private:
    bool deleted_ = false;
};
