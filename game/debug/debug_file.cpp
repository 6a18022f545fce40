/*
 * Stamps each message, keeps it in _lines and leaves the disk to the background writer. The first
 * Log loads the file and joins _lines to the writer; later ones only add a line and schedule a
 * write. Until that join, Flush and OnDestroy have nothing to do. Write failures are collected on
 * the main thread and go to the engine log through Report.
 */
#include "game/debug/debug_file.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/clock.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_owner.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"
#include "game/debug/debug_log_sink.h"

namespace game {

namespace {

engine::BackgroundFileWriter& Writer() { return engine::Engine::Current().Service<engine::BackgroundFileWriter>(); }

// The time stamp and prefix of a line, made without the heap.
class LineHead {
 public:
  explicit LineHead(std::string_view prefix) {
    const engine::DateTime now = engine::Clock::Now();
    // Twelve-hour clock: hour 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM.
    const int hour12 = now.Hour() % 12 == 0 ? 12 : now.Hour() % 12;
    const auto written =
        fmt::format_to_n(_buffer.data(), _buffer.size(), "{}/{}/{} {}:{:02}:{:02} {}{}", now.Month(), now.Day(),
                         now.Year(), hour12, now.Minute(), now.Second(), now.Hour() < 12 ? "AM" : "PM", prefix);
    // format_to_n returns the untruncated length, which may exceed the buffer.
    _size = std::min(written.size, _buffer.size());
  }
  // The view points into this object, so it must be used or copied while the LineHead lives; a
  // temporary lasts to the end of the full expression.
  std::string_view Text() const { return {_buffer.data(), _size}; }

 private:
  std::array<char, 96> _buffer;
  std::size_t _size = 0;
};

}  // namespace

std::string_view DebugFile::LinePrefix(LogType logType) {
  switch (logType) {
    case LogType::Log: return " - Log: ";
    case LogType::LogWarning: return " - LogWarning: ";
    case LogType::LogError: return " - LogError: ";
    case LogType::LogException: return " - LogException: ";
  }
  return {};
}

std::string DebugFile::TimeStamp() { return std::string(LineHead("").Text()); }

engine::Outcome<std::filesystem::path> DebugFile::FilePath() { return engine::DataFolder::File(kFileName); }

void DebugFile::Awake() {
  // From now on the engine's log lines reach the file too.
  engine::Engine::Current().Service<DebugLogSink>();
  auto path = FilePath();
  if (!path) return;
  // No replace of ours may be under way while the leftovers go, nor one of
  // another copy of the game: only the folder's owner clears them.
  if (!engine::Engine::Current().Service<engine::DataFolderOwner>().Owned()) return;
  Writer().Flush();
  engine::SafeFile::RemoveStaleTemporaries(path.Value());
}

void DebugFile::Update() { ReportWriteFailures(); }

void DebugFile::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void DebugFile::OnApplicationQuit() { Flush(); }

void DebugFile::OnDestroy() {
  if (!_joinedWriter) return;
  // The writer must let go of _lines before this component's members are destroyed. Failures are
  // collected afterwards, since no later Update will do it.
  Writer().Remove(_lines);
  _joinedWriter = false;
  ReportWriteFailures();
}

void DebugFile::Flush() {
  if (!_joinedWriter) return;
  Writer().Flush(_lines);
  ReportWriteFailures();
}

void DebugFile::ReportWriteFailures() {
  std::string reason;
  if (_lines.TakeFailure(reason)) Report(fmt::format("DebugFile - {}", reason));
}

bool DebugFile::EnsureLoaded() {
  // A failed attempt leaves the lines unloaded, so the next Log tries again and reports again.
  if (_lines.Loaded()) return true;
  auto path = FilePath();
  if (path && !engine::TextFile::Exists(path.Value())) engine::TextFile::CreateIfMissing(path.Value());
  // The result of the creation is not checked; this second look at the disk decides.
  if (!path || !engine::TextFile::Exists(path.Value())) {
    Report(kMissingFileMessage);
    return false;
  }
  if (auto loaded = _lines.Load(path.Value()); !loaded) {
    Report(fmt::format("DebugFile - {}", loaded.Error()));
    return false;
  }
  // Joined only after a successful Load, which sets the path that writes go to.
  Writer().Add(_lines);
  _joinedWriter = true;
  return true;
}

void DebugFile::Report(std::string_view failure) {
  // Without this flag a missing file would recurse without end: Log, EnsureLoaded, Report, the
  // engine log, and Log again.
  _reporting = true;
  engine::Log::Error(failure);
  _reporting = false;
}

void DebugFile::Log(std::string_view message, LogType logType) {
  if (!Enabled() || _reporting) return;
  if (!EnsureLoaded()) return;
  const std::string_view prefix = LinePrefix(logType);
  // A level outside the table writes an empty line: no stamp, no prefix, no message.
  if (prefix.empty()) {
    _lines.Add({}, {}, _maxMessages);
  } else {
    _lines.Add(LineHead(prefix).Text(), message, _maxMessages);
  }
  // Scheduled after the Add, because a write that finds no new line returns without touching the
  // file.
  Writer().Schedule(_lines);
}

}  // namespace game
