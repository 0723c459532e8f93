#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace leaderboard_server {

// The verifications that may run at once: a submission waits for a free slot, for a
// while at most.
class WorkerSlots {
 public:
  explicit WorkerSlots(int count) : free_(count) {}

  class Held {
   public:
    explicit Held(WorkerSlots* slots) : slots_(slots) {}
    ~Held() {
      if (slots_) slots_->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    explicit operator bool() const { return slots_ != nullptr; }

   private:
    WorkerSlots* slots_;
  };

  // A slot, or none when every slot stayed busy for `patience` or the slots are closed.
  Held take(std::chrono::milliseconds patience);
  // The server is ending: no one waits for a slot any more.
  void close();

 private:
  void release();

  std::mutex mutex_;
  std::condition_variable freed_;
  int free_;
  bool closed_ = false;
};

}  // namespace leaderboard_server
