/*
 * Formats a line from the application's details and the buildType setting; Line has no side effect
 * on the log, and Start passes its text to Debug::Log.
 */
#include "game/debug/startup_log.h"

#include <fmt/core.h>

#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "game/debug/debug.h"

namespace game {

std::string StartupLog::Line() {
  return fmt::format("{} {} started ({}, {} build)", engine::Application::ProductName(), engine::Application::Version(),
                     engine::Application::PlatformName(), engine::Settings::Current().String("buildType"));
}

void StartupLog::Start() { Debug::Log(Line()); }

}  // namespace game
