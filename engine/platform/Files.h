#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// Replaces `path` with `contents` so that a crash at any moment leaves either the
// old file or the new one: temporary file in the same directory, flush to disk,
// rename over, sync the directory. On failure the old file is untouched and `error`
// says why. The file has `mode` from its creation on (0600: only its owner ever reads it).
bool writeAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr,
                     unsigned mode = 0644);

// The whole file, or nothing when it cannot be read. Files over maxBytes count as
// unreadable, so a hostile file cannot take all memory.
std::optional<std::string> readWhole(const std::string& path, std::size_t maxBytes = 64u << 20);

// Removes temporary files that a writer killed mid-write left beside `path`. Every
// temporary there counts as stale, so call it only while this program holds the
// directory (see DirectoryLock) or nobody else writes there.
void removeStaleTemporaries(const std::string& path);

bool exists(const std::string& path);
// Why `path` is no plain file of the data directory (a symbolic link, a folder, a FIFO,
// a device), or empty when it is one or is not there. The game never follows a link in
// place of its own files: writing through one would change a file elsewhere, and
// replacing it would quietly cut the link.
std::string notPlainFile(const std::string& path);
// Creates the directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);
std::string join(const std::string& directory, const std::string& name);

// Keeps a damaged file next to it under a name that says so and does not overwrite an
// earlier one: moved there, or copied when it cannot be moved (the original then
// stays). Returns the new path, or empty when neither worked: the caller must then
// never write over the file.
std::string setAside(const std::string& path);

// Replaces `to` with a copy of `from`, atomically; false when `from` cannot be read or
// `to` cannot be written.
bool copyAtomically(const std::string& from, const std::string& to, std::string* error = nullptr);

}  // namespace engine::files
