#include "services/DesktopShareSheet.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

namespace {
// Percent-encodes every byte but the unreserved ones of RFC 3986, so the text is one
// component of the mailto address whatever it holds.
std::string encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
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
