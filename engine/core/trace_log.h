// A machine-readable account of a run for QA tools: one JSON line per event on
// a stream (standard error in a traced run). Every entry of the engine's log is
// an event of kind "log"; game code adds its own kinds (an analytics event, say)
// through Emit:
//
//   {"trace":"log","frame":12,"time":0.2,"level":"Warning","message":"..."}
//   {"trace":"analytics","frame":90,"time":1.5,"event":"game_over"}
//
// Off unless started; Emit on a stopped trace costs a branch.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/core/dump_value.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

class TraceLog final : public EngineService {
 public:
  // The engine's trace, made on first use.
  static TraceLog& Current();

  TraceLog() = default;
  ~TraceLog() override;
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // Writes to `out` from now on and follows the engine's log.
  void Start(std::FILE* out);
  void Stop();
  bool Active() const { return out_ != nullptr; }

  // One line: the kind, the frame and game time, then the members of `fields`
  // (a record; anything else is written as "value").
  void Emit(std::string_view kind, const DumpValue& fields);

 private:
  std::FILE* out_ = nullptr;
  Log::ListenerId listener_ = 0;
  bool subscribed_ = false;
};

}  // namespace engine
