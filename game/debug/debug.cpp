#include "game/debug/debug.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/debug/debug_log_sink.h"

namespace game {

void Debug::ForwardText(std::string_view message, engine::LogType type) {
  if (!engine::Engine::Exists()) return;
  // The sink is there before the line, so that a first line without a DebugFile silences the file for the run.
  engine::Engine::Current().Service<DebugLogSink>();
  engine::Log::Write(type, message);
}

}  // namespace game
