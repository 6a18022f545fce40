// What the running program says about itself: its version text (the one the
// save record stores) and its product name (window title, dialogs, e-mail
// subjects), fixed at build time and safe to call from any thread; and the
// application services the game asks for on the main thread: which platform
// flavour it runs as, its persistent data folder, opening a web page or an
// e-mail link, quitting, and the frame-rate cap.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/outcome.h"
#include "engine/platform/url_safety.h"

namespace engine {

class Application {
 public:
  // The build's version, e.g. "0.1.0" (the project version in CMake).
  static const std::string& Version();
  // "Chroma Catch".
  static const std::string& ProductName();

  // The run mode the game sees. The desktop build presents itself as Android
  // (store links, back key, ad ids) unless started with --platform ios (IPhone)
  // or --editor (Editor, the developer's desktop mode). Desktop is a plain
  // desktop player, which the game treats as "other platforms".
  enum class PlatformFlavourType { Android = 0, IPhone = 1, Editor = 2, Desktop = 3 };

  // Set by the application from its command line and settings before the first
  // scene is built; Android until then. Main thread.
  static PlatformFlavourType PlatformFlavour();
  static void SetPlatformFlavour(PlatformFlavourType flavour);
  static bool IsEditor() { return PlatformFlavour() == PlatformFlavourType::Editor; }
  // "Android", "IPhone", "Editor" or "Desktop" (the debug overlay shows it).
  static std::string_view PlatformName();

  // The folder where the save file, the log file and the settings live (the
  // data folder, created on demand); fails, saying why, when there is none.
  static Outcome<std::filesystem::path> PersistentDataPath();

  // Receives an address that passed the check and returns whether it was handed
  // over. The default one is the platform's opener (on a desktop, xdg-open); tests
  // and headless runs install a recorder so nothing opens a browser. The opener
  // belongs to the running engine (UrlOpenerService) and goes with it; without
  // an engine the desktop's opener is used.
  using UrlOpener = std::function<bool(const std::string& url)>;
  // An empty function puts the default opener back. Main thread, with an engine.
  static void SetUrlOpener(UrlOpener opener);

  // Opens a web page (http, https) or an e-mail link (mailto) with the
  // desktop's programs. Any other or malformed text (javascript:, file:, empty,
  // control characters, spaces in a web address; see UrlSafety) is refused with
  // a warning in the log and goes nowhere. Returns true when the opener took the
  // address; what happens after that is not followed up. Main thread.
  static bool OpenURL(std::string_view url);
  // The same for a link that came from a server (a banner page, a promoted
  // game): also refused unless it keeps to `rules` (UrlSafety::CheckServerLink).
  static bool OpenServerURL(std::string_view url, const UrlSafety::ServerLinkRules& rules);

  // Asks the engine to stop after the current frame (the front end's loop ends).
  // Without an engine there is nothing to stop: a warning is logged.
  static void Quit();

  // The frame-rate cap the front end applies, in frames per second (<= 0: no
  // cap), passed through to the engine. Without an engine the setter is ignored
  // and the getter answers 0. Main thread.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Vertical sync as a count of display refreshes per frame: 0 is off, 1 and
  // more turn the engine's vertical sync on (the desktop front end cannot wait
  // for more than one refresh, so 2 behaves like 1 there while the count is
  // kept for whoever asks). Counts above 4 are stored as 4, below 0 as 0. The
  // count is kept even without an engine; with one, the engine's flag decides
  // between 0 and the kept count. Main thread.
  static int VSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine
