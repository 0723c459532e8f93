#include "services/DesktopShareSheet.h"

#include <curl/curl.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

namespace {
std::string encode(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string encoded = escaped ? escaped : "";
  curl_free(escaped);
  return encoded;
}
}  // namespace

void DesktopShareSheet::share(const std::string& subject, const std::string& message, const std::string& url,
                              std::function<void(const Result&)> done) {
  const std::string body = url.empty() ? message : message + "\n" + url;
  const bool opened = engine::application().openURL("mailto:?subject=" + encode(subject) + "&body=" + encode(body));
  const Result result{opened ? "Completed" : "Failed", opened ? "mail" : ""};
  engine::mainThread().post([done, result] {
    if (done) done(result);
  });
}

}  // namespace services
