#include "game/debug/debug_file_lines.h"

#include <algorithm>
#include <utility>

#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"

namespace game {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A text read from the middle of a file may start inside a UTF-8 sequence.
std::string_view FromWholeCharacter(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && start < 3 && IsContinuationByte(text[start])) ++start;
  return text.substr(start);
}

}  // namespace

DebugFileLines::DebugFileLines(std::size_t maxFileBytes) : _maxFileBytes(std::max<std::size_t>(maxFileBytes, 2)) {}

std::string_view DebugFileLines::CutToFit(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte left out: back up to the lead byte of a sequence cut in two.
  std::size_t end = maxBytes;
  for (int steps = 0; steps < 3 && end > 0 && IsContinuationByte(text[end]); ++steps) --end;
  if (IsContinuationByte(text[end])) end = maxBytes;  // not UTF-8 here: cut where asked
  return text.substr(0, end);
}

engine::Outcome<void> DebugFileLines::Load(const std::filesystem::path& path) {
  auto tail = engine::TextFile::ReadTail(path, _maxFileBytes);
  if (!tail) return engine::Outcome<void>::Failure(tail.Error());
  std::string_view text = tail.Value().text;
  if (tail.Value().cut) {
    // The first line read is the end of an older one: drop it, unless it is all there is.
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak + 1 < text.size()) {
      text.remove_prefix(firstBreak + 1);
    } else {
      text = FromWholeCharacter(text);
    }
  }
  std::vector<std::string> lines = engine::TextFile::SplitLines(text);
  std::lock_guard lock(_mutex);
  _path = path;
  _lines.clear();
  _bytes = 0;
  _lines.reserve(lines.size() + 16);
  _spare.reserve(_lines.capacity());
  for (std::string& line : lines) {
    _bytes += line.size() + 1;
    if (line.capacity() < kLineCapacity) line.reserve(kLineCapacity);
    _lines.push_back(std::move(line));
  }
  // A read cut in the middle of a line feed pair can leave one byte more than
  // the cap; the oldest goes, as it would for a new line.
  while (_bytes > _maxFileBytes && !_lines.empty()) DropOldest();
  _loaded = true;
  return engine::Outcome<void>::Success();
}

void DebugFileLines::Add(std::string_view head, std::string_view message, int maxMessages) {
  // The line and its line feed must fit the cap on their own.
  const std::size_t room = _maxFileBytes - 1;
  head = CutToFit(head, room);
  message = CutToFit(message, room - head.size());

  std::lock_guard lock(_mutex);
  const std::size_t limit = maxMessages > 0 ? static_cast<std::size_t>(maxMessages) : 0;
  if (_lines.size() >= limit) {
    if (!_lines.empty()) DropOldest();
    while (_lines.size() > limit) DropNewest();
  }
  const std::size_t lineBytes = head.size() + message.size() + 1;
  while (!_lines.empty() && _bytes + lineBytes > _maxFileBytes) DropOldest();

  MakeRoomForOneMore();
  std::string line = TakeSpareLine();
  line.assign(head);
  line.append(message);
  _lines.push_back(std::move(line));
  _bytes += lineBytes;
  _dirty = true;
}

bool DebugFileLines::TakeFailure(std::string& reason) { return _failure.Take(reason); }

void DebugFileLines::Write() {
  {
    std::lock_guard lock(_mutex);
    if (!_dirty) return;
    _dirty = false;
    _text.clear();
    for (const std::string& line : _lines) {
      _text += line;
      _text += '\n';
    }
  }
  auto replaced = engine::SafeFile::Replace(_path, _text, engine::SafeFile::DurabilityType::NoSync);
  if (!replaced) _failure.Report(replaced.Error());
}

std::string DebugFileLines::TakeSpareLine() {
  if (_spare.empty()) {
    std::string line;
    line.reserve(kLineCapacity);
    return line;
  }
  std::string line = std::move(_spare.back());
  _spare.pop_back();
  return line;
}

void DebugFileLines::DropOldest() {
  _bytes -= _lines.front().size() + 1;
  std::string dropped = std::move(_lines.front());
  _lines.erase(_lines.begin());
  // A line string that grew for one huge message is not kept for later ones.
  if (dropped.capacity() > 4 * kLineCapacity) return;
  _spare.push_back(std::move(dropped));
}

void DebugFileLines::DropNewest() {
  _bytes -= _lines.back().size() + 1;
  std::string dropped = std::move(_lines.back());
  _lines.pop_back();
  if (dropped.capacity() > 4 * kLineCapacity) return;
  _spare.push_back(std::move(dropped));
}

void DebugFileLines::MakeRoomForOneMore() {
  if (_lines.size() < _lines.capacity()) return;
  const std::size_t capacity = std::max<std::size_t>(16, 2 * _lines.capacity());
  _lines.reserve(capacity);
  // Every line string is in one of the two lists, so this much room for spares never runs out.
  _spare.reserve(capacity);
}

}  // namespace game
