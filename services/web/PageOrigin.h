#pragma once

#include "services/DesktopServices.h"

namespace services {

// In a page, the ads configuration server and the remote values default to the
// page's own origin ("<origin>/remote_config.json"); addresses given on the command
// line or by the page win. Elsewhere (Node) the settings stay as they are.
ServiceSettings withPageDefaults(ServiceSettings settings);

}  // namespace services
