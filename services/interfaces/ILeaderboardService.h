#pragma once

#include <functional>
#include <string>

namespace services {

// The platform's leaderboards: a signed-in player reports whole numbers to boards
// named by id. Every callback reaches the main thread on a later frame than the call.
class ILeaderboardService {
 public:
  enum class SignInStatus { Success, Canceled, InternalError };

  virtual ~ILeaderboardService() = default;
  virtual void activate(bool debugLogging) = 0;
  virtual bool isSignedIn() const = 0;
  virtual void signIn(std::function<void(SignInStatus)> done) = 0;
  virtual void reportScore(int value, const std::string& boardId, std::function<void(bool reported)> done) = 0;
  virtual void showLeaderboards() = 0;
};

inline const char* signInStatusName(ILeaderboardService::SignInStatus status) {
  switch (status) {
    case ILeaderboardService::SignInStatus::Success: return "Success";
    case ILeaderboardService::SignInStatus::Canceled: return "Canceled";
    default: return "InternalError";
  }
}

}  // namespace services
