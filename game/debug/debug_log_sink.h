// Where the one log meets the rolling file: every line of the engine's log
// (the engine's own and the game's, through Debug) of level Log, Warning or
// Error goes to the scene's DebugFile as a Log, LogWarning or LogError line, as
// well as to the console and the trace. Exceptions are DebugException's, which
// writes them with their first frame.
//
// One per engine run, made by the first DebugFile to wake or the first Debug
// call, whichever comes first. The DebugFile is looked up once, at the first
// line the sink receives: when there is none then, the file stays silent for
// the rest of the run (a DebugFile made later is not seen), and when it goes
// later, so do the lines. A line logged while the file writes one (its own
// failure reports) reaches the console and the trace only. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "game/debug/debug_file.h"

namespace game {

class DebugLogSink : public engine::EngineService {
 public:
  DebugLogSink();
  ~DebugLogSink() override;
  DebugLogSink(const DebugLogSink&) = delete;
  DebugLogSink& operator=(const DebugLogSink&) = delete;

  // The file level of an engine log level; Exception has none here.
  static DebugFile::LogType FileLevel(engine::LogType type);

 private:
  void Receive(std::string_view message, engine::LogType type);
  DebugFile* File();

  engine::Log::ListenerId _listener = 0;
  bool _lookedUp = false;
  bool _writing = false;
  engine::Handle<DebugFile> _debugFile;
};

}  // namespace game
