#include "game/debug/debug_file.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/format/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"

namespace game {

std::string_view DebugFile::LinePrefix(LogType logType) {
  switch (logType) {
    case LogType::Log: return " - Log: ";
    case LogType::LogWarning: return " - LogWarning: ";
    case LogType::LogError: return " - LogError: ";
    case LogType::LogException: return " - LogException: ";
  }
  return {};
}

std::string DebugFile::TimeStamp() {
  const engine::DateTime now = engine::Clock::Now();
  const int hour12 = now.Hour() % 12 == 0 ? 12 : now.Hour() % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", now.Month(), now.Day(), now.Year(), hour12, now.Minute(),
                     now.Second(), now.Hour() < 12 ? "AM" : "PM");
}

engine::Outcome<std::filesystem::path> DebugFile::FilePath() { return engine::DataFolder::File(kFileName); }

void DebugFile::Log(std::string_view message, LogType logType) {
  if (!Enabled()) return;
  auto path = FilePath();
  if (path && !engine::TextFile::Exists(path.Value())) engine::TextFile::CreateIfMissing(path.Value());
  if (!path || !engine::TextFile::Exists(path.Value())) {
    engine::Log::Error(kMissingFileMessage);
    return;
  }

  const std::string_view prefix = LinePrefix(logType);
  const std::string line = prefix.empty() ? std::string() : fmt::format("{}{}{}", TimeStamp(), prefix, message);

  auto text = engine::TextFile::Read(path.Value());
  if (!text) {
    engine::Log::Error(fmt::format("DebugFile - {}", text.Error()));
    return;
  }
  const std::vector<std::string> lines = engine::TextFile::SplitLines(text.Value());
  const auto count = static_cast<long long>(lines.size());
  engine::Outcome<void> written = engine::Outcome<void>::Success();
  if (count >= _maxMessages) {
    // Positions 1 .. min(_maxMessages, count - 1), then the new line, in one atomic rewrite.
    const long long last = std::min<long long>(_maxMessages, count - 1);
    std::string kept;
    for (long long i = 1; i <= last; ++i) kept += lines[static_cast<std::size_t>(i)] + "\n";
    kept += line + "\n";
    written = engine::SafeFile::Replace(path.Value(), kept, engine::SafeFile::DurabilityType::NoSync);
  } else {
    written = engine::TextFile::Append(path.Value(), line + "\n");
  }
  if (!written) engine::Log::Error(fmt::format("DebugFile - {}", written.Error()));
}

}  // namespace game
