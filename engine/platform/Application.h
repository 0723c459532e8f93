#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Application services: where data lives, quitting, the network, the browser, the
// screen, and pausing.
class Application {
 public:
  static constexpr const char* kIdentifier = "com.dunmoreworks.skarvel";

  Application(std::string dataDir, bool offline, bool headless);

  static std::string defaultDataDirectory();
  // The absolute data directory that `dataDir` names (empty: the default one).
  static std::string resolveDataDirectory(const std::string& dataDir);

  // Absolute; created on first use.
  const std::string& persistentDataPath() const;
  // The platform's internal files directory; on the desktop the same directory.
  const std::string& internalFilesPath() const { return persistentDataPath(); }
  std::string identifier() const { return kIdentifier; }
  std::string version() const;

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  bool headless() const { return headless_; }

  Reachability internetReachability() const;
  void setOffline(bool offline) { offline_ = offline; }

  // Starts the system browser on the address, without a shell; headless it only
  // records and logs the address. Only http(s) and mailto addresses are opened.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return opened_; }

  void setKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }
  bool keepScreenAwake() const { return keepScreenAwake_; }

  // The window lost or regained focus (desktop), or a test says so; the frame loop
  // tells every component at the start of the next frame.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

 private:
  mutable std::string dataDir_;
  mutable bool dataDirReady_ = false;
  bool offline_;
  bool headless_;
  bool quitRequested_ = false;
  bool keepScreenAwake_ = false;
  bool paused_ = false;
  std::vector<std::string> opened_;
};

}  // namespace engine
