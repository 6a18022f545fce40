/*
 * Answers the game's questions about the running program and passes its requests on to the engine.
 * The flavour and the vsync count sit in one process-wide state that works without an engine,
 * while the installed URL opener, quitting and the frame cap belong to the current engine, so
 * those calls check that one exists first. A link goes through UrlSafety before an opener sees it,
 * and a server's link must pass its own rules and then the general check too.
 */
#include "engine/platform/application.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/url_opener_service.h"
#include "engine/platform/url_safety.h"

namespace engine {

namespace {

constexpr int kMaxVSyncCount = 4;

struct ApplicationState {
  Application::PlatformFlavourType flavour = Application::PlatformFlavourType::Android;
  int vsyncCount = 1;
};

// Built on first use, so it is ready whatever the order of static initialisation. Access takes no
// lock, which is why callers keep to the main thread.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

const std::string& Application::Version() {
  static const std::string version = CHROMA_VERSION;
  return version;
}

const std::string& Application::ProductName() {
  static const std::string name = "Chroma Catch";
  return name;
}

Application::PlatformFlavourType Application::PlatformFlavour() { return State().flavour; }

void Application::SetPlatformFlavour(PlatformFlavourType flavour) { State().flavour = flavour; }

std::string_view Application::PlatformName() {
  switch (PlatformFlavour()) {
    case PlatformFlavourType::Android: return "Android";
    case PlatformFlavourType::IPhone: return "IPhone";
    case PlatformFlavourType::Editor: return "Editor";
    case PlatformFlavourType::Desktop: return "Desktop";
  }
  // Reached only by a value outside the enum, since every enumerator returns above.
  return "Desktop";
}

Outcome<std::filesystem::path> Application::PersistentDataPath() { return DataFolder::Path(); }

void Application::SetUrlOpener(UrlOpener opener) {
  if (!Engine::Exists()) {
    Log::Warning("Application.SetUrlOpener: no engine is running; the desktop's opener stays");
    return;
  }
  Engine::Current().Service<UrlOpenerService>().SetOpener(std::move(opener));
}

bool Application::OpenURL(std::string_view url) {
  auto checked = UrlSafety::Check(url);
  if (!checked) {
    Log::Warning(fmt::format("Application.OpenURL refused \"{}\": {}", UrlSafety::Printable(url), checked.Error()));
    return false;
  }
  if (!Engine::Exists()) return UrlOpenerService::OpenWithPlatform(checked.Value());
  return Engine::Current().Service<UrlOpenerService>().Open(checked.Value());
}

bool Application::OpenServerURL(std::string_view url, const UrlSafety::ServerLinkRules& rules) {
  auto checked = UrlSafety::CheckServerLink(url, rules);
  if (!checked) {
    Log::Warning(fmt::format("Application.OpenURL refused the server's link \"{}\": {}", UrlSafety::Printable(url),
                             checked.Error()));
    return false;
  }
  return OpenURL(checked.Value());
}

void Application::Quit() {
  if (!Engine::Exists()) {
    Log::Warning("Application.Quit: no engine is running");
    return;
  }
  Engine::Current().RequestQuit();
}

int Application::TargetFrameRate() { return Engine::Exists() ? Engine::Current().TargetFrameRate() : 0; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  if (Engine::Exists()) Engine::Current().SetTargetFrameRate(framesPerSecond);
}

int Application::VSyncCount() {
  const int stored = State().vsyncCount;
  if (!Engine::Exists()) return stored;
  // Someone may have switched the engine's flag directly; the flag wins.
  if (!Engine::Current().VSync()) return 0;
  // The engine's flag is on here, so a stored 0 must not be reported: after SetVSyncCount(0) and a
  // direct switch-on the answer is 1, while a stored 2 stays 2.
  return std::max(stored, 1);
}

void Application::SetVSyncCount(int count) {
  // The clamped count decides the flag: 7 is kept as 4 and turns sync on, -1 is kept as 0 and
  // turns it off.
  State().vsyncCount = std::clamp(count, 0, kMaxVSyncCount);
  if (Engine::Exists()) Engine::Current().SetVSync(State().vsyncCount > 0);
}

}  // namespace engine
