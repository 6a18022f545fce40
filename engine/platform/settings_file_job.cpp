/*
 * Gathers changed settings under a lock and later folds them into the settings file with a single
 * replace. Submit queues the values; Write takes the whole batch, runs the file's text through
 * Settings::WithValue once per change and hands the result to SafeFile, reporting failures through
 * _failure.
 */
#include "engine/platform/settings_file_job.h"

#include <fmt/format.h>

#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"

namespace engine {

void SettingsFileJob::Submit(const std::filesystem::path& file, std::string_view key, Settings::Value value) {
  std::lock_guard lock(_mutex);
  // Changes waiting for another file are dropped, since a batch has one path.
  if (file != _file) _pending.clear();
  _file = file;
  for (Change& change : _pending) {
    if (change.first != key) continue;
    change.second = std::move(value);
    return;
  }
  _pending.emplace_back(std::string(key), std::move(value));
}

void SettingsFileJob::Write() {
  std::filesystem::path file;
  std::vector<Change> changes;
  {
    std::lock_guard lock(_mutex);
    file = _file;
    // Emptying the queue here lets the file work run unlocked.
    changes.swap(_pending);
  }
  if (changes.empty()) return;
  std::string text;
  if (TextFile::Exists(file)) {
    auto read = TextFile::Read(file);
    if (!read) {
      _failure.Report(
          fmt::format("the settings file could not be read ({}), so the choice was not kept in it", read.Error()));
      return;
    }
    text = std::move(read.Value());
  }
  // Any failure returns before the replace, so the file never receives part of a batch.
  for (const auto& [key, value] : changes) {
    auto changed = Settings::WithValue(text, key, value);
    if (!changed) {
      _failure.Report(fmt::format("the settings file '{}' is left as it is: {}; the choice holds until the game ends",
                                  file.string(), changed.Error()));
      return;
    }
    text = std::move(changed.Value());
  }
  if (auto replaced = SafeFile::Replace(file, text); !replaced)
    _failure.Report(fmt::format("the settings file could not be written: {}", replaced.Error()));
}

}  // namespace engine
