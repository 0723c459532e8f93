#include "services/web/PageOrigin.h"

#include <emscripten.h>

#include <cstdlib>

#include "services/LocalRemoteConfig.h"

namespace services {

namespace {

// The origin of the page ("https://host:port"), or null outside a page or for an
// origin that is not http(s) (a page opened from a file). The caller frees it.
EM_JS(char*, pageOriginText, (), {
  if (typeof location === "undefined" || !/^https?:$/.test(location.protocol)) return 0;
  return stringToNewUTF8(location.origin);
});

}  // namespace

ServiceSettings withPageDefaults(ServiceSettings settings) {
  char* text = pageOriginText();
  if (!text) return settings;
  const std::string origin = text;
  std::free(text);
  if (settings.adsServerUrl.empty()) settings.adsServerUrl = origin;
  if (settings.remoteConfigUrl.empty()) {
    settings.remoteConfigUrl = origin + "/" + LocalRemoteConfig::kSourceFileName;
  }
  return settings;
}

}  // namespace services
