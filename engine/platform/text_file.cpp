// The parts of TextFile that need nothing of the platform; the file calls are
// in the platform's backend folder.
#include "engine/platform/text_file.h"

namespace engine {

// Each pass cuts one line off the front, so "a\r\n\nb\n" gives "a", "" and "b"; an empty text
// gives no lines.
std::vector<std::string> TextFile::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // Without a line break `end` is npos, and substr then takes all that is left.
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TextFile::Trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(kBlank);
  // An all-blank text must leave here, since substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

// A file that disappears after the Exists test, or is refused by Read, also ends as nullopt; the
// reason is dropped.
std::optional<std::string> TextFile::ReadIfPresent(const std::filesystem::path& path, std::size_t maxBytes) {
  if (!Exists(path)) return std::nullopt;
  auto text = Read(path, maxBytes);
  if (!text) return std::nullopt;
  return std::move(text).Value();
}

}  // namespace engine
