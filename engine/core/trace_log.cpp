#include "engine/core/trace_log.h"

#include <string>

#include "engine/core/time.h"

namespace engine {

namespace {

const char* LevelName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

}  // namespace

TraceLog& TraceLog::Current() { return Engine::Current().Service<TraceLog>(); }

TraceLog::~TraceLog() { Stop(); }

void TraceLog::Start(std::FILE* out) {
  out_ = out;
  if (subscribed_) return;
  listener_ = Log::Subscribe([this](std::string_view message, std::string_view stackTrace, LogType type) {
    DumpValue fields = DumpValue::Object();
    fields.Set("level", LevelName(type));
    fields.Set("message", message);
    if (!stackTrace.empty()) fields.Set("stackTrace", stackTrace);
    Emit("log", fields);
  });
  subscribed_ = true;
}

void TraceLog::Stop() {
  if (subscribed_) Log::Unsubscribe(listener_);
  subscribed_ = false;
  out_ = nullptr;
}

void TraceLog::Emit(std::string_view kind, const DumpValue& fields) {
  if (!out_) return;
  DumpValue line = DumpValue::Object();
  line.Set("trace", kind);
  line.Set("frame", Time::FrameCount());
  line.Set("time", Time::GameTime());
  if (fields.Kind() == DumpValue::KindType::Object) {
    for (std::size_t i = 0; i < fields.Keys().size(); ++i) line.Set(fields.Keys()[i], fields.Items()[i]);
  } else if (!fields.IsNull()) {
    line.Set("value", fields);
  }
  std::string text = line.ToJson();
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace engine
