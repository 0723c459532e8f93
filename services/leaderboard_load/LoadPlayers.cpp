/*
 * Writes players as lines of id, token and name parted by tabs, and reads them back. Both
 * directions put the path and the reason in problem when they fail, and one bad line makes load()
 * refuse the whole file.
 */
#include "services/leaderboard_load/LoadPlayers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace services {

bool LoadPlayers::save(const std::string& path, const std::vector<LoadPlayer>& players, std::string& problem) {
  std::string text;
  for (const LoadPlayer& player : players) text += player.id + '\t' + player.token + '\t' + player.name + '\n';
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) {
    problem = path + ": " + std::strerror(errno);
    return false;
  }
  // An older file of another mode keeps it through O_TRUNC.
  bool written = ::fchmod(file, 0600) == 0;
  // A write may take only part of the text: if 60 of 100 bytes went out, the next one starts at
  // byte 60. An interrupted write is tried again.
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(file, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  // The reason is read before close, which could change errno.
  if (!written) problem = path + ": " + std::strerror(errno);
  ::close(file);
  return written;
}

std::optional<std::vector<LoadPlayer>> LoadPlayers::load(const std::string& path, std::string& problem) {
  std::ifstream file(path);
  if (!file) {
    problem = path + ": cannot be read";
    return std::nullopt;
  }
  std::vector<LoadPlayer> players;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    LoadPlayer player;
    std::istringstream fields(line);
    // The name takes the rest of the line, further tabs included. A blank line already fails at
    // the id.
    if (!std::getline(fields, player.id, '\t') || !std::getline(fields, player.token, '\t') ||
        !std::getline(fields, player.name) || player.id.empty() || player.token.empty()) {
      problem = path + ":" + std::to_string(number) + ": wants a player's id, token and name, tab separated";
      return std::nullopt;
    }
    players.push_back(std::move(player));
  }
  if (players.empty()) {
    problem = path + ": holds no players";
    return std::nullopt;
  }
  return players;
}

}  // namespace services
