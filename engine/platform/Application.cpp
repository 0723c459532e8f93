/*
 * Answers questions about the data directory, the version, the network and the browser. The
 * constructor settles the directory as an absolute path once, but it is created only when the path
 * is first asked for. Network and browser requests pass local checks here before they reach the
 * host functions, so an offline or headless run is answered without asking the system.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/HostSystem.h"
#include "engine/platform/Log.h"

namespace engine {

Application::Application(std::string dataDir, bool offline, bool headless)
    : dataDir_(resolveDataDirectory(dataDir)), offline_(offline), headless_(headless) {}

std::string Application::resolveDataDirectory(const std::string& dataDir) {
  std::string resolved = dataDir.empty() ? defaultDataDirectory() : dataDir;
  std::error_code code;
  const auto absolute = std::filesystem::absolute(resolved, code);
  // Normalizing turns "/a/./b/../c/" into "/a/c/", and the loop below cuts it to "/a/c"; a lone
  // "/" stays. If absolute() fails, the path is kept as given.
  if (!code) resolved = absolute.lexically_normal().string();
  while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

std::string Application::defaultDataDirectory() {
  // A relative XDG_DATA_HOME is passed over, since it would name another directory for each place
  // the program is started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return files::join(xdg, "skarvel");
  if (const char* home = std::getenv("HOME"); home && *home)
    return files::join(files::join(home, ".local/share"), "skarvel");
  return std::filesystem::temp_directory_path().string() + "/skarvel";
}

const std::string& Application::persistentDataPath() const {
  if (!dataDirReady_) {
    if (!files::makeDirectories(dataDir_)) log::error("Cannot create the data directory " + dataDir_);
    // Set after a failure too, so creation is tried and its error logged only once.
    dataDirReady_ = true;
  }
  return dataDir_;
}

std::string Application::version() const { return SKARVEL_VERSION; }

Reachability Application::internetReachability() const {
  if (offline_) return Reachability::NotReachable;
  return host::networkUp() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

bool Application::openURL(const std::string& url) {
  const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!allowed) {
    log::warning("Refusing to open an address that is not http(s) or mailto: " + url);
    return false;
  }
  // Recorded before the browser is tried, so the list also holds addresses whose browser failed to
  // start.
  opened_.push_back(url);
  if (headless_) {
    log::info("Open URL: " + url);
    return true;
  }
  return host::openInBrowser(url);
}

}  // namespace engine
