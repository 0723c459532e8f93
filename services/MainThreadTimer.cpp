/*
 * Delayed work and per-frame checks sit in a shared State that one self-reposting main-thread tick
 * walks each frame. Adding work starts the tick if none is running, and it stops once both lists
 * are empty. The posted tick holds the State weakly, so destroying the timer drops whatever is
 * still waiting.
 */
#include "services/MainThreadTimer.h"

#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

namespace {
double now() { return engine::Runtime::current().time().unscaledTime(); }
}  // namespace

struct MainThreadTimer::State {
  struct Entry {
    double due;
    std::function<void()> work;
  };
  std::vector<Entry> entries;
  std::vector<std::function<bool()>> checks;
  bool ticking = false;
};

MainThreadTimer::MainThreadTimer() : state_(std::make_shared<State>()) {}

MainThreadTimer::~MainThreadTimer() = default;

void MainThreadTimer::schedule(double delaySeconds, std::function<void()> work) {
  state_->entries.push_back({now() + delaySeconds, std::move(work)});
  ensureTicking();
}

void MainThreadTimer::everyFrame(std::function<bool()> check) {
  state_->checks.push_back(std::move(check));
  ensureTicking();
}

void MainThreadTimer::ensureTicking() {
  // The flag stays set while callbacks run, so work that schedules more work does not start a
  // second chain of ticks.
  if (state_->ticking) return;
  state_->ticking = true;
  std::weak_ptr<State> weak = state_;
  engine::mainThread().post([weak] { tick(weak); });
}

void MainThreadTimer::tick(const std::weak_ptr<State>& weak) {
  std::shared_ptr<State> state = weak.lock();
  if (!state) return;
  const double time = now();
  std::vector<std::function<void()>> due;
  for (auto it = state->entries.begin(); it != state->entries.end();) {
    if (it->due <= time) {
      due.push_back(std::move(it->work));
      it = state->entries.erase(it);
    } else {
      ++it;
    }
  }
  // Due work and checks leave the state before they run, so callbacks may add to either list
  // without disturbing these loops. Work added with delay 0 waits for the next tick.
  std::vector<std::function<bool()>> checks = std::move(state->checks);
  state->checks.clear();
  for (auto& work : due) work();
  for (auto& check : checks) {
    if (check()) state->checks.push_back(std::move(check));
  }
  if (state->entries.empty() && state->checks.empty()) {
    state->ticking = false;
    return;
  }
  engine::mainThread().post([weak] { tick(weak); });
}

}  // namespace services
