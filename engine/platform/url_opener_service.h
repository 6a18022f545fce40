// Where Application::OpenURL hands a checked address: the platform's opener by
// default, or what a test or a headless run puts in its place (a recorder, so
// that nothing opens a browser). An engine service, so that what one engine's
// run installed goes with that engine. Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/outcome.h"

namespace engine {

class UrlOpenerService : public EngineService {
 public:
  // Receives an address that passed the check and returns whether it was handed over.
  using Opener = std::function<bool(const std::string& url)>;

  // An empty function puts the platform's opener back.
  void SetOpener(Opener opener) { _opener = std::move(opener); }
  bool Open(const std::string& checkedUrl) const;
  // Whether an opener other than the platform's is installed.
  bool HasOpener() const { return static_cast<bool>(_opener); }

  // The platform's own opener, with a warning in the log when it fails.
  static bool OpenWithPlatform(const std::string& checkedUrl);

 private:
  // Hands the address to the platform (on a desktop, the program that picks the
  // user's browser or mail program); defined in the platform's backend folder.
  static Outcome<void> HandToPlatform(const std::string& checkedUrl);

  Opener _opener;
};

}  // namespace engine
