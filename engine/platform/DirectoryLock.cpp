/*
 * Opens the directory and takes a non-blocking exclusive flock on it in the constructor. The open
 * descriptor is the lock, and the destructor gives it up by closing it. No exception reports a
 * failure, so callers must check the outcome before they write.
 */
#include "engine/platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DirectoryLock::DirectoryLock(const std::string& directory) {
  fd_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = "cannot open " + directory + ": " + std::strerror(errno);
    return;
  }
  int result = 0;
  // Only an interrupting signal leads to another try; a lock held elsewhere fails at once.
  while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) {
    outcome_ = Outcome::Held;
    return;
  }
  // errno is read here and in the message before close, which may change it.
  outcome_ = errno == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
  problem_ = outcome_ == Outcome::InUse ? directory + " is in use by another program"
                                        : "cannot lock " + directory + ": " + std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
