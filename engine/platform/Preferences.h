#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Persistent key -> int / float / string store in <data dir>/preferences.json (or
// another file of its own). Values set during a frame reach the disk when that frame
// ends (Runtime calls flush); each write replaces the file atomically. A file that
// cannot be read is kept aside with a warning and the store starts empty; when it
// cannot be kept aside it is never written over, and every flush of that program
// reports the failure. The store never grows past what it reads back: a value that
// would make the file larger than kMaxFileBytes is not kept (logged).
class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  // Empty directory: memory only (tests that do not care about the disk).
  explicit Preferences(std::string directory, const std::string& fileName = kFileName);

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();
  // Moves those of `keys` that this store holds, with their values, into `other`.
  void moveTo(Preferences& other, const std::vector<std::string>& keys);

  // Writes now if anything changed; false when the write failed (logged once).
  bool flush();
  bool dirty() const { return dirty_; }
  // The latest write failed and the settings on disk are behind.
  bool saveFailed() const { return saveFailed_; }
  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void load();
  // The value of `key` when it is a T; a value of another type reads as none, with a
  // warning the first time for each key.
  template <class T>
  const T* stored(const std::string& key, const char* asked) const;
  void set(const std::string& key, Value value);
  // At least as many bytes as the entry takes in the file.
  static std::size_t fileBytes(const std::string& key, const Value& value);

  std::string directory_;
  std::string path_;
  std::map<std::string, Value> values_;
  std::size_t bytes_;
  bool dirty_ = false;
  bool saveFailed_ = false;
  bool keepDamagedFile_ = false;  // damaged and could not be kept aside
  bool fullLogged_ = false;
  mutable std::set<std::string> mismatchWarned_;
};

}  // namespace engine
