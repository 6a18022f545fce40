// Puts a choice the player made back into the settings file, off the frame: a
// job of the engine's background writer. The main thread submits a key and its
// new value and schedules the job; on the writer's thread the file is read,
// that key set (every other key kept, known or not) and the text put in place
// by a safe replace synced to disk. Values submitted while the disk is busy
// are written together, the newest of each key winning. A file that is there
// but is not a JSON object is left alone (it may be someone's to mend), and
// that, or a failed write, is handed to the main thread to report.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/background_file_writer.h"
#include "engine/platform/settings.h"
#include "engine/platform/write_failure.h"

namespace engine {

class SettingsFileJob : public BackgroundFileWriter::Job {
 public:
  // Main thread: `key` is to hold `value` in `file`. Schedule the job afterwards.
  void Submit(const std::filesystem::path& file, std::string_view key, Settings::Value value);
  // Main thread: the reason of the last failed write since the last call, if any.
  bool TakeFailure(std::string& reason) { return _failure.Take(reason); }

  // Writer thread.
  void Write() override;

 private:
  using Change = std::pair<std::string, Settings::Value>;

  std::mutex _mutex;  // guards _file and _pending
  std::filesystem::path _file;
  std::vector<Change> _pending;
  WriteFailure _failure;
};

}  // namespace engine
