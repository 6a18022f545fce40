#include "engine/platform/text_file.h"

#include <fcntl.h>

#include <system_error>

#include "engine/platform/posix_file.h"

namespace engine {

bool TextFile::Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

Outcome<std::string> TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  auto file = PosixFile::Open(path, O_RDONLY);
  if (!file) return Outcome<std::string>::Failure(file.Error());
  return file.Value().ReadAll(maxBytes);
}

Outcome<void> TextFile::Write(const std::filesystem::path& path, std::string_view text) {
  auto file = PosixFile::Open(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file) return Outcome<void>::Failure(file.Error());
  if (auto written = file.Value().WriteAll(text); !written) return written;
  return file.Value().Close();
}

Outcome<void> TextFile::Append(const std::filesystem::path& path, std::string_view text) {
  auto file = PosixFile::Open(path, O_WRONLY | O_CREAT | O_APPEND);
  if (!file) return Outcome<void>::Failure(file.Error());
  if (auto written = file.Value().WriteAll(text); !written) return written;
  return file.Value().Close();
}

Outcome<void> TextFile::CreateIfMissing(const std::filesystem::path& path) {
  auto file = PosixFile::Open(path, O_WRONLY | O_CREAT);
  if (!file) return Outcome<void>::Failure(file.Error());
  return file.Value().Close();
}

std::vector<std::string> TextFile::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace engine
