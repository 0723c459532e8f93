/*
 * Sends each message to standard error, an optional file and the registered sinks. All of these
 * live in one shared state behind one mutex, so lines from different threads do not mix and the
 * outputs can change while others log. Sinks run inside that lock, so a slow one holds up every
 * thread that logs.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine::log {

namespace {
struct State {
  // A plain mutex would deadlock when a sink logs from within write.
  std::recursive_mutex mutex;  // worker threads log too; a sink may log again
  std::FILE* file = nullptr;
  bool toStandardError = true;
  std::map<int, Sink> sinks;
  int nextSink = 1;
};
State& state() {
  // Built on first use, so logging already works while other static objects are being constructed.
  static State instance;
  return instance;
}
char levelLetter(Level level) {
  switch (level) {
    case Level::Info: return 'I';
    case Level::Warning: return 'W';
    case Level::Error: return 'E';
  }
  return '?';
}
}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

void write(Level level, std::string_view text) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const char letter = levelLetter(level);
  if (s.toStandardError) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%c: %.*s\n", letter, static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
  }
  if (s.file) {
    std::fprintf(s.file, "%c: %.*s\n", letter, static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

bool openFile(const std::string& path) {
  // Opened before the current file is closed, so a failure leaves the earlier log file in use.
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return false;
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = file;
  return true;
}

void closeFile() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // Cleared so that write skips the file and a second close does nothing.
  s.file = nullptr;
}

void setStandardErrorEnabled(bool enabled) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.toStandardError = enabled;
}

int addSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer sink.
  const int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void removeSink(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

}  // namespace engine::log
