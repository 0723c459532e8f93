#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace testing_support {

// Records every platform log line while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<engine::log::Level, std::string>>& lines() const { return lines_; }
  int count(engine::log::Level level) const;
  // Lines containing `text`.
  int countContaining(const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::pair<engine::log::Level, std::string>> lines_;
  int id_;
};

}  // namespace testing_support
