#pragma once

#include <functional>
#include <string>

namespace services {

// The platform's share sheet; the result may come on any thread.
class IShareSheet {
 public:
  struct Result {
    std::string name;         // e.g. "Completed", "Dismissed"
    std::string selectedApp;  // the target the player chose, or empty
  };
  virtual ~IShareSheet() = default;
  virtual void share(const std::string& subject, const std::string& message, const std::string& url,
                     std::function<void(const Result&)> done) = 0;
};

}  // namespace services
