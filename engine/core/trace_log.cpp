/*
 * Turns trace events into JSON lines on a stdio stream. Once Start has subscribed, log entries
 * reach EmitLogEntry, which packs them into fields and hands them to Emit, the same entry point
 * other callers use. One process-wide state holds the stream and the subscription, and a null
 * stream is what marks the trace as stopped.
 */
#include "engine/core/trace_log.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct TraceState {
  std::FILE* out = nullptr;
  Log::ListenerId listener = 0;
  bool subscribed = false;
};

TraceState& S() {
  static TraceState state;
  return state;
}

const char* LevelName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

void EmitLogEntry(std::string_view message, std::string_view stackTrace, LogType type) {
  DumpValue fields = DumpValue::Object();
  fields.Set("level", LevelName(type));
  fields.Set("message", message);
  if (!stackTrace.empty()) fields.Set("stackTrace", stackTrace);
  TraceLog::Emit("log", fields);
}

}  // namespace

void TraceLog::Start(std::FILE* out) {
  TraceState& s = S();
  s.out = out;
  // A second Start only switches the stream. Subscribing again would write each log entry twice.
  if (s.subscribed) return;
  s.listener = Log::Subscribe(&EmitLogEntry);
  s.subscribed = true;
}

void TraceLog::Stop() {
  TraceState& s = S();
  if (s.subscribed) Log::Unsubscribe(s.listener);
  s.subscribed = false;
  s.out = nullptr;
}

bool TraceLog::Active() { return S().out != nullptr; }

void TraceLog::Emit(std::string_view kind, const DumpValue& fields) {
  std::FILE* out = S().out;
  if (!out) return;
  DumpValue line = DumpValue::Object();
  line.Set("trace", kind);
  line.Set("frame", Time::FrameCount());
  // Rounds to whole microseconds, so 0.2000000030 is written as 0.2.
  line.Set("time", std::round(Time::GameTime() * 1e6) / 1e6);
  if (fields.Kind() == DumpValue::KindType::Object) {
    for (std::size_t i = 0; i < fields.Keys().size(); ++i) line.Set(fields.Keys()[i], fields.Items()[i]);
  } else if (!fields.IsNull()) {
    line.Set("value", fields);
  }
  std::string text = line.ToJson();
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), out);
  // Flushed after each line, so that lines already written survive if the process then crashes.
  std::fflush(out);
}

}  // namespace engine
