// The rolling log file Debug.dat in the data folder: one line per message,
// "<local date and time> - <Level>: <message>", the oldest first, at most about
// MaxMessages() lines (see Log). It outlives runs and is never deleted by the
// game. Disabling the component silences it.
//
// Every line of the engine's log reaches it as well (see DebugLogSink).
//
// Main thread only. The file is read once, at the first line of the run; from
// then on its lines live in memory and the engine's background writer puts
// them on the disk (DebugFileLines), so a line costs the frame no disk work.
// When the application pauses or quits, every line logged is in the file
// before the call returns.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/outcome.h"
#include "game/debug/debug_file_lines.h"

namespace game {

class DebugFile : public engine::Component {
 public:
  // The level of a line; the number is part of the game's log contract.
  enum class LogType : int { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };

  static constexpr std::string_view kFileName = "Debug.dat";
  static constexpr std::string_view kMissingFileMessage = "DebugFile - File does not exist!";
  // The most of the file that is read and kept: a log of a few lines never
  // needs more. The newest lines within it are kept, and a longer line is cut.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // Adds one line. When the file already holds MaxMessages() lines or more, it
  // is first rewritten with the lines at positions 1 to MaxMessages() (0 is the
  // oldest), so the oldest goes and any surplus beyond MaxMessages() is cut:
  // 15 lines and a limit of 15 leave 15; 20 lines leave 16. A level outside
  // LogType writes an empty line. When the file cannot be made, the engine log
  // gets kMissingFileMessage and the call returns.
  void Log(std::string_view message, LogType logType);
  // Waits until every line logged so far is in the file; reports a failed write.
  void Flush();

  int MaxMessages() const { return _maxMessages; }
  void SetMaxMessages(int maxMessages) { _maxMessages = maxMessages; }

  // " - Log: ", " - LogWarning: ", " - LogError: ", " - LogException: "; empty for any other value.
  static std::string_view LinePrefix(LogType logType);
  // The local time now in the general date-and-time form, "3/27/2001 4:13:10 PM".
  static std::string TimeStamp();
  // The data folder + "/Debug.dat".
  static engine::Outcome<std::filesystem::path> FilePath();

 protected:
  // Removes temporaries that a killed run's writer left beside the file.
  void Awake() override;
  // Reports a write that failed on the writer's thread to the engine log.
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Makes the file if it is missing and reads it, once; false (and reported) when it cannot.
  bool EnsureLoaded();
  void ReportWriteFailures();
  // To the engine's log, which brings its lines here too: a failure of the file is not written into it.
  void Report(std::string_view failure);

  int _maxMessages = 15;
  DebugFileLines _lines{kMaxFileBytes};
  bool _joinedWriter = false;
  bool _reporting = false;
};

}  // namespace game
