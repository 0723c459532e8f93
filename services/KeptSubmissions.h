#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The runs waiting for the online boards, kept in a folder of the data directory
// ("leaderboard_waiting"), one file a run holding the body it is sent with, so that a
// run survives a lost connection and the program's end until the server answers.
// Each file is written atomically; the folder is held to a number of runs and of
// bytes, the oldest going first. Main thread only.
class KeptSubmissions {
 public:
  static constexpr const char* kFolderName = "leaderboard_waiting";
  static constexpr int kMaxRuns = 32;
  static constexpr std::uintmax_t kMaxBytes = 96u << 20;

  struct Kept {
    std::string name;  // the file's, to remove it once the server answered
    std::string body;
  };

  explicit KeptSubmissions(const std::string& dataDir, int maxRuns = kMaxRuns, std::uintmax_t maxBytes = kMaxBytes);

  // False, with `error` saying why, when the run could not be kept.
  bool keep(const std::string& body, std::string* error);
  // The oldest kept run; a file that does not read as a run is logged, set aside and
  // passed over.
  std::optional<Kept> oldest();
  void remove(const std::string& name);
  int count() const { return static_cast<int>(files_.size()); }
  const std::string& folder() const { return folder_; }

 private:
  struct File {
    std::string name;
    std::uintmax_t bytes;
  };
  void dropOldest(const std::string& why);

  std::string folder_;
  int maxRuns_;
  std::uintmax_t maxBytes_;
  std::vector<File> files_;  // oldest first
  std::uint64_t nextNumber_ = 1;
};

}  // namespace services
