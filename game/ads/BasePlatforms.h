#pragma once

#include <functional>
#include <optional>
#include <string>

// Holds the facade's name-dispatch callback: (operation name, argument or none).
class BasePlatforms {
 public:
  using PlatformCallback = std::function<void(const std::string& method, const std::optional<std::string>& value)>;

  void Initialize(PlatformCallback callback);
  void Callback(const std::string& method, const std::optional<std::string>& value) const;

 private:
  PlatformCallback callback;
};
