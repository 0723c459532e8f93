#include "engine/platform/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

Application::Application(std::string dataDir, bool offline, bool headless)
    : dataDir_(resolveDataDirectory(dataDir)), offline_(offline), headless_(headless) {}

std::string Application::resolveDataDirectory(const std::string& dataDir) {
  std::string resolved = dataDir.empty() ? defaultDataDirectory() : dataDir;
  std::error_code code;
  const auto absolute = std::filesystem::absolute(resolved, code);
  if (!code) resolved = absolute.lexically_normal().string();
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

std::string Application::defaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return files::join(xdg, "skarvel");
  if (const char* home = std::getenv("HOME"); home && *home)
    return files::join(files::join(home, ".local/share"), "skarvel");
  return std::filesystem::temp_directory_path().string() + "/skarvel";
}

const std::string& Application::persistentDataPath() const {
  if (!dataDirReady_) {
    if (!files::makeDirectories(dataDir_)) log::error("Cannot create the data directory " + dataDir_);
    dataDirReady_ = true;
  }
  return dataDir_;
}

std::string Application::version() const { return SKARVEL_VERSION; }

Reachability Application::internetReachability() const {
  if (offline_) return Reachability::NotReachable;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) up = true;
  }
  ::freeifaddrs(list);
  return up ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

bool Application::openURL(const std::string& url) {
  const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!allowed) {
    log::warning("Refusing to open an address that is not http(s) or mailto: " + url);
    return false;
  }
  opened_.push_back(url);
  if (headless_) {
    log::info("Open URL: " + url);
    return true;
  }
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

}  // namespace engine
