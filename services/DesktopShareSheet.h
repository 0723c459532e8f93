#pragma once

#include "services/interfaces/IShareSheet.h"

namespace services {

// The desktop has no share sheet: sharing opens a new mail with the subject, the
// message and the link in the system's mail program.
class DesktopShareSheet : public IShareSheet {
 public:
  void share(const std::string& subject, const std::string& message, const std::string& url,
             std::function<void(const Result&)> done) override;
};

}  // namespace services
