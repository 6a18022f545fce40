// The rolling log file Debug.dat in the data folder: one line per message,
// "<local date and time> - <Level>: <message>", the oldest first, at most about
// MaxMessages() lines (see Log). It outlives runs and is never deleted by the
// game. Disabling the component silences it. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/outcome.h"

namespace game {

class DebugFile : public engine::Component {
 public:
  // The level of a line; the number is part of the game's log contract.
  enum class LogType : int { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };

  static constexpr std::string_view kFileName = "Debug.dat";
  static constexpr std::string_view kMissingFileMessage = "DebugFile - File does not exist!";

  // Adds one line. When the file already holds MaxMessages() lines or more, it
  // is first rewritten with the lines at positions 1 to MaxMessages() (0 is the
  // oldest), so the oldest goes and any surplus beyond MaxMessages() is cut:
  // 15 lines and a limit of 15 leave 15; 20 lines leave 16. A level outside
  // LogType writes an empty line. When the file cannot be made, the engine log
  // gets kMissingFileMessage and the call returns.
  void Log(std::string_view message, LogType logType);

  int MaxMessages() const { return _maxMessages; }
  void SetMaxMessages(int maxMessages) { _maxMessages = maxMessages; }

  // " - Log: ", " - LogWarning: ", " - LogError: ", " - LogException: "; empty for any other value.
  static std::string_view LinePrefix(LogType logType);
  // The local time now in the general date-and-time form, "3/27/2001 4:13:10 PM".
  static std::string TimeStamp();
  // The data folder + "/Debug.dat".
  static engine::Outcome<std::filesystem::path> FilePath();

 private:
  int _maxMessages = 15;
};

}  // namespace game
