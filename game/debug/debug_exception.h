// Copies every uncaught error that reaches the engine log (entries of type
// Exception) into the log file, the message and then the first frame of its
// stack trace (cut after the first ")"), each as a LogException line, and onto
// the on-screen debug log. Lives on the debug object beside DebugFile and
// DebugScreen, whose components it takes when created. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "game/debug/debug_file.h"
#include "game/debug/debug_screen.h"

namespace game {

class DebugException : public engine::Component {
 public:
  // Subscribed to the engine log; acts on LogType::Exception only.
  void HandleEngineLog(std::string_view logString, std::string_view stackTrace, engine::LogType log);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<DebugFile> _debugFile;
  engine::Handle<DebugScreen> _debugScreen;
  engine::Log::ListenerId _listener = 0;
};

}  // namespace game
