/*
 * Hands event lines from the main thread to a background writer. Append adds a line to _pending
 * under the mutex and schedules this job; Write, on the writer's thread, takes the whole buffer
 * and does the disk work without the lock. A write failure comes back through _failure and is
 * logged by a later Append or Flush.
 */
#include "engine/sdk/event_log_file.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"

namespace engine {

namespace {

std::filesystem::path Older(const std::filesystem::path& path) {
  std::filesystem::path older = path;
  older += EventLogFile::kOlderSuffix;
  return older;
}

}  // namespace

EventLogFile::EventLogFile(std::string fileName, std::size_t maxBytes)
    : _fileName(std::move(fileName)), _maxBytes(maxBytes > 1 ? maxBytes : 2) {
  // The writer becomes an older service than whatever holds this file, so that
  // it is still there when that goes and hands it the last lines.
  (void)Engine::Current().Service<BackgroundFileWriter>();
  _pending.reserve(1024);
}

EventLogFile::~EventLogFile() {
  // The writer is an older service than whatever holds this file, so it is still there.
  if (_joinedWriter) Engine::Current().Service<BackgroundFileWriter>().Remove(*this);
}

// Only success is remembered: after a failed lookup each later line tries again, though the
// warning is logged once.
bool EventLogFile::EnsurePath() {
  {
    std::lock_guard lock(_mutex);
    if (!_path.empty()) return true;
  }
  auto file = DataFolder::File(_fileName);
  if (!file) {
    if (!_pathMissingReported) Log::Warning(fmt::format("{}: {}", _fileName, file.Error()));
    _pathMissingReported = true;
    return false;
  }
  std::lock_guard lock(_mutex);
  _path = file.Value();
  return true;
}

void EventLogFile::Append(std::string_view line) {
  if (!EnsurePath()) return;
  {
    std::lock_guard lock(_mutex);
    if (_pending.size() + line.size() + 1 > _maxBytes) {
      // The writer has fallen behind by a whole file: the oldest waiting lines give way.
      const std::size_t keepFrom = _pending.find('\n', _pending.size() / 2);
      // With 100 bytes waiting in 10-byte lines, the search from 50 finds the line feed at 59: 60
      // bytes go and 40 stay, starting on a whole line.
      _pending.erase(0, keepFrom == std::string::npos ? _pending.size() : keepFrom + 1);
    }
    _pending.append(line);
    _pending.push_back('\n');
  }
  auto& writer = Engine::Current().Service<BackgroundFileWriter>();
  if (!_joinedWriter) {
    writer.Add(*this);
    _joinedWriter = true;
  }
  writer.Schedule(*this);
  ReportWriteFailure();
}

void EventLogFile::Flush() {
  if (_joinedWriter) Engine::Current().Service<BackgroundFileWriter>().Flush(*this);
  ReportWriteFailure();
}

std::filesystem::path EventLogFile::Path() const {
  std::lock_guard lock(_mutex);
  return _path;
}

std::filesystem::path EventLogFile::OlderPath() const {
  std::lock_guard lock(_mutex);
  return _path.empty() ? _path : Older(_path);
}

void EventLogFile::ReportWriteFailure() {
  std::string reason;
  if (_failure.Take(reason)) Log::Warning(fmt::format("{}: {}", _fileName, reason));
}

void EventLogFile::Write() {
  std::filesystem::path path;
  {
    std::lock_guard lock(_mutex);
    if (_pending.empty()) return;
    // Swapping keeps the lock short; _writing is empty here because each Write clears it at its
    // end.
    _writing.swap(_pending);
    _pending.clear();
    path = _path;
  }
  RollIfFull(path, _writing.size());
  auto appended = TextFile::Append(path, _writing);
  if (!appended) _failure.Report(appended.Error());
  _writing.clear();
}

void EventLogFile::RollIfFull(const std::filesystem::path& path, std::size_t incoming) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A file that does not exist yet ends here as an error. With a cap of 262144 and 262000 bytes on
  // disk, 144 more still fit and 145 roll the file.
  if (error || size == 0 || size + incoming <= _maxBytes) return;
  std::filesystem::rename(path, Older(path), error);
  // Write still appends after a failed rename, so the lines go on into the same file.
  if (error) _failure.Report(fmt::format("cannot start a new file: {}", error.message()));
}

}  // namespace engine
