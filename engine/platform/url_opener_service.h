// Where Application::OpenURL hands a checked address: the desktop's opener by
// default, or what a test or a headless run puts in its place (a recorder, so
// that nothing opens a browser). An engine service, so that what one engine's
// run installed goes with that engine. Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class UrlOpenerService : public EngineService {
 public:
  // Receives an address that passed the check and returns whether it was handed over.
  using Opener = std::function<bool(const std::string& url)>;

  // An empty function puts the desktop's opener back.
  void SetOpener(Opener opener) { _opener = std::move(opener); }
  bool Open(const std::string& checkedUrl) const;
  // Whether an opener other than the desktop's is installed.
  bool HasOpener() const { return static_cast<bool>(_opener); }

  // The desktop's opener (DesktopUrlOpener), with a warning in the log when it fails.
  static bool OpenWithDesktop(const std::string& checkedUrl);

 private:
  Opener _opener;
};

}  // namespace engine
