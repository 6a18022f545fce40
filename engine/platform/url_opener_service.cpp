#include "engine/platform/url_opener_service.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/desktop_url_opener.h"

namespace engine {

bool UrlOpenerService::Open(const std::string& checkedUrl) const {
  return _opener ? _opener(checkedUrl) : OpenWithDesktop(checkedUrl);
}

bool UrlOpenerService::OpenWithDesktop(const std::string& checkedUrl) {
  auto opened = DesktopUrlOpener::Open(checkedUrl);
  if (!opened) Log::Warning(fmt::format("Application.OpenURL: {}", opened.Error()));
  return opened.Ok();
}

}  // namespace engine
