#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "runtime/display/EventDispatcher.h"

namespace rt {

using TaskId = std::uint64_t;

// Everything that happens between ticks: pointer events, due timers, deferred calls, network
// and platform answers. Tasks run in time order, ties in the order they were posted.
class Scheduler {
  public:
    // Runs fn at clock time dueMs (Clock::nowMs). With an owner token it is dropped once
    // the owner is gone.
    TaskId post(double dueMs, std::function<void()> fn, LifeToken owner = {});
    void cancel(TaskId id);
    // Runs every task due at or before untilMs, including tasks posted meanwhile that fall
    // due by then.
    void runDue(double untilMs);
    std::optional<double> nextDue() const;
    bool empty() const { return tasks_.empty(); }
    void clear() { tasks_.clear(); }

  private:
    struct Task {
        std::function<void()> fn;
        bool hasOwner;
        LifeToken owner;
    };
    // (due, id) orders by time, then by posting order.
    std::map<std::pair<double, TaskId>, Task> tasks_;
    std::map<TaskId, double> dueOf_;
    TaskId next_ = 1;
};

// Calls fn `ms` milliseconds from now (a 1 ms deferral runs after the dispatch that made it).
TaskId callLater(double ms, std::function<void()> fn, LifeToken owner = {});
void cancelCall(TaskId id);

}  // namespace rt
