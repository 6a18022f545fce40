/*
 * Sends an address to the installed opener when there is one, else to the platform's, whose
 * failure is logged and returned as false. Nothing is checked here, so callers must pass an
 * address that has been.
 */
#include "engine/platform/url_opener_service.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

bool UrlOpenerService::Open(const std::string& checkedUrl) const {
  return _opener ? _opener(checkedUrl) : OpenWithPlatform(checkedUrl);
}

bool UrlOpenerService::OpenWithPlatform(const std::string& checkedUrl) {
  auto opened = HandToPlatform(checkedUrl);
  if (!opened) Log::Warning(fmt::format("Application.OpenURL: {}", opened.Error()));
  return opened.Ok();
}

}  // namespace engine
