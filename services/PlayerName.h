#pragma once

#include <string>

namespace services {

// A player's name on the online boards: what the server accepts and the game's name
// screen lets a player type. Whether it is free is the server's to say.
struct PlayerName {
  static constexpr int kMinLength = 2;
  static constexpr int kMaxLength = 16;

  // "" when `name` can be a player's name, else why not, in words for the player:
  // 2 to 16 printable ASCII characters, no space at either end nor two in a row.
  static std::string problem(const std::string& name);
};

}  // namespace services
