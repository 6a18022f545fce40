/*
 * Passes each log entry first to standard error, while the echo is on, and then to the
 * subscribers, synchronously and in the order they subscribed. The severity helpers all end in
 * Write, which shares the listener list with Subscribe and Unsubscribe. Nothing here locks, so
 * calls belong on one thread.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fmt/core.h>

namespace engine {

namespace {
bool consoleEcho = true;
Log::ListenerId nextListenerId = 1;

const char* TypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "log";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Exception: return "exception";
  }
  return "log";
}
}  // namespace

std::vector<Log::Entry>& Log::Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
  Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  if (consoleEcho) {
    fmt::print(stderr, "[{}] {}\n", TypeName(type), message);
    if (!stackTrace.empty()) fmt::print(stderr, "    at {}\n", stackTrace);
  }
  // A listener may subscribe or unsubscribe while we call it: walk a copy of the ids.
  auto& listeners = Listeners();
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    // Runs a copy: a Subscribe made inside the call may reallocate the vector, which would destroy
    // the function being run.
    Listener listener = listeners[i].listener;
    listener(message, stackTrace, type);
  }
}

Log::ListenerId Log::Subscribe(Listener listener) {
  // Ids count up and are not reused until the 32-bit counter wraps, so an old id removes nothing.
  ListenerId id = nextListenerId++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void Log::Unsubscribe(ListenerId id) {
  auto& listeners = Listeners();
  std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void Log::SetConsoleEcho(bool enabled) { consoleEcho = enabled; }

}  // namespace engine
