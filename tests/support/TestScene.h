#pragma once

#include "runtime/display/Shape.h"
#include "ui/IFScene.h"

// A screen as the scene controller holds one, with nothing of its own: for the UI kit's rules
// that treat a scene apart from any other container.
class TestScene : public rt::Sprite, public IFScene {
  public:
    void _start() override {}
    void play_loop(rt::Event&) override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};
