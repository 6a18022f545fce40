// The lines of the rolling log file, kept in memory and written to the file by
// the engine's background writer, so that a line costs the frame no disk work.
// The main thread loads the file once, then adds lines under the rolling rule
// (see Add); the writer's thread writes them all, one line feed after each, by
// a safe replace (no sync: a log is not worth a disk flush per line).
//
// Memory is bounded by maxFileBytes: the newest lines that fit are kept, and a
// single line longer than that is cut to fit, so neither a huge message nor a
// huge file left by an older run can stop the log. Line strings are recycled,
// so once warm a line of ordinary length allocates nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/write_failure.h"

namespace game {

class DebugFileLines : public engine::BackgroundFileWriter::Job {
 public:
  // Room each line string is made with; longer lines grow it and keep it.
  static constexpr std::size_t kLineCapacity = 256;

  explicit DebugFileLines(std::size_t maxFileBytes);

  // Main thread, before the job is added to the writer: reads the newest part
  // of the file at `path` (at most maxFileBytes; a line cut at the front is
  // dropped) and writes there from now on.
  engine::Outcome<void> Load(const std::filesystem::path& path);
  bool Loaded() const { return _loaded; }

  // Main thread: the rolling rule, then the line `head` + `message`. When there
  // are maxMessages lines or more, only the lines at positions 1 to maxMessages
  // stay (0 is the oldest), so the oldest goes and any surplus is cut; then the
  // oldest lines go until the new one fits in maxFileBytes. Schedule the job
  // on the writer afterwards.
  void Add(std::string_view head, std::string_view message, int maxMessages);

  // Main thread: the reason of the last failed write since the last call, if
  // any (true and `reason` filled), else false. Cheap when nothing failed.
  bool TakeFailure(std::string& reason);

  // Writer thread.
  void Write() override;

  // The longest prefix of `text` of at most maxBytes bytes that does not end
  // inside a UTF-8 sequence.
  static std::string_view CutToFit(std::string_view text, std::size_t maxBytes);

 private:
  std::string TakeSpareLine();
  void DropOldest();
  void DropNewest();
  void MakeRoomForOneMore();

  const std::size_t _maxFileBytes;
  bool _loaded = false;
  std::filesystem::path _path;  // set by Load, before the writer sees the job

  std::mutex _mutex;  // guards _lines, _spare, _bytes, _dirty
  std::vector<std::string> _lines;
  std::vector<std::string> _spare;
  // The file's size: every line and its line feed.
  std::size_t _bytes = 0;
  bool _dirty = false;
  engine::WriteFailure _failure;

  std::string _text;  // writer thread: the file's text, reused
};

}  // namespace game
