/*
 * Reads a folder of sound files into a list of songs for the shop. Read gathers the names with a
 * song extension, sorts them and puts each through Refusal, which looks only at the directory
 * entry, before opening the file as sound. A file that fails adds a line to Problems and the
 * others go on. The name helpers then derive title and difficulty from the stem. Titles and logged
 * names pass through PlainText, so they hold valid UTF-8 without control characters whatever bytes
 * the file or its tag contains.
 */
#include "game/progression/user_song_folder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"

namespace game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

// The cast matters: bytes of UTF-8 text above 0x7F can be negative as char, and std::tolower is
// undefined for those.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  // The size test above makes tail exactly as long as ending, which this form of std::equal relies
  // on.
  return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The length of the UTF-8 sequence at the start of `text` and its code point,
// or length 0 when it is not a valid, shortest-form sequence.
std::pair<std::size_t, char32_t> DecodeOne(std::string_view text) {
  // Reads byte 0 without a length test, so text must not be empty; both callers loop only while
  // something is left.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {1, first};
  std::size_t length = 0;
  char32_t point = 0;
  char32_t least = 0;
  // The high bits of the first byte give the length, and least is the smallest code point that
  // needs that length. For C3 A9: length 2, point 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is
  // at least 0x80 and so valid.
  if ((first & 0xE0) == 0xC0) {
    length = 2, point = first & 0x1F, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, point = first & 0x0F, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, point = first & 0x07, least = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
    return {0, 0};
  }
  // A sequence cut off by the end of the text; the loop below would read past it.
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(i) & 0x3F);
  }
  // Refuses overlong forms, values beyond Unicode's range and surrogates. C0 AF decodes to 0x2F,
  // below 0x80, so it is not accepted as a second spelling of "/".
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
  return {length, point};
}

// Tab and line breaks count as controls, so a file name cannot split a log line.
bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

// The name as it may appear in a log line: printable, and not endless.
std::string Shown(std::string_view fileName) {
  return UserSongFolder::PlainText(fileName, UserSongFolder::kMaxNameBytes);
}

}  // namespace

bool UserSongFolder::HasSongExtension(std::string_view fileName) {
  // The strict size comparison keeps out a file named just ".ogg". Case does not matter:
  // "Song.OGG" passes.
  for (std::string_view extension : {".ogg", ".flac", ".wav"})
    if (fileName.size() > extension.size() && EndsWithNoCase(fileName, extension)) return true;
  return false;
}

std::optional<UserSongFolder::Difficulty> UserSongFolder::DifficultyInName(std::string_view stem) {
  struct Ending {
    std::string_view bracketed;
    std::string_view dashed;
    Difficulty difficulty;
  };
  static constexpr std::array kEndings{Ending{"(easy)", "-easy", Difficulty::Easy},
                                       Ending{"(medium)", "-medium", Difficulty::Medium},
                                       Ending{"(hard)", "-hard", Difficulty::Hard}};
  const std::string_view trimmed = TrimBlanks(stem);
  // Only the end of the name counts: "Tune (Hard)" is Hard, while "Hard Tune" gives nothing.
  for (const Ending& ending : kEndings)
    if (EndsWithNoCase(trimmed, ending.bracketed) || EndsWithNoCase(trimmed, ending.dashed)) return ending.difficulty;
  return std::nullopt;
}

std::string UserSongFolder::StemWithoutDifficulty(std::string_view stem) {
  std::string_view trimmed = TrimBlanks(stem);
  // Has to list the same endings as DifficultyInName, or a title would keep a marker that was
  // already read as the difficulty. At most one is removed: "Tune (easy) -hard" becomes "Tune
  // (easy)".
  for (std::string_view ending : {"(easy)", "(medium)", "(hard)", "-easy", "-medium", "-hard"})
    if (EndsWithNoCase(trimmed, ending)) {
      trimmed.remove_suffix(ending.size());
      break;
    }
  return std::string(TrimBlanks(trimmed));
}

std::string UserSongFolder::TitleOf(std::string_view stem, std::string_view tag) {
  // A tag of nothing but blanks or controls comes out empty and counts as missing, so the name is
  // used instead.
  std::string title = PlainText(tag, kMaxTitleCharacters);
  if (!title.empty()) return title;
  title = PlainText(StemWithoutDifficulty(stem), kMaxTitleCharacters);
  // A name that is nothing but its difficulty keeps it as its title.
  return title.empty() ? PlainText(stem, kMaxTitleCharacters) : title;
}

// The limit counts code points, not bytes, and the ellipsis comes on top of it.
std::string UserSongFolder::PlainText(std::string_view text, std::size_t maxCharacters) {
  std::string out;
  out.reserve(std::min(text.size(), maxCharacters * 4 + kEllipsis.size()));
  std::size_t characters = 0;
  bool cut = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto [length, point] = DecodeOne(rest);
    std::string_view piece = length == 0 ? kReplacement : rest.substr(0, length);
    // A bad byte is skipped alone, so decoding picks up again at the next one: "a", FF, "b" gives
    // "a", U+FFFD, "b".
    rest.remove_prefix(length == 0 ? 1 : length);
    if (length != 0 && IsControl(point)) piece = " ";
    if (characters == 0 && piece == " ") continue;  // no blanks at the start
    // Tested only once a further piece has been found, so a text of exactly maxCharacters is not
    // marked as cut.
    if (characters == maxCharacters) {
      cut = true;
      break;
    }
    out += piece;
    ++characters;
  }
  while (!out.empty() && IsBlank(out.back())) out.pop_back();
  // Added after the trailing blanks are gone: "abcd efg" with a limit of 5 becomes "abcd…", with
  // no space before the ellipsis.
  if (cut) out += kEllipsis;
  return out;
}

bool UserSongFolder::IsPrintableUtf8(std::string_view text) {
  while (!text.empty()) {
    const auto [length, point] = DecodeOne(text);
    if (length == 0 || IsControl(point)) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::optional<std::string> UserSongFolder::Refusal(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  std::error_code error;
  // symlink_status: a link is not followed out of the folder, whatever it points at.
  const std::filesystem::file_status status = entry.symlink_status(error);
  if (error || !std::filesystem::is_regular_file(status)) return "it is not a plain file";
  if (name.size() > kMaxNameBytes) return fmt::format("its name is longer than {} bytes", kMaxNameBytes);
  // The name goes into the save file, which is UTF-8 text.
  if (!IsPrintableUtf8(name)) return "its name is not printable UTF-8 text";
  // Links are already refused above, so this is the size of the file itself.
  const std::uintmax_t bytes = entry.file_size(error);
  if (error) return fmt::format("its size cannot be read ({})", error.message());
  if (bytes > kMaxFileBytes) return fmt::format("it is larger than {} MiB", kMaxFileBytes >> 20);
  return std::nullopt;
}

UserSongList UserSongFolder::Read(const std::filesystem::path& folder, Difficulty fallback, std::size_t maxSongs) {
  UserSongList result;
  std::error_code error;
  // A missing folder is no problem to report; the player simply has no songs.
  if (!std::filesystem::is_directory(folder, error)) return result;
  std::vector<std::filesystem::directory_entry> entries;
  std::filesystem::directory_iterator walk(folder, error);
  if (error) {
    result.Problems.push_back(fmt::format("The folder {} cannot be read: {}", Shown(folder.string()), error.message()));
    return result;
  }
  std::size_t looked = 0;
  // The error_code form does not throw: if a step fails, the walk ends and the entries gathered so
  // far are still used.
  for (const std::filesystem::directory_iterator end; walk != end; walk.increment(error)) {
    if (error) break;
    // Counts every entry, not just songs, so a huge folder of other files cannot hold up the load
    // either.
    if (++looked > kMaxEntries) {
      result.Problems.push_back(
          fmt::format("The folder {} holds more than {} entries; the rest is not looked at", kFolderName, kMaxEntries));
      break;
    }
    if (HasSongExtension(walk->path().filename().string())) entries.push_back(*walk);
  }
  // Directory order is unspecified. Sorting makes the list, and the choice of who gets the last
  // places, the same on each run.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const auto leftOut = [&](std::string_view why) {
      result.Problems.push_back(
          fmt::format("The song file '{}' in {}/ is left out of the shop: {}", Shown(name), kFolderName, why));
    };
    if (std::optional<std::string> refusal = Refusal(entry)) {
      leftOut(*refusal);
      continue;
    }
    // Compares accepted songs, so refused files use up no room. The loop goes on instead of
    // stopping, so each song left out gets its own line.
    if (result.Songs.size() == maxSongs) {
      leftOut(fmt::format("the shop has room for {} songs of your own", maxSongs));
      continue;
    }
    auto clip = engine::AudioClip::LoadStreaming(entry.path());
    if (!clip) {
      leftOut("it cannot be read as sound");
      continue;
    }
    // The length is known only once the clip is open, hence this test comes last; exactly
    // kMaxSeconds still passes.
    if (clip.Value()->Length() > kMaxSeconds) {
      leftOut(fmt::format("it is longer than {} minutes", static_cast<int>(kMaxSeconds / 60)));
      continue;
    }
    const std::string stem = entry.path().stem().string();
    std::string title = TitleOf(stem, clip.Value()->Title());
    if (title.empty()) title = PlainText(name, kMaxTitleCharacters);  // a name of blanks: its extension
    const std::optional<Difficulty> named = DifficultyInName(stem);
    // DifficultyInName records whether Difficulty came from the name or is just the fallback,
    // which the two values alone could not tell. The clip is moved out last, after its title has
    // been read.
    result.Songs.push_back(UserSong{.FileName = name,
                                    .Title = std::move(title),
                                    .Difficulty = named.value_or(fallback),
                                    .DifficultyInName = named.has_value(),
                                    .Clip = std::move(clip).Value()});
  }
  return result;
}

}  // namespace game
