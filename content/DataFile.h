#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// A data file that cannot be used: the message names the file and the key
// ("data/cars.json: cars[3].gearRatios[0]: expected a number from 0.1 to 10").
// The program reports it once and stops.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One JSON object of a data file. Every read checks presence, type and range and
// throws DataError naming the file and the key path.
class DataNode {
 public:
  DataNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node, std::string file,
           std::string path);

  bool has(const std::string& key) const;
  float number(const std::string& key, float min, float max) const;
  int integer(const std::string& key, int min, int max) const;
  bool boolean(const std::string& key) const;
  std::string text(const std::string& key) const;
  std::vector<float> numbers(const std::string& key, float min, float max, std::size_t minCount,
                             std::size_t maxCount) const;
  engine::vec3 vector3(const std::string& key, float min, float max) const;
  // [r, g, b] or [r, g, b, a], each 0..1.
  engine::vec4 colour(const std::string& key) const;
  DataNode child(const std::string& key) const;
  std::vector<DataNode> list(const std::string& key, std::size_t minCount, std::size_t maxCount) const;

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

 private:
  std::shared_ptr<const nlohmann::json> document_;
  const nlohmann::json* node_;
  std::string file_;
  std::string path_;
};

// Reads data files from the data directory (the source tree's data/ unless set).
class DataFile {
 public:
  DataFile() = delete;

  // The root object of `name` (for example "cars.json"); DataError when the file is
  // missing, unreadable, not JSON or not an object.
  static DataNode load(const std::string& name);
  static const std::string& directory();
  static void setDirectory(std::string directory);
};

}  // namespace content
