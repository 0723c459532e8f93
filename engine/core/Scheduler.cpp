/*
 * Keeps delayed calls in one flat list and fires them from runDue against the scaled clock.
 * Cancelling only sets a flag, and entries leave the list at the end of runDue, so the indexes
 * collected there stay valid while calls add or cancel entries. An entry holds its owner twice: a
 * raw pointer for matching and a Ref that tells whether the owner still exists.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void Scheduler::schedule(Component& owner, const std::string& name, float delay, float interval,
                         std::function<void()> call) {
  // A negative delay counts as zero; the order number makes calls with equal due times run in
  // scheduling order.
  entries_.push_back(Entry{&owner, Ref<Component>(owner), name, time_.time() + std::max(0.0f, delay), interval,
                           nextOrder_++, std::move(call)});
}

void Scheduler::cancel(const Component& owner, const std::string* name) {
  for (Entry& entry : entries_) {
    if (entry.ownerKey == &owner && (!name || entry.name == *name)) entry.cancelled = true;
  }
}

bool Scheduler::isScheduled(const Component& owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.cancelled && entry.ownerKey == &owner && entry.name == name && entry.owner;
  });
}

std::size_t Scheduler::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled && e.owner; }));
}

void Scheduler::runDue() {
  const double now = time_.time();
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].cancelled && entries_[i].due <= now) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (std::size_t index : due) {
    // A call may schedule more (entries_ grows) or cancel others: re-read by index.
    if (entries_[index].cancelled) continue;
    if (!entries_[index].owner) {
      entries_[index].cancelled = true;
      continue;
    }
    // Copied out because the call may grow entries_, which would move the stored function while it
    // runs.
    std::function<void()> call = entries_[index].call;
    if (entries_[index].interval < 0) {
      entries_[index].cancelled = true;
    } else {
      // Rescheduled before the call, so the call can cancel its own repeat. With due 1.0 and
      // interval 0.5, now 1.2 gives 1.5; at now 2.3 that is already past, so it becomes just after
      // 2.3 and missed repeats are dropped.
      entries_[index].due += std::max(static_cast<double>(entries_[index].interval), 1e-6);
      if (entries_[index].due <= now) entries_[index].due = now + 1e-6;
    }
    call();
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& entry) { return entry.cancelled || !entry.owner; }),
                 entries_.end());
}

}  // namespace engine
