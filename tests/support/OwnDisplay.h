#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace testing_support {

// A virtual screen of the test's own: on a display shared with other tests their windows
// take the focus, which pauses the run and holds the pad's and the mouse's events back.
class OwnDisplay {
 public:
  OwnDisplay() {
    // Xvfb looks for a free display beside other tests' servers starting at the same
    // moment: should it end all the same, it is given a few tries.
    for (int attempt = 0; attempt < 5 && !up_; ++attempt) start();
  }
  ~OwnDisplay() {
    if (up_ && shared_) setenv("DISPLAY", shared_->c_str(), 1);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  bool up() const { return up_; }

 private:
  void start() {
    int ready[2];
    if (pipe(ready) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb writes the number and then its newline, and ends when the newline cannot be
    // written: the pipe is read up to it, never closed after the digits alone.
    char number[16] = {};
    std::size_t got = 0;
    while (server_ > 0 && got < sizeof number - 1 && !std::memchr(number, '\n', got)) {
      const ssize_t more = read(ready[0], number + got, sizeof number - 1 - got);
      if (more < 0 && errno == EINTR) continue;
      if (more <= 0) break;
      got += static_cast<std::size_t>(more);
    }
    close(ready[0]);
    const std::size_t digits = std::memchr(number, '\n', got) ? std::strspn(number, "0123456789") : 0;
    if (digits == 0 || waitpid(server_, nullptr, WNOHANG) != 0) {
      if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
      }
      server_ = -1;
      return;
    }
    if (const char* shared = std::getenv("DISPLAY")) shared_ = shared;
    std::string name(1, ':');
    name.append(number, digits);
    setenv("DISPLAY", name.c_str(), 1);
    up_ = true;
  }

  pid_t server_ = -1;
  bool up_ = false;
  std::optional<std::string> shared_;
};

}  // namespace testing_support
