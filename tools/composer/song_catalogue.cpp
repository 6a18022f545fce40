/*
 * Holds the fixed musical choices for the menu track and the twelve shop songs as plain data. Each
 * entry goes through one helper that fills a SongStyle, with the section order taken from a shared
 * form or written in place. Songs() builds the styles in shop order and then labels them by
 * position through DifficultyOf. Tempo and label are therefore set separately: an entry moved
 * across a band boundary gets a new label but keeps its old tempo constant, so both need changing
 * together.
 */
#include "tools/composer/song_catalogue.h"

namespace composer {

namespace {

using S = SectionType;

// Verse-chorus forms, 48 to 64 bars.
const std::vector<SectionType> kWithBridge = {S::Intro,  S::Verse,  S::Chorus, S::Verse,
                                              S::Chorus, S::Bridge, S::Chorus, S::Outro};
// The one form here without a bridge; two choruses run back to back instead. Songs 1 and 4 share
// it, so an edit changes both.
const std::vector<SectionType> kDoubleChorus = {S::Intro,  S::Verse,  S::Chorus, S::Verse,
                                                S::Chorus, S::Chorus, S::Outro};
// Holds the first chorus back until two verses have passed.
const std::vector<SectionType> kTwoVerses = {S::Intro, S::Verse, S::Verse, S::Chorus, S::Bridge, S::Chorus, S::Outro};
// Goes from the intro straight into a chorus and comes back to it three more times. Songs 6 and 10
// share it.
const std::vector<SectionType> kChorusFirst = {S::Intro,  S::Chorus, S::Verse,  S::Chorus,
                                               S::Bridge, S::Chorus, S::Chorus, S::Outro};
// Puts the bridge in the middle, leading back into a verse rather than a last chorus.
const std::vector<SectionType> kBridgeBetweenVerses = {S::Intro, S::Verse,  S::Chorus, S::Bridge,
                                                       S::Verse, S::Chorus, S::Outro};
// kWithBridge with one more chorus before the outro: nine sections, the longest form here.
const std::vector<SectionType> kLong = {S::Intro,  S::Verse,  S::Chorus, S::Verse, S::Chorus,
                                        S::Bridge, S::Chorus, S::Chorus, S::Outro};

// The tempo of each difficulty band, chosen so that the play loop's times fall on
// the song's sixteenth grid: the time between two circles of a wave (2.5 spawn
// gaps of height at the band's fall speed: 2.5 x 1.0 / 4.5, 2.5 x 0.875 / 4.75
// and 2.5 x 0.75 / 5.0 seconds) is 5, 5 and 3 sixteenths, and the second a
// strike costs the fall is 9 sixteenths at Easy and 8 at Hard (10.86 at Medium,
// where no tempo of a playable speed fits both). Wave delays are rounded to
// whole sixteenths by the play loop.
constexpr double kEasyBpm = 135;
// Kept as a fraction because the grid needs the exact value: a sixteenth lasts 60 / (1140 / 7) / 4
// = 7/76 s, and five of them make 35/76 s, the same as 2.5 x 0.875 / 4.75. A rounded tempo would
// drift away from the circles over a song.
constexpr double kMediumBpm = 1140.0 / 7.0;  // 162.857...
constexpr double kHardBpm = 120;

// Pitch classes in semitones above C, on the same numbering as SongStyle::KeyRoot and the name
// table in Scale, where 3 reads "Eb" and 6 reads "F#".
constexpr int C = 0, D = 2, Eb = 3, E = 4, F = 5, Fs = 6, G = 7, A = 9, Bb = 10;

// Takes its arguments by position, so neighbours of the same type can be swapped without a compile
// error: sevenths comes before arpeggio, and stem before title. The structure arrives by value,
// which gives each song its own copy of a shared form and leaves the constant intact.
SongStyle Song(std::string stem, std::string title, std::uint32_t seed, double tempo, int key, ScaleMode mode,
               Instruments band, GrooveType groove, CompType comp, BassType bass, bool sevenths, bool arpeggio,
               double swing, std::vector<SectionType> structure) {
  // Designated initialisers must follow the order in which SongStyle declares its fields; a field
  // added there needs its place here too, or it silently keeps its default.
  return SongStyle{.FileStem = std::move(stem),
                   .Title = std::move(title),
                   .Seed = seed,
                   .TempoBpm = tempo,
                   .KeyRoot = key,
                   .Mode = mode,
                   .Band = band,
                   .Groove = groove,
                   .Comp = comp,
                   .Bass = bass,
                   .SeventhChords = sevenths,
                   .Arpeggio = arpeggio,
                   .Swing = swing,
                   .Structure = std::move(structure)};
}

}  // namespace

// Stands outside the difficulty bands, so its tempo is free and its form is written in place. The
// swing is in beats: 0.1 at 88 beats a minute is about 68 ms.
SongStyle SongCatalogue::Menu() {
  return Song("menu_chroma_lounge", "Chroma Lounge", 4242, 88, F, ScaleMode::Major,
              {.Lead = 11, .Chords = 4, .Bass = 33, .Pad = 89, .Arpeggio = 8, .Counter = 73}, GrooveType::Brushes,
              CompType::Halves, BassType::Walking, true, false, 0.1,
              {S::Intro, S::Verse, S::Chorus, S::Verse, S::Chorus, S::Outro});
}

// Builds a fresh list on each call, so a caller may change or move from what it gets.
std::vector<CatalogueSong> SongCatalogue::Songs() {
  using M = ScaleMode;
  using Gr = GrooveType;
  using Co = CompType;
  using Ba = BassType;
  // The position in this list is the shop index: the first four entries use the easy tempo, the
  // next four the medium one and the last four the hard one, matching the limits in DifficultyOf.
  // Inserting a song in the middle shifts the label of those after it.
  std::vector<SongStyle> styles = {
      Song("song_01_sunny_side_up", "Sunny Side Up", 1103, kEasyBpm, G, M::Major,
           {.Lead = 79, .Chords = 24, .Bass = 32, .Pad = 48, .Arpeggio = 12, .Counter = 73}, Gr::Pop, Co::Syncopated,
           Ba::Roots, false, false, 0.06, kDoubleChorus),
      Song("song_02_lemon_drop_breeze", "Lemon Drop Breeze", 2207, kEasyBpm, D, M::Major,
           {.Lead = 73, .Chords = 4, .Bass = 33, .Pad = 89, .Arpeggio = 11, .Counter = 71}, Gr::Brushes, Co::Halves,
           Ba::Walking, true, false, 0.1, kTwoVerses),
      Song("song_03_paper_kites", "Paper Kites", 3301, kEasyBpm, F, M::Major,
           {.Lead = 11, .Chords = 25, .Bass = 33, .Pad = 49, .Arpeggio = 10, .Counter = 75}, Gr::Pop, Co::Pulse,
           Ba::Roots, false, true, 0, kWithBridge),
      Song("song_04_marshmallow_moon", "Marshmallow Moon", 4409, kEasyBpm, E, M::Minor,
           {.Lead = 65, .Chords = 0, .Bass = 35, .Pad = 88, .Arpeggio = 8, .Counter = 48}, Gr::HalfTime, Co::Halves,
           Ba::Roots, true, true, 0.08, kDoubleChorus),
      Song("song_05_neon_lollipop", "Neon Lollipop", 5503, kMediumBpm, C, M::Major,
           {.Lead = 80, .Chords = 5, .Bass = 38, .Pad = 90, .Arpeggio = 8, .Counter = 62}, Gr::FourOnTheFloor,
           Co::Offbeat, Ba::Octaves, false, true, 0, kWithBridge),
      Song("song_06_bubblegum_boulevard", "Bubblegum Boulevard", 6607, kMediumBpm, Bb, M::Major,
           {.Lead = 56, .Chords = 27, .Bass = 36, .Pad = 50, .Arpeggio = 13, .Counter = 65}, Gr::Pop, Co::Syncopated,
           Ba::Syncopated, false, false, 0.05, kChorusFirst),
      Song("song_07_pocket_rocket", "Pocket Rocket", 7717, kMediumBpm, A, M::Minor,
           {.Lead = 81, .Chords = 4, .Bass = 39, .Pad = 89, .Arpeggio = 8, .Counter = 73}, Gr::Breakbeat, Co::Pulse,
           Ba::Driving, false, true, 0, kBridgeBetweenVerses),
      Song("song_08_candy_cloud_parade", "Candy Cloud Parade", 8803, kMediumBpm, Eb, M::Major,
           {.Lead = 9, .Chords = 0, .Bass = 33, .Pad = 48, .Arpeggio = 24, .Counter = 56}, Gr::HalfTime, Co::Halves,
           Ba::Roots, false, false, 0, kWithBridge),
      Song("song_09_turbo_sprinkles", "Turbo Sprinkles", 9901, kHardBpm, D, M::Minor,
           {.Lead = 80, .Chords = 90, .Bass = 38, .Pad = 91, .Arpeggio = 12, .Counter = 81}, Gr::FourOnTheFloor,
           Co::Pulse, Ba::Octaves, false, true, 0, kWithBridge),
      Song("song_10_starlight_sprint", "Starlight Sprint", 10103, kHardBpm, A, M::Major,
           {.Lead = 81, .Chords = 5, .Bass = 39, .Pad = 50, .Arpeggio = 9, .Counter = 61}, Gr::Breakbeat, Co::Offbeat,
           Ba::Driving, false, true, 0, kChorusFirst),
      Song("song_11_prism_rush", "Prism Rush", 11213, kHardBpm, Fs, M::Minor,
           {.Lead = 62, .Chords = 27, .Bass = 34, .Pad = 48, .Arpeggio = 13, .Counter = 81}, Gr::Pop, Co::Pulse,
           Ba::Driving, false, false, 0, kLong),
      Song("song_12_hyper_jellybean", "Hyper Jellybean", 12323, kHardBpm, C, M::Minor,
           {.Lead = 80, .Chords = 4, .Bass = 38, .Pad = 90, .Arpeggio = 10, .Counter = 79}, Gr::HalfTime,
           Co::Syncopated, Ba::Syncopated, false, true, 0, kWithBridge),
  };
  std::vector<CatalogueSong> songs;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    // Moves each style out, which is fine because styles is not read again after its turn in the
    // loop.
    songs.push_back({std::move(styles[i]), DifficultyOf(static_cast<int>(i))});
  }
  return songs;
}

// The limits are inclusive: index 3 (the fourth song) is still Easy, 4 to 7 are Medium and 8
// starts Hard. There is no range check, so a negative index gives Easy and anything past the list
// gives Hard.
std::string SongCatalogue::DifficultyOf(int shopIndex) {
  if (shopIndex <= 3) return "Easy";
  if (shopIndex <= 7) return "Medium";
  return "Hard";
}

}  // namespace composer
