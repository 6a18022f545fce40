// A machine-readable account of a run for QA tools: one JSON line per event on
// a stream (standard error in a traced run). Every entry of the engine's log is
// an event of kind "log"; other code adds its own kinds (an analytics event, a
// line of a script) through Emit:
//
//   {"trace":"log","frame":12,"time":0.2,"level":"Warning","message":"..."}
//   {"trace":"analytics","frame":90,"time":1.5,"event":"game_over"}
//
// Like the log it serves, it belongs to the process, not to one engine: the
// program starts it before anything can log. Off unless started; Emit on a
// stopped trace costs a branch. Main thread only.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/core/dump_value.h"

namespace engine {

class TraceLog {
 public:
  // Writes to `out` from now on and follows the engine's log.
  static void Start(std::FILE* out);
  static void Stop();
  static bool Active();

  // One line: the kind, the frame and game time, then the members of `fields`
  // (a record; any other value is written as "value").
  static void Emit(std::string_view kind, const DumpValue& fields = {});
};

}  // namespace engine
