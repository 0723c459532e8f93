#include <emscripten.h>

#include "engine/platform/HostSystem.h"
#include "engine/platform/Log.h"

namespace {

// Under Node (the headless game) there is no navigator: the network counts as up.
EM_JS(int, browserOnline, (), { return typeof navigator === "undefined" || navigator.onLine ? 1 : 0; });

// The address arrives as data, never as script text.
EM_JS(int, openNewTab, (const char* url), {
  if (typeof window === "undefined") return 0;
  window.open(UTF8ToString(url), "_blank", "noopener");
  return 1;
});

}  // namespace

namespace engine::host {

bool networkUp() { return browserOnline() != 0; }

bool openInBrowser(const std::string& url) {
  if (openNewTab(url.c_str())) return true;
  log::error("Cannot open a new tab for " + url);
  return false;
}

}  // namespace engine::host
