/*
 * Passes the engine's log lines on to the DebugFile: the subscription calls Receive, which filters
 * a line, finds the file through File and converts the level with FileLevel.
 */
#include "game/debug/debug_log_sink.h"

#include "engine/core/game_object.h"

namespace game {

DebugLogSink::DebugLogSink() {
  _listener = engine::Log::Subscribe(
      [this](std::string_view message, std::string_view, engine::LogType type) { Receive(message, type); });
}

// The listener captures this, so it must be gone before the sink is.
DebugLogSink::~DebugLogSink() { engine::Log::Unsubscribe(_listener); }

DebugFile::LogType DebugLogSink::FileLevel(engine::LogType type) {
  switch (type) {
    case engine::LogType::Warning:
      return DebugFile::LogType::LogWarning;
    case engine::LogType::Error:
      return DebugFile::LogType::LogError;
    case engine::LogType::Exception:
      return DebugFile::LogType::LogException;
    case engine::LogType::Log:
      break;
  }
  return DebugFile::LogType::Log;
}

DebugFile* DebugLogSink::File() {
  if (!_lookedUp) {
    // Set before the search, so that a search finding nothing is not repeated for every line.
    _lookedUp = true;
    _debugFile = engine::GameObject::FindObjectOfType<DebugFile>();
  }
  return _debugFile.Get();
}

void DebugLogSink::Receive(std::string_view message, engine::LogType type) {
  // _writing is true during file->Log below; a line logged from inside that call comes back here
  // and would otherwise recurse.
  if (type == engine::LogType::Exception || _writing) return;
  DebugFile* file = File();
  if (file == nullptr) return;
  _writing = true;
  file->Log(message, FileLevel(type));
  _writing = false;
}

}  // namespace game
