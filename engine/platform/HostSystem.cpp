#include "engine/platform/HostSystem.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine::host {

bool networkUp() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) up = true;
  }
  ::freeifaddrs(list);
  return up;
}

bool openInBrowser(const std::string& url) {
  // The address is one argument of xdg-open: no shell ever sees it.
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    log::error("Cannot start the browser (xdg-open) for " + url);
    return false;
  }
  // xdg-open hands over to the browser and exits quickly; reap it so no zombie stays.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return true;
}

}  // namespace engine::host
