// Whole text files: read one into memory, write or append one, split lines.
// Texts are bytes as they are (the game's files are UTF-8); nothing is
// translated. Writing here truncates first and is not crash-safe: data that
// must survive a crash goes through SafeFile::Replace. Any thread; the calls
// share no state. The file calls are defined in the platform's backend folder
// (backend/posix).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class TextFile {
 public:
  // Larger files are refused rather than read: no data file of ours comes near.
  static constexpr std::size_t kDefaultMaxBytes = 64u * 1024u * 1024u;

  // A regular file (or a link to one) is at `path`.
  static bool Exists(const std::filesystem::path& path);
  static Outcome<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxBytes);

  struct Tail {
    std::string text;
    // The file was longer: text is its last maxBytes bytes.
    bool cut = false;
  };
  // The end of a file of any length, at most maxBytes of it: for files that
  // grow and of which the newest part matters (a log).
  static Outcome<Tail> ReadTail(const std::filesystem::path& path, std::size_t maxBytes);
  // Creates or truncates, then writes.
  static Outcome<void> Write(const std::filesystem::path& path, std::string_view text);
  // Adds to the end, creating the file when missing.
  static Outcome<void> Append(const std::filesystem::path& path, std::string_view text);
  // Makes an empty file when none is there; an existing file is left alone.
  static Outcome<void> CreateIfMissing(const std::filesystem::path& path);

  // The lines of a text: split at "\n" with a "\r" before it dropped, so both
  // line breaks read alike; a last line break does not start another line.
  static std::vector<std::string> SplitLines(std::string_view text);
  // The text without blanks (spaces, tabs, line breaks) at either end.
  static std::string_view Trimmed(std::string_view text);

  // The whole text of a small file, or nothing when it is missing or cannot be
  // read: for the system's one-line facts files, where absent is an answer.
  static constexpr std::size_t kSmallFileMaxBytes = 4u * 1024u * 1024u;
  static std::optional<std::string> ReadIfPresent(const std::filesystem::path& path,
                                                  std::size_t maxBytes = kSmallFileMaxBytes);
};

}  // namespace engine
