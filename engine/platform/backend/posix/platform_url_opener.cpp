// This platform's URL opener: the desktop's own, started as a program.
#include "engine/platform/backend/posix/desktop_url_opener.h"
#include "engine/platform/url_opener_service.h"

namespace engine {

Outcome<void> UrlOpenerService::HandToPlatform(const std::string& checkedUrl) {
  return DesktopUrlOpener::Open(checkedUrl);
}

}  // namespace engine
