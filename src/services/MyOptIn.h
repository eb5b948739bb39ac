#pragma once

#include <functional>

#include "app/SystemBaseClass.h"

// The opt-in sequence. This build needs no prompt: the consent refresh answers at once with
// an empty chain, so the completion callback runs from the constructor and again when the
// chain is run (once per run).
class MyOptIn : public SystemBaseClass {
  public:
    explicit MyOptIn(std::function<void()> completionCallback)
        : SystemBaseClass("MyOptIn"), completionCallback_(std::move(completionCallback)) {
        if (completionCallback_) completionCallback_();
    }
    void call() {
        if (called_) return;
        called_ = true;
        if (completionCallback_) completionCallback_();
        optInCompleted = true;
    }
    bool optInCompleted = false;

  private:
    std::function<void()> completionCallback_;
    bool called_ = false;
};
