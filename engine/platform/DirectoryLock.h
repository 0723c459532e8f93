#pragma once

#include <string>

namespace engine {

// Holds an exclusive lock on a directory while it lives, so that two programs never
// write the same player's data. The lock is the directory's own (flock on it): it
// needs no file of its own, works on a read-only directory and is released by the
// system when the program dies, even under kill -9.
class DirectoryLock {
 public:
  enum class Outcome { Held, InUse, Unavailable };

  explicit DirectoryLock(const std::string& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // InUse: another holder has it; Unavailable: the directory cannot be opened.
  Outcome outcome() const { return outcome_; }
  // Why the lock is not held, for the message; empty when it is.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
  std::string problem_;
};

}  // namespace engine
