#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// A data file that cannot be used: one message naming the file and the key, e.g.
// "data/store.json: cars[3].price: expected an integer in 0..100000000, got \"abc\"".
// The program prints it and stops.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value of a data file with the key that leads to it ("cars[3].price"). Every
// accessor is required: a missing key, a wrong type or a value out of range throws
// DataFileError.
class DataNode {
 public:
  static constexpr std::size_t kAnyLength = 4096;

  // Members of this object.
  std::int64_t getInt(const std::string& key, std::int64_t min, std::int64_t max) const;
  double getFloat(const std::string& key, double min, double max) const;
  bool getBool(const std::string& key) const;
  std::string getString(const std::string& key, std::size_t minLength = 0, std::size_t maxLength = kAnyLength) const;
  // A key or other secret: checked as getString, but a message never quotes it, only
  // what kind of value is there.
  std::string getSecret(const std::string& key, std::size_t minLength, std::size_t maxLength) const;
  DataNode getObject(const std::string& key) const;
  // The elements, each with its index in the key.
  std::vector<DataNode> getArray(const std::string& key, std::size_t minCount, std::size_t maxCount) const;

  // This value itself (an array element).
  std::int64_t asInt(std::int64_t min, std::int64_t max) const;
  double asFloat(double min, double max) const;
  bool asBool() const;
  std::string asString(std::size_t minLength = 0, std::size_t maxLength = kAnyLength) const;

  // The member `key` of this object, of any type.
  DataNode member(const std::string& key) const;
  // For rules beyond types and ranges: throws with this node's key and the message.
  [[noreturn]] void fail(const std::string& message) const;

  const std::string& key() const { return key_; }

 private:
  friend class DataFile;
  DataNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value, std::string file,
           std::string key);

  [[noreturn]] void expected(const std::string& what) const;

  std::shared_ptr<const nlohmann::json> document_;  // keeps value_ alive
  const nlohmann::json* value_;
  std::string file_;
  std::string key_;
};

// The one reader of the data/*.json files: loads a file and hands out its checked
// values. The root must be an object.
class DataFile {
 public:
  // The folder of the shipped data files: the one the program located at start, else
  // the build tree's (tests and tools run from the build tree).
  static std::string defaultDirectory();
  static void setDefaultDirectory(std::string directory);
  static std::string buildTreeDirectory();

  // Reads <directory>/<name>; throws DataFileError when it cannot be read or parsed.
  static DataFile load(const std::string& name, const std::string& directory = defaultDirectory());

  const DataNode& root() const { return root_; }
  const std::string& path() const { return path_; }

 private:
  DataFile(std::string path, DataNode root) : path_(std::move(path)), root_(std::move(root)) {}

  std::string path_;
  DataNode root_;
};

}  // namespace content
