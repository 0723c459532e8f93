#include "app/cli/OutputGuard.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/Preferences.h"
#include "game/ads/Utility.h"
#include "services/LeaderboardServiceSettings.h"
#include "services/LeaderboardStore.h"
#include "services/LeaderboardToken.h"
#include "services/LocalRemoteConfig.h"
#include "services/SimulatedAdNetworkSettings.h"
#include "services/SimulatedConsentServiceSettings.h"

namespace fs = std::filesystem;

namespace {

// Deeper than any sane chain of links; a loop stops here.
constexpr int kMostLinks = 40;

// The file `path` stands for: its folder resolved as far as it exists, then its own
// name followed while it is a link, even to a file that is not there yet.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path current = fs::absolute(path, error);
  for (int link = 0; link < kMostLinks; ++link) {
    const fs::path name = current.filename();
    if (name.empty() || name == "." || name == "..") return fs::weakly_canonical(current, error);
    const fs::path full = fs::weakly_canonical(current.parent_path(), error) / name;
    if (!fs::is_symlink(fs::symlink_status(full, error))) return full;
    const fs::path target = fs::read_symlink(full, error);
    if (error) return full;
    current = target.is_absolute() ? target : full.parent_path() / target;
  }
  return current;
}

bool sameFile(const fs::path& a, const fs::path& b) {
  if (a == b) return true;
  std::error_code error;
  return fs::equivalent(a, b, error);  // hard links and bind mounts; false when either is missing
}

// The names the game keeps in its data directory, with what they are.
std::vector<std::pair<std::string, std::string>> ownNames(const std::string& progressFile) {
  return {
      {progressFile, "the progress file"},
      {engine::Preferences::kFileName, "the settings"},
      {Utility::kCacheFileName, "the ads cache"},
      {services::LocalRemoteConfig::kCacheFileName, "the remote-configuration cache"},
      {services::LocalRemoteConfig::kSourceFileName, "the remote values"},
      {services::LeaderboardStore::kFileName, "the leaderboard database"},
      {services::SimulatedAdNetworkSettings::kFileName, "the ad network's settings"},
      {services::SimulatedConsentServiceSettings::kFileName, "the consent service's settings"},
      {services::LeaderboardServiceSettings::kFileName, "the leaderboard service's settings"},
      {"bindings.txt", "the key bindings"},
      {services::LeaderboardToken::kFileName, "the online boards' token"},
  };
}

// What the data directory's file `name` is, when the game keeps it: one of its own
// files, or one kept beside it (its backup, a copy set aside as damaged, the database's
// journals, a save's temporary); empty else.
std::string ownFile(const std::string& name, const std::string& progressFile) {
  const auto startsWith = [&name](const std::string& prefix) { return name.compare(0, prefix.size(), prefix) == 0; };
  for (const auto& [own, what] : ownNames(progressFile)) {
    if (name == own) return what + " " + own;
    if (startsWith(own + ".") || startsWith(own + "-") || startsWith("." + own + ".")) {
      return name + " (kept with " + what + " " + own + ")";
    }
  }
  return {};
}

}  // namespace

OutputGuard OutputGuard::of(const LaunchOptions& options, const std::string& dataDirectory, std::string progressFile,
                            const std::string& gameDataDirectory) {
  OutputGuard guard;
  guard.dataDirectories.push_back(dataDirectory);
  guard.progressFile = std::move(progressFile);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(gameDataDirectory, error)) {
    guard.inputs.push_back(
        {entry.path().string(), "the game data file " + entry.path().filename().string() + " in " + gameDataDirectory});
  }
  if (!options.replay.empty()) guard.inputs.push_back({options.replay, "the recording that --replay plays"});
  if (!options.script.empty()) guard.inputs.push_back({options.script, "the input script of --script"});
  const std::string& remote = options.remoteConfig;
  if (!remote.empty() && remote.rfind("http://", 0) != 0 && remote.rfind("https://", 0) != 0) {
    guard.inputs.push_back(
        {remote.rfind("file://", 0) == 0 ? remote.substr(7) : remote, "the remote values of --remote-config"});
  }
  return guard;
}

std::string OutputGuard::clash(const LaunchOptions& options) const {
  std::vector<std::pair<std::string, const std::string*>> outputs;
  for (const auto& [option, path] : {std::pair{"--record", &options.record},
                                     {"--summary", &options.summary},
                                     {"--log", &options.logFile},
                                     {"--screenshot", &options.screenshot}}) {
    if (!path->empty() && !(*path == "-" && std::string(option) == "--summary")) outputs.emplace_back(option, path);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const auto& [option, path] = outputs[i];
    const fs::path target = resolved(*path);
    const auto refused = [&, option = option, path = path](const std::string& what) {
      return option + " " + *path + " would write over " + what + "; give another file";
    };
    for (const std::string& directory : dataDirectories) {
      const std::string in = " in the data directory " + directory;
      // By name, so that the files the game has yet to make are guarded too.
      const std::string own = ownFile(target.filename().string(), progressFile);
      if (!own.empty() && sameFile(target.parent_path(), resolved(directory))) return refused(own + in);
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (const std::string file = ownFile(name, progressFile); !file.empty() && sameFile(target, entry.path())) {
          return refused(file + in);
        }
      }
    }
    for (const Input& input : inputs) {
      if (sameFile(target, resolved(input.path))) return refused(input.what);
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (sameFile(target, resolved(*outputs[j].second))) {
        return option + " " + *path + " is the file of " + outputs[j].first + " too; give each its own file";
      }
    }
  }
  return {};
}
