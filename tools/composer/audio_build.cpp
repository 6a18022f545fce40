/*
 * Renders the game's music and sound effects to Ogg files and describes them in a JSON manifest.
 * Run plans the pieces first, then lets worker threads draw them from a shared counter. Each
 * thread writes results and errors only into the piece it drew, so the list needs no lock as long
 * as it keeps its size. Once all threads have joined, the errors are gathered, and the manifest is
 * written only when there are none.
 */
#include "tools/composer/audio_build.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "tools/composer/composer.h"
#include "tools/composer/mastering.h"
#include "tools/composer/ogg_writer.h"
#include "tools/composer/scale.h"
#include "tools/composer/song_catalogue.h"

namespace composer {

namespace {

// Manifest sorts by these values, so their order here decides which kind it handles first.
enum class PieceKind { Menu, Song, Effect };

// One file to make, and what the manifest says about it once it is made.
struct Piece {
  PieceKind Kind = PieceKind::Song;
  // Stays -1 for the menu piece and the effects, which have no place in the shop.
  int ShopIndex = -1;
  SongStyle Style;
  std::string Difficulty;
  SoundEffect Effect = SoundEffect::ButtonClick;
  std::string RelativePath;
  // From here on the fields are results, filled in by MakePiece. An empty Error means that the
  // piece was made.
  double Seconds = 0;
  Levels Level;
  std::string Error;
};

std::vector<Piece> PlanPieces() {
  std::vector<Piece> pieces;
  Piece menu{.Kind = PieceKind::Menu, .Style = SongCatalogue::Menu()};
  menu.RelativePath = "music/" + menu.Style.FileStem + ".ogg";
  pieces.push_back(std::move(menu));
  const std::vector<CatalogueSong> songs = SongCatalogue::Songs();
  for (std::size_t i = 0; i < songs.size(); ++i) {
    // The position in the catalogue becomes the shop index in the manifest, so moving a song there
    // renumbers it for the game.
    Piece song{.Kind = PieceKind::Song,
               .ShopIndex = static_cast<int>(i),
               .Style = songs[i].Style,
               .Difficulty = songs[i].Difficulty};
    song.RelativePath = "music/" + song.Style.FileStem + ".ogg";
    pieces.push_back(std::move(song));
  }
  for (const SoundEffect effect : SoundEffectDesigner::All()) {
    Piece sound{.Kind = PieceKind::Effect, .Effect = effect};
    sound.RelativePath = "sfx/" + SoundEffectDesigner::FileStem(effect) + ".ogg";
    pieces.push_back(std::move(sound));
  }
  // Longest first, so the last thread to finish is not left with a whole song.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    // Beats divided by beats a minute give minutes: 240 beats at 120 come to 2 and go ahead of 180
    // at 100, which come to 1.8. Effects count as 0 and go last, in their planned order.
    const double aBeats = a.Kind == PieceKind::Effect ? 0 : Composer::PlannedBeats(a.Style) / a.Style.TempoBpm;
    const double bBeats = b.Kind == PieceKind::Effect ? 0 : Composer::PlannedBeats(b.Style) / b.Style.TempoBpm;
    return aBeats > bBeats;
  });
  return pieces;
}

// Stops at the first error and leaves it in the piece rather than throwing it out of the thread.
// The length and levels are taken from the mastered buffer, before it is encoded.
void MakePiece(Piece& piece, const SynthRenderer& renderer, const std::filesystem::path& outDir) {
  StereoBuffer buffer;
  piece.Error = piece.Kind == PieceKind::Effect ? AudioBuild::RenderEffect(piece.Effect, renderer, buffer)
                                                : AudioBuild::RenderSong(piece.Style, renderer, buffer);
  if (!piece.Error.empty()) return;
  piece.Seconds = buffer.Seconds();
  piece.Level = Mastering::Measure(buffer);
  piece.Error = OggWriter::Write(outDir / piece.RelativePath, buffer);
}

// Rounds to the nearest multiple of the unit: 12.3456 with 0.01 becomes 12.35.
double Rounded(double value, double unit) { return std::round(value / unit) * unit; }

// Takes the list by value, so sorting it here leaves the caller's order alone. The sort undoes the
// longest-first plan, and the manifest does not depend on how long the songs are.
nlohmann::ordered_json Manifest(std::vector<Piece> pieces) {
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    if (a.Kind != b.Kind) return a.Kind < b.Kind;
    return a.Kind == PieceKind::Effect ? a.Effect < b.Effect : a.ShopIndex < b.ShopIndex;
  });
  nlohmann::ordered_json manifest;
  // The three arrays are made up front, so each key is present even with no entries. The ordered
  // type keeps keys as inserted, which makes the order of these lines the order in the file.
  manifest["music"] = nlohmann::ordered_json::array();
  manifest["songs"] = nlohmann::ordered_json::array();
  manifest["soundEffects"] = nlohmann::ordered_json::array();
  for (const Piece& piece : pieces) {
    nlohmann::ordered_json entry;
    const double seconds = Rounded(piece.Seconds, 0.01);
    if (piece.Kind == PieceKind::Effect) {
      entry["type"] = SoundEffectDesigner::TypeName(piece.Effect);
      entry["file"] = piece.RelativePath;
      entry["durationSeconds"] = seconds;
      manifest["soundEffects"].push_back(entry);
      continue;
    }
    if (piece.Kind == PieceKind::Menu) entry["type"] = "MenuBackgroundMusic";
    if (piece.Kind == PieceKind::Song) entry["shopIndex"] = piece.ShopIndex;
    entry["file"] = piece.RelativePath;
    entry["title"] = piece.Style.Title;
    if (piece.Kind == PieceKind::Song) entry["difficulty"] = piece.Difficulty;
    entry["tempo"] = piece.Style.TempoBpm;
    entry["firstDownbeat"] = Composer::FirstDownbeatSeconds(piece.Style);
    entry["key"] = Scale(piece.Style.KeyRoot, piece.Style.Mode).Name();
    entry["durationSeconds"] = seconds;
    manifest[piece.Kind == PieceKind::Menu ? "music" : "songs"].push_back(entry);
  }
  return manifest;
}

// Writes beside the target and then renames, so a failed write leaves an earlier file whole.
std::string WriteText(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    // Pushes the buffered text out before the check, or a full disk could go unnoticed until the
    // stream closes. The block closes the file ahead of the rename.
    file.flush();
    if (!file) return "cannot write " + partial.string();
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) return "cannot move " + partial.string() + " to " + path.string() + ": " + error.message();
  return {};
}

}  // namespace

// Returns an empty string on success, otherwise the error with the song's file stem in front,
// since Run joins the messages of many pieces. The trim has to follow the fade, so that whatever
// the fade brought below the silence level is cut as well.
std::string AudioBuild::RenderSong(const SongStyle& style, const SynthRenderer& renderer, StereoBuffer& out) {
  const Score score = Composer(style).Compose();
  std::string error = renderer.Render(score, out);
  if (!error.empty()) return style.FileStem + ": " + error;
  Mastering::Master(out, kMusicRms, kMusicCeiling, kMusicLimitingDb);
  Mastering::FadeOut(out, 1.5);
  // A song that outlasts its music starts again at once, without the silence its reverb tail ends in.
  Mastering::TrimTrailingSilence(out, kSilenceLevel);
  return {};
}

std::string AudioBuild::RenderEffect(SoundEffect effect, const SynthRenderer& renderer, StereoBuffer& out) {
  const Score score = SoundEffectDesigner::Design(effect);
  std::string error = renderer.Render(score, out);
  if (!error.empty()) return SoundEffectDesigner::FileStem(effect) + ": " + error;
  // Effects are brought to a common peak; the game sets each one's volume.
  Mastering::Normalise(out, 1.0, kEffectCeiling);
  // The fade covers half of the effect's own tail, so a tail of 0.4 s fades over 0.2 s.
  Mastering::FadeOut(out, score.TailSeconds * 0.5);
  return {};
}

std::string AudioBuild::Run(const AudioBuildOptions& options) {
  // The overloads that take an error code report a failure through it instead of throwing. A
  // folder that already exists is no error.
  std::error_code error;
  for (const char* folder : {"music", "sfx"}) {
    std::filesystem::create_directories(options.OutDir / folder, error);
    if (error) return "cannot create " + (options.OutDir / folder).string() + ": " + error.message();
  }
  // Checked before any thread starts, so a wrong path gives one message instead of one for each
  // piece.
  if (!std::filesystem::is_regular_file(options.SoundFont)) return "no sound font at " + options.SoundFont.string();

  std::vector<Piece> pieces = PlanPieces();
  const SynthRenderer renderer(options.SoundFont);
  SynthRenderer::QuietenLibrary();
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to one thread only. A thread stops when its number
    // reaches the size, so with three pieces a draw of 3 ends it.
    for (std::size_t i = next++; i < pieces.size(); i = next++) MakePiece(pieces[i], renderer, options.OutDir);
  };
  // Zero or negative jobs still give one thread, and there are never more threads than pieces. The
  // upper bound is at least 1 because the plan always holds the menu piece.
  const int threadCount = std::clamp(options.Jobs, 1, static_cast<int>(pieces.size()));
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) threads.emplace_back(work);
  // The pieces may be read only after this, while no thread is still writing to them.
  for (std::thread& thread : threads) thread.join();

  std::string failures;
  for (const Piece& piece : pieces) {
    if (!piece.Error.empty()) failures += piece.Error + "\n";
  }
  // Every failure is reported, one a line. Audio files already written stay in place, but the
  // manifest is not touched.
  if (!failures.empty()) return failures;
  if (options.Report) {
    for (const Piece& piece : pieces) {
      std::printf("%-44s %7.2f s  peak %6.2f dBFS  rms %6.2f dBFS\n", piece.RelativePath.c_str(), piece.Seconds,
                  piece.Level.PeakDb(), piece.Level.RmsDb());
    }
  }
  return WriteText(options.OutDir / kManifestName, Manifest(pieces).dump(2) + "\n");
}

}  // namespace composer
