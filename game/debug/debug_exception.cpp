/*
 * Subscribes to the engine log in Awake and unsubscribes in OnDestroy; in between, HandleEngineLog
 * passes exceptions to whichever of the two sibling components is still alive.
 */
#include "game/debug/debug_exception.h"

#include "engine/core/game_object.h"
#include "game/util/string_extension.h"

namespace game {

void DebugException::Awake() {
  // Nothing else subscribes, so a component disabled at this point stays deaf even if it is
  // enabled later.
  if (!Enabled()) return;
  _debugFile = GetComponent<DebugFile>();
  _debugScreen = GetComponent<DebugScreen>();
  // The listener holds a handle, not `this`, so a call after the component is gone does nothing.
  engine::Handle<DebugException> self(this);
  _listener = engine::Log::Subscribe([self](std::string_view message, std::string_view stackTrace, engine::LogType type) {
    if (DebugException* alive = self.Get()) alive->HandleEngineLog(message, stackTrace, type);
  });
}

void DebugException::OnDestroy() {
  if (_listener != 0) engine::Log::Unsubscribe(_listener);
  _listener = 0;
}

void DebugException::HandleEngineLog(std::string_view logString, std::string_view stackTrace,
                                     engine::LogType log) {
  // This also drops the Error entries DebugFile logs about its own failures.
  if (log != engine::LogType::Exception) return;
  const std::string firstFrame = StringExtension::RemoveEverythingAfterFirst(stackTrace, ")");
  if (DebugFile* debugFile = _debugFile.Get()) {
    debugFile->Log(logString, DebugFile::LogType::LogException);
    debugFile->Log(firstFrame, DebugFile::LogType::LogException);
  }
  if (DebugScreen* debugScreen = _debugScreen.Get()) {
    debugScreen->LogException(logString);
    debugScreen->LogException(firstFrame);
  }
}

}  // namespace game
