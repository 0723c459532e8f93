#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

// The platform log: standard error, and a file when one is opened. Each line is
// written as "I: text", "W: text" or "E: text" and flushed at once, so that a crash
// loses nothing.
void write(Level level, std::string_view text);
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

// Also copy every line to this file (appending); false when it cannot be opened.
bool openFile(const std::string& path);
void closeFile();
void setStandardErrorEnabled(bool enabled);

// Observers see every line with its level (tests, the headless summary).
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

const char* levelName(Level level);

}  // namespace engine::log
