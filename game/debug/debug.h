// The game's own log: Debug::Log, LogWarning and LogError write one line to
// the engine's log at its Log, Warning or Error level, so it reaches the
// console, the trace and the rolling file (DebugFile, through DebugLogSink)
// like the engine's own lines. When no engine is running, the calls do nothing.
// `message` is any value fmt can format; `context` (the object the message is
// about) is accepted and ignored. Texts are passed on as they are and other
// values formatted on the stack, so a line of ordinary length costs no heap
// allocation. Main thread only.
#pragma once

#include <iterator>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

class Debug {
 public:
  template <class T>
  static void Log(const T& message, const engine::Object* context = nullptr) {
    (void)context;
    Forward(message, engine::LogType::Log);
  }
  template <class T>
  static void LogWarning(const T& message, const engine::Object* context = nullptr) {
    (void)context;
    Forward(message, engine::LogType::Warning);
  }
  template <class T>
  static void LogError(const T& message, const engine::Object* context = nullptr) {
    (void)context;
    Forward(message, engine::LogType::Error);
  }

 private:
  template <class T>
  static void Forward(const T& message, engine::LogType type) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      ForwardText(std::string_view(message), type);
    } else {
      fmt::memory_buffer text;  // on the stack up to its inline size
      fmt::format_to(std::back_inserter(text), "{}", message);
      ForwardText(std::string_view(text.data(), text.size()), type);
    }
  }
  static void ForwardText(std::string_view message, engine::LogType type);
};

}  // namespace game
