// The engine's log: one place where messages, warnings, errors and uncaught
// exceptions go. Listeners (the game's log file, the on-screen overlay) subscribe
// and receive every entry on the main thread, in the order they were logged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType : std::uint8_t { Log = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
 public:
  // message, stack trace (may be empty), type.
  using Listener = std::function<void(std::string_view, std::string_view, LogType)>;
  using ListenerId = std::uint32_t;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // An error nobody caught; stackTrace names the frame it came from, "Owner.Method (file:line)".
  static void Exception(std::string_view message, std::string_view stackTrace);
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  static ListenerId Subscribe(Listener listener);
  static void Unsubscribe(ListenerId id);

  // Console echo (stderr) is on by default; tests and headless runs may turn it off.
  static void SetConsoleEcho(bool enabled);

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  static std::vector<Entry>& Listeners();
};

}  // namespace engine
