#include "services/WorkerThread.h"

// The page has no threads, so the "worker" is the main thread: a job runs as it is
// handed over. What the job posts to the main-thread queue still lands on a later
// frame, as it does natively.
namespace services {

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() { stopping_ = true; }

void WorkerThread::post(std::function<void()> job) {
  if (!stopping_) job();
}

void WorkerThread::runAndWait(std::function<void()> job) { post(std::move(job)); }

}  // namespace services
