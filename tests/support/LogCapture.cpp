/*
 * Collects log lines through a sink registered for the object's lifetime.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
  // The sink holds `this`, so the destructor must remove it. Each text is copied into a string, as
  // a string_view owns nothing.
  id_ = engine::log::addSink([this](engine::log::Level level, std::string_view text) { lines_.emplace_back(level, text); });
}

LogCapture::~LogCapture() { engine::log::removeSink(id_); }

int LogCapture::count(engine::log::Level level) const {
  int n = 0;
  for (const auto& line : lines_) n += line.first == level;
  return n;
}

int LogCapture::countContaining(const std::string& text) const {
  int n = 0;
  for (const auto& line : lines_) n += line.second.find(text) != std::string::npos;
  return n;
}

}  // namespace testing_support
