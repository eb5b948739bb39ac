/*
 * Keeps tasks in a map sorted by due time and id, and a second map from id to due time from which
 * cancel rebuilds the sort key. runDue takes tasks from the front, and callLater turns a delay
 * into a due time on the runtime clock.
 */
#include "runtime/loop/Scheduler.h"

#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"

namespace rt {

TaskId Scheduler::post(double dueMs, std::function<void()> fn, LifeToken owner) {
    TaskId id = next_++;
    // Settled at post time, so runDue can tell a task whose owner has gone from one posted without
    // an owner.
    bool hasOwner = !isNoOwner(owner);
    tasks_.emplace(std::make_pair(dueMs, id), Task{std::move(fn), hasOwner, std::move(owner)});
    dueOf_[id] = dueMs;
    return id;
}

void Scheduler::cancel(TaskId id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    tasks_.erase({it->second, id});
    dueOf_.erase(it);
}

void Scheduler::runDue(double untilMs) {
    while (!tasks_.empty()) {
        auto it = tasks_.begin();
        if (it->first.first > untilMs) break;
        TaskId id = it->first.second;
        // Taken out of both maps before the call, so fn may post or cancel tasks, its own id
        // included, without upsetting this loop.
        Task task = std::move(it->second);
        tasks_.erase(it);
        dueOf_.erase(id);
        if (task.hasOwner) {
            auto keep = task.owner.lock();
            if (!keep) continue;  // its owner is gone: a late call is dropped
            task.fn();
        } else {
            task.fn();
        }
    }
}

std::optional<double> Scheduler::nextDue() const {
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.first;
}

TaskId callLater(double ms, std::function<void()> fn, LifeToken owner) {
    return Runtime::get().scheduler().post(Clock::nowMs() + ms, std::move(fn), std::move(owner));
}

void cancelCall(TaskId id) {
    Runtime::get().scheduler().cancel(id);
}

}  // namespace rt
