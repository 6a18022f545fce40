// Reads the data folder's songs/: the OGG, FLAC and WAV files the player put
// there become songs of the shop. The folder is outside input, so only regular
// files directly inside it count (no links, no subfolders), a file's name is
// only ever a name inside the folder and shown as plain text, and the number of
// files, the length of names, the size of files and the length of songs are
// capped. A file that cannot be used is left out, with the reason kept for the
// log.
//
// The difficulty a file name gives: a name (without its extension) ending in
// "(Easy)", "(Medium)" or "(Hard)", or in "-easy", "-medium" or "-hard", in any
// case; that ending is not part of the title. Other names take the fallback.
//
// Called by the game scene's load (a scene load step); reads file headers and
// the first samples of each file only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/world_controller.h"
#include "game/progression/user_song_list.h"

namespace game {

class UserSongFolder {
 public:
  using Difficulty = WorldController::SongDifficultyType;

  // The folder inside the data folder.
  static constexpr std::string_view kFolderName = "songs";
  // Entries of the folder looked at, at most; a folder of thousands is not walked to its end.
  static constexpr std::size_t kMaxEntries = 500;
  // The longest file name taken, in bytes.
  static constexpr std::size_t kMaxNameBytes = 200;
  // The largest file taken: an hour of WAV at CD quality is about 600 MiB.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;
  // The longest song taken, seconds.
  static constexpr double kMaxSeconds = 60.0 * 60.0;
  // The most characters of a title the shop shows, about two lines of its
  // card; a longer one ends in "…".
  static constexpr std::size_t kMaxTitleCharacters = 30;

  // The usable songs of `folder`, sorted by file name, at most `maxSongs`; a
  // missing folder gives none and no problem.
  static UserSongList Read(const std::filesystem::path& folder, Difficulty fallback, std::size_t maxSongs);

  // Whether `fileName` ends in .ogg, .flac or .wav (any case).
  static bool HasSongExtension(std::string_view fileName);
  // The difficulty the ending of `stem` gives, if any.
  static std::optional<Difficulty> DifficultyInName(std::string_view stem);
  // `stem` without a difficulty ending and the blanks before it.
  static std::string StemWithoutDifficulty(std::string_view stem);
  // The shop's title: `tag` when it holds any text, else the stem without its difficulty ending.
  static std::string TitleOf(std::string_view stem, std::string_view tag);
  // `text` as plain text for a label: invalid UTF-8 becomes U+FFFD, control
  // characters spaces, blanks at the ends go, and beyond `maxCharacters` it
  // ends in "…".
  static std::string PlainText(std::string_view text, std::size_t maxCharacters);
  // Whether `text` is valid UTF-8 without control characters.
  static bool IsPrintableUtf8(std::string_view text);

 private:
  // Why the file `entry` cannot be a song, or nothing.
  static std::optional<std::string> Refusal(const std::filesystem::directory_entry& entry);
};

}  // namespace game
