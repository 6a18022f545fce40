/*
 * Reads and writes whole text files, each call through a PosixFile of its own that is closed
 * before the call returns. The writing calls end with Close, so that a late write error reaches
 * the caller. Write truncates the file in place, so a failure midway leaves a partial text;
 * SafeFile::Replace keeps the old one until the new is complete.
 */
#include "engine/platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/platform/backend/posix/posix_file.h"

namespace engine {

bool TextFile::Exists(const std::filesystem::path& path) {
  std::error_code error;
  // With the error code a missing or unreachable path gives false instead of an exception; a
  // folder gives false too.
  return std::filesystem::is_regular_file(path, error);
}

Outcome<std::string> TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  auto file = PosixFile::Open(path, O_RDONLY);
  if (!file) return Outcome<std::string>::Failure(file.Error());
  return file.Value().ReadAll(maxBytes);
}

Outcome<TextFile::Tail> TextFile::ReadTail(const std::filesystem::path& path, std::size_t maxBytes) {
  auto file = PosixFile::Open(path, O_RDONLY);
  if (!file) return Outcome<Tail>::Failure(file.Error());
  struct stat status {};
  if (::fstat(file.Value().Descriptor(), &status) != 0) return Outcome<Tail>::Failure(DescribeFileError(path, errno));
  const auto size = static_cast<std::size_t>(status.st_size);
  Tail tail;
  tail.cut = size > maxBytes;
  // With 1000 bytes in the file and a maxBytes of 300, reading starts at 700 and `cut` is true; a
  // file of 300 bytes or fewer is read from 0.
  off_t offset = tail.cut ? static_cast<off_t>(size - maxBytes) : 0;
  tail.text.resize(std::min(size, maxBytes));
  std::size_t filled = 0;
  // A file that grows meanwhile is read up to the size it had: the rest is newer than asked for.
  while (filled < tail.text.size()) {
    ssize_t got = ::pread(file.Value().Descriptor(), tail.text.data() + filled, tail.text.size() - filled, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Outcome<Tail>::Failure(DescribeFileError(path, errno));
    }
    if (got == 0) break;  // it shrank
    filled += static_cast<std::size_t>(got);
    offset += got;
  }
  // Drops the zero bytes that resize put in where a shrunken file had nothing to give.
  tail.text.resize(filled);
  return Outcome<Tail>::Success(std::move(tail));
}

Outcome<void> TextFile::Write(const std::filesystem::path& path, std::string_view text) {
  auto file = PosixFile::Open(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file) return Outcome<void>::Failure(file.Error());
  if (auto written = file.Value().WriteAll(text); !written) return written;
  return file.Value().Close();
}

Outcome<void> TextFile::Append(const std::filesystem::path& path, std::string_view text) {
  // O_APPEND puts each write at the file's current end, even if another writer has moved it since
  // the open.
  auto file = PosixFile::Open(path, O_WRONLY | O_CREAT | O_APPEND);
  if (!file) return Outcome<void>::Failure(file.Error());
  if (auto written = file.Value().WriteAll(text); !written) return written;
  return file.Value().Close();
}

Outcome<void> TextFile::CreateIfMissing(const std::filesystem::path& path) {
  // Without O_TRUNC an existing file keeps its content, and without O_EXCL its presence is no
  // error.
  auto file = PosixFile::Open(path, O_WRONLY | O_CREAT);
  if (!file) return Outcome<void>::Failure(file.Error());
  return file.Value().Close();
}

}  // namespace engine
