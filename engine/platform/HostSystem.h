#pragma once

#include <string>

// What `Application` asks of the system it runs on; one implementation per platform
// (the desktop's here, the browser's in web/).
namespace engine::host {

// Some network other than the loopback one is up.
bool networkUp();
// Hands a checked http(s) or mailto address to the system's browser; false, logged,
// when it could not be started.
bool openInBrowser(const std::string& url);

}  // namespace engine::host
