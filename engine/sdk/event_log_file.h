// A file of JSON lines in the data folder that events are appended to, one
// line each, by the engine's background writer: the frame only hands the line
// over. The file is capped: when the next lines would take it past its cap, it
// becomes the older file (its name + ".1", replacing the one before) and a new
// file starts, so at most two caps' worth of events are kept.
//
// Append and Flush are for the main thread; Write runs on the writer's thread.
// Lines waiting for the writer are held to the cap as well: a burst beyond it
// loses its oldest lines, never the frame's time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/background_file_writer.h"
#include "engine/platform/write_failure.h"

namespace engine {

class EventLogFile : public BackgroundFileWriter::Job {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 256 * 1024;
  static constexpr std::string_view kOlderSuffix = ".1";

  explicit EventLogFile(std::string fileName, std::size_t maxBytes = kDefaultMaxBytes);
  ~EventLogFile() override;
  EventLogFile(const EventLogFile&) = delete;
  EventLogFile& operator=(const EventLogFile&) = delete;

  // Main thread: `line` (a JSON text without its line feed) goes to the end of
  // the file. The data folder is looked up at the first line; when there is
  // none, the line is dropped and the engine log says why, once.
  void Append(std::string_view line);
  // Main thread: returns once every line appended so far is in the file, and
  // reports a failed write to the engine log.
  void Flush();

  const std::string& FileName() const { return _fileName; }
  // The data folder's file and its older one; empty until the first line.
  std::filesystem::path Path() const;
  std::filesystem::path OlderPath() const;

  // Writer thread.
  void Write() override;

 private:
  bool EnsurePath();
  void ReportWriteFailure();
  // Writer thread: makes the file at `path` the older one when `incoming` more bytes would pass the cap.
  void RollIfFull(const std::filesystem::path& path, std::size_t incoming);

  const std::string _fileName;
  const std::size_t _maxBytes;
  bool _joinedWriter = false;
  bool _pathMissingReported = false;

  mutable std::mutex _mutex;  // guards _path and _pending
  std::filesystem::path _path;
  std::string _pending;
  WriteFailure _failure;

  std::string _writing;  // writer thread: the lines taken from _pending
};

}  // namespace engine
