// The game's own log: Debug::Log, LogWarning and LogError write one line to the
// rolling file (DebugFile) and nowhere else, not to the engine's console. The
// scene's DebugFile is looked up once per engine run, at the first call; when
// there is none then, or it has gone since, or no engine is running, the calls
// do nothing. `message` is any value fmt can format; `context` (the object the
// message is about) is accepted and ignored. Texts are passed on as they are
// and other values formatted on the stack, so a line of ordinary length costs
// no heap allocation. Main thread only.
#pragma once

#include <iterator>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "game/debug/debug_file.h"

namespace game {

class Debug {
 public:
  template <class T>
  static void Log(const T& message, const engine::Object* context = nullptr) {
    (void)context;
    Forward(message, DebugFile::LogType::Log);
  }
  template <class T>
  static void LogWarning(const T& message, const engine::Object* context = nullptr) {
    (void)context;
    Forward(message, DebugFile::LogType::LogWarning);
  }
  template <class T>
  static void LogError(const T& message, const engine::Object* context = nullptr) {
    (void)context;
    Forward(message, DebugFile::LogType::LogError);
  }

 private:
  template <class T>
  static void Forward(const T& message, DebugFile::LogType logType) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      ForwardText(std::string_view(message), logType);
    } else {
      fmt::memory_buffer text;  // on the stack up to its inline size
      fmt::format_to(std::back_inserter(text), "{}", message);
      ForwardText(std::string_view(text.data(), text.size()), logType);
    }
  }
  static void ForwardText(std::string_view message, DebugFile::LogType logType);
};

}  // namespace game
