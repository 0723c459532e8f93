/*
 * Writes, reads, copies and sets aside files through POSIX calls and std::filesystem. Every write
 * goes through writeAtomically, which fills a temporary beside the target and renames it into
 * place; copyAtomically is readWhole followed by that, and setAside falls back on the copy when a
 * plain rename fails. The writer and removeStaleTemporaries share temporaryPrefix, so the cleanup
 * looks for the names the writer makes. Nothing here keeps state between calls.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace engine::files {

namespace {
std::string errnoText() { return std::strerror(errno); }

// write may take only part of the data, so the loop drops what was taken and goes on; after EINTR
// it repeats the same piece. On false, errno still holds the reason for errnoText.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The writer's temporaries beside a file are named ".name.XXXXXX".
std::string temporaryPrefix(const std::filesystem::path& target) {
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += '.';
  return prefix;
}
}  // namespace

bool writeAtomically(const std::string& path, std::string_view contents, std::string* error, unsigned mode) {
  const std::filesystem::path target(path);
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (directory / (temporaryPrefix(target) + "XXXXXX")).string();
  // mkstemp fills in the six X in place, so from here on `temporary` holds the real name.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    if (error) *error = "cannot create a temporary file in " + directory.string() + ": " + errnoText();
    return false;
  }
  ::fchmod(fd, static_cast<mode_t>(mode));  // mkstemp made it 0600
  bool ok = writeAll(fd, contents);
  std::string why = ok ? "" : "cannot write " + temporary + ": " + errnoText();
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = "cannot flush " + temporary + ": " + errnoText();
  }
  // The descriptor is closed whatever happened before, but a close error counts only when nothing
  // failed earlier, so `why` keeps the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = "cannot close " + temporary + ": " + errnoText();
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    why = "cannot replace " + path + ": " + errnoText();
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    if (error) *error = why;
    return false;
  }
  // The rename itself must reach the disk too.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::string> readWhole(const std::string& path, std::size_t maxBytes) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, code);
  if (code || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data(static_cast<std::size_t>(size), '\0');
  in.read(data.data(), static_cast<std::streamsize>(size));
  // The file may have shrunk since its size was taken; gcount keeps the bytes really read and cuts
  // the zero padding.
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

void removeStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = temporaryPrefix(target);
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(directory, code)) {
    const std::string name = entry.path().filename().string();
    // mkstemp's six random characters follow the prefix.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::filesystem::remove(entry.path(), code);
    }
  }
}

bool exists(const std::string& path) {
  std::error_code code;
  return std::filesystem::exists(path, code);
}

// lstat looks at a link itself, where stat would report on its target.
std::string notPlainFile(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link, which the game does not follow";
  if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
  return "it is not a regular file";
}

bool makeDirectories(const std::string& path) {
  std::error_code code;
  std::filesystem::create_directories(path, code);
  // create_directories returns false when nothing had to be created, so the answer comes from
  // looking at the result.
  return std::filesystem::is_directory(path, code);
}

std::string join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return (std::filesystem::path(directory) / name).string();
}

std::string setAside(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first try uses the bare stamp and later ones add -1 to -99, so files set aside within the
  // same second get different names. Only a taken name leads to another try; at a free one, rename
  // and then the copy decide the result.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string aside = path + ".damaged-" + stamp;
    if (attempt) aside.append("-").append(std::to_string(attempt));
    if (exists(aside)) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    if (copyAtomically(path, aside)) return aside;
    return {};
  }
  return {};
}

// readWhole's default limit applies: a source over 64 MiB (64u << 20 bytes) counts as unreadable,
// and `to` is left as it was.
bool copyAtomically(const std::string& from, const std::string& to, std::string* error) {
  const std::optional<std::string> text = readWhole(from);
  if (!text) {
    if (error) *error = "cannot read " + from;
    return false;
  }
  return writeAtomically(to, *text, error);
}

}  // namespace engine::files
