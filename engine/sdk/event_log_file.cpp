/*
 * Collects event lines on the main thread and lets a background writer put them on disk. Append
 * adds to pending_ and schedules the file; Write later takes the whole batch, rolls the file if
 * needed and appends to it. The two threads share path_ and pending_ under mutex_, while failure_
 * carries write errors back for the main thread to log.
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

// A cap of 0 or 1 is raised to 2, room for one character and its line feed.
EventLogFile::EventLogFile(std::string fileName, std::size_t maxBytes)
    : fileName_(std::move(fileName)), maxBytes_(maxBytes > 1 ? maxBytes : 2) {
  // The writer becomes an older service than whatever holds this file, so that
  // it is still there when that goes and hands it the last lines.
  (void)Engine::Current().Service<BackgroundFileWriter>();
  pending_.reserve(1024);
}

EventLogFile::~EventLogFile() {
  // The writer is an older service than whatever holds this file, so it is still there.
  if (joinedWriter_) Engine::Current().Service<BackgroundFileWriter>().Remove(*this);
}

bool EventLogFile::EnsurePath() {
  {
    std::lock_guard lock(mutex_);
    if (!path_.empty()) return true;
  }
  // The lookup runs without the lock and is tried again at each Append until it succeeds; only the
  // warning is limited to once.
  auto file = DataFolder::File(fileName_);
  if (!file) {
    if (!pathMissingReported_) Log::Warning(fmt::format("{}: {}", fileName_, file.Error()));
    pathMissingReported_ = true;
    return false;
  }
  std::lock_guard lock(mutex_);
  path_ = file.Value();
  return true;
}

void EventLogFile::Append(std::string_view line) {
  if (!EnsurePath()) return;
  {
    std::lock_guard lock(mutex_);
    if (pending_.size() + line.size() + 1 > maxBytes_) {
      // The writer has fallen behind by a whole file: the oldest waiting lines give way.
      const std::size_t keepFrom = pending_.find('\n', pending_.size() / 2);
      // Cutting after a line feed keeps the remaining lines whole. With 100 bytes waiting and the
      // first line feed from byte 50 on at byte 59, 60 bytes go; with none there, everything
      // waiting goes.
      pending_.erase(0, keepFrom == std::string::npos ? pending_.size() : keepFrom + 1);
    }
    pending_.append(line);
    pending_.push_back('\n');
  }
  auto& writer = Engine::Current().Service<BackgroundFileWriter>();
  if (!joinedWriter_) {
    writer.Add(*this);
    joinedWriter_ = true;
  }
  writer.Schedule(*this);
  ReportWriteFailure();
}

void EventLogFile::Flush() {
  if (joinedWriter_) Engine::Current().Service<BackgroundFileWriter>().Flush(*this);
  ReportWriteFailure();
}

std::filesystem::path EventLogFile::Path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::filesystem::path EventLogFile::OlderPath() const {
  std::lock_guard lock(mutex_);
  return path_.empty() ? path_ : Older(path_);
}

void EventLogFile::ReportWriteFailure() {
  std::string reason;
  if (failure_.Take(reason)) Log::Warning(fmt::format("{}: {}", fileName_, reason));
}

void EventLogFile::Write() {
  std::filesystem::path path;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    // Swapping under the lock keeps the slow disk work outside it, so Append need not wait for the
    // disk.
    writing_.swap(pending_);
    pending_.clear();
    path = path_;
  }
  RollIfFull(path, writing_.size());
  auto appended = TextFile::Append(path, writing_);
  if (!appended) failure_.Report(appended.Error());
  writing_.clear();
}

void EventLogFile::RollIfFull(const std::filesystem::path& path, std::size_t incoming) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // An exact fit stays in the file: with a cap of 1000, 900 bytes plus 100 do not roll it, but 900
  // plus 101 do. A missing or empty file has nothing to roll.
  if (error || size == 0 || size + incoming <= maxBytes_) return;
  std::filesystem::rename(path, Older(path), error);
  // After a failed rename, Write still appends to the present file, so the lines are kept at the
  // price of passing the cap.
  if (error) failure_.Report(fmt::format("cannot start a new file: {}", error.message()));
}

}  // namespace engine
