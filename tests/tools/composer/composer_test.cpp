// The composer's musical rules and the catalogue's promises, checked on the
// note events alone (no rendering).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "tools/composer/composer.h"
#include "tools/composer/scale.h"
#include "tools/composer/song_catalogue.h"
#include "tools/composer/sound_effect_designer.h"

namespace composer {
namespace {

// Key takes the highest tonic at or below the reference and counts scale steps from there: root 0
// with reference 71 gives 60, not the nearer 72, and root 9 with reference 68 drops to 57. Seven
// steps are an octave, so steps 6 and 13 from 54 give 64 and 76.
TEST(ScaleTest, StepsBecomeKeysOfTheKey) {
  struct Case {
    int Root;
    ScaleMode Mode;
    int Step;
    int Reference;
    int Key;
  };
  const Case cases[] = {
      {0, ScaleMode::Major, 0, 60, 60},  {0, ScaleMode::Major, 2, 60, 64},  {0, ScaleMode::Major, 7, 60, 72},
      {0, ScaleMode::Major, -1, 60, 59}, {0, ScaleMode::Major, -7, 60, 48}, {0, ScaleMode::Major, 0, 71, 60},
      {9, ScaleMode::Minor, 2, 69, 72},  {9, ScaleMode::Minor, 0, 68, 57},  {9, ScaleMode::Minor, -2, 69, 65},
      {10, ScaleMode::Major, 4, 60, 65}, {6, ScaleMode::Minor, 6, 54, 64},  {6, ScaleMode::Minor, 13, 54, 76},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scale(c.Root, c.Mode).Key(c.Step, c.Reference), c.Key)
        << "root " << c.Root << " step " << c.Step << " reference " << c.Reference;
  }
}

// The arguments are a step, the chord's root step and whether the seventh counts. Octaves do not
// matter: step -3 lies on the same degree as step 4. Step 6 is two above chord 4, its third, but
// six above chord 0, where it needs the seventh.
TEST(ScaleTest, ChordTonesAndNames) {
  EXPECT_TRUE(Scale::IsChordTone(4, 0, false));
  EXPECT_FALSE(Scale::IsChordTone(3, 0, false));
  EXPECT_TRUE(Scale::IsChordTone(-3, 0, false));  // the fifth below the tonic
  EXPECT_TRUE(Scale::IsChordTone(6, 4, false));   // the third of the fifth chord
  EXPECT_FALSE(Scale::IsChordTone(6, 0, false));
  EXPECT_TRUE(Scale::IsChordTone(6, 0, true));
  EXPECT_EQ(Scale(6, ScaleMode::Minor).Name(), "F# minor");
  EXPECT_EQ(Scale(-2, ScaleMode::Major).Name(), "Bb major");
}

// Finds the key by trying steps. Reference 60 puts the tonic at 49 to 60, and 42 steps are six
// octaves, so the search covers at least keys 0 to 121 for any root.
bool InScale(int key, int root, ScaleMode mode) {
  const Scale scale(root, mode);
  for (int step = -42; step <= 42; ++step) {
    if (scale.Key(step, 60) == key) return true;
  }
  return false;
}

TEST(ComposerTest, EverySongStaysInItsKeyAndInsideItsLength) {
  for (const CatalogueSong& song : SongCatalogue::Songs()) {
    SCOPED_TRACE(song.Style.Title);
    const Score score = Composer(song.Style).Compose();
    EXPECT_DOUBLE_EQ(score.LengthBeats, Composer::PlannedBeats(song.Style));
    int pitched = 0;
    for (const NoteEvent& note : score.Notes) {
      EXPECT_GE(note.StartBeat, 0);
      EXPECT_LT(note.StartBeat, score.LengthBeats);
      EXPECT_LE(note.StartBeat + note.LengthBeats, score.LengthBeats + 0.05);
      EXPECT_GE(note.Velocity, 1);
      EXPECT_LE(note.Velocity, 127);
      // A percussion key picks a drum, not a pitch, so the scale check does not apply.
      if (note.Channel == kPercussionChannel) continue;
      ++pitched;
      // the walking bass's chromatic approach note is the one note allowed outside the key
      if (song.Style.Bass == BassType::Walking && note.Channel == 2) continue;
      EXPECT_TRUE(InScale(note.Key, song.Style.KeyRoot, song.Style.Mode)) << "key " << note.Key;
    }
    // Without a floor, a score with no pitched notes would pass the loop. Walking bass notes count
    // too, since they are skipped only after the increment.
    EXPECT_GT(pitched, 500);
  }
}

TEST(ComposerTest, AChorusSoundsTheSameEachTimeItComesBack) {
  // Taken by position: the song at index 2 must keep this structure, or the bar numbers below
  // point at other sections.
  const SongStyle style = SongCatalogue::Songs()[2].Style;  // verse, chorus, verse, chorus, bridge, chorus
  const Score score = Composer(style).Compose();
  // The window opens and closes 0.1 of a beat early, so a note played just ahead of a downbeat
  // belongs to the section it leads into. Only keys are compared; timing and velocity may vary
  // between choruses.
  const auto leadKeys = [&](double from, double to) {
    std::vector<int> keys;
    for (const NoteEvent& note : score.Notes) {
      if (note.Channel == 0 && note.StartBeat >= from - 0.1 && note.StartBeat < to - 0.1) keys.push_back(note.Key);
    }
    return keys;
  };
  // intro 4 bars, verse 8: the choruses start at bars 12, 28 and 44
  const std::vector<int> first = leadKeys(12 * 4, 20 * 4);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(leadKeys(28 * 4, 36 * 4), first);
  EXPECT_EQ(leadKeys(44 * 4, 52 * 4), first);
  EXPECT_NE(leadKeys(4 * 4, 12 * 4), first) << "verse and chorus share a tune";
}

TEST(SongCatalogueTest, TwelveDistinctSongsOfShippableLength) {
  const std::vector<CatalogueSong> songs = SongCatalogue::Songs();
  ASSERT_GE(songs.size(), 12u);
  std::set<std::string> titles, stems, keys;
  std::set<std::tuple<GrooveType, CompType, BassType, int>> bands;
  for (const CatalogueSong& song : songs) {
    const SongStyle& style = song.Style;
    SCOPED_TRACE(style.Title);
    // Planned beats become seconds, with 2.5 added for the tail: 200 beats at 120 a minute count
    // as 102.5.
    const double seconds = Composer::PlannedBeats(style) * 60.0 / style.TempoBpm + 2.5;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 150.0);
    // Fatal, because front and back of an empty vector are undefined.
    ASSERT_FALSE(style.Structure.empty());
    EXPECT_EQ(style.Structure.front(), SectionType::Intro);
    EXPECT_EQ(style.Structure.back(), SectionType::Outro);
    EXPECT_EQ(std::count(style.Structure.begin(), style.Structure.end(), SectionType::Verse) >= 1, true);
    EXPECT_GE(std::count(style.Structure.begin(), style.Structure.end(), SectionType::Chorus), 2);
    titles.insert(style.Title);
    stems.insert(style.FileStem);
    keys.insert(Scale(style.KeyRoot, style.Mode).Name());
    bands.insert({style.Groove, style.Comp, style.Bass, style.Band.Lead});
  }
  // A set drops repeats, so its size matches the number of songs only when no two share the value.
  EXPECT_EQ(titles.size(), songs.size());
  EXPECT_EQ(stems.size(), songs.size());
  EXPECT_EQ(keys.size(), songs.size());
  EXPECT_EQ(bands.size(), songs.size()) << "no two songs share their groove, comping, bass line and lead";
}

// The play loop's times at each band (fall speed, spawn gap): two circles of a
// wave are 2.5 gaps of height apart, and a strike costs the fall one second.
struct BandTiming {
  std::string Difficulty;
  double Speed;
  double Gap;
  bool StrikeOnGrid;  // no tempo of a playable speed fits Medium's second and its circles both
};

// A sixteenth is a quarter of a beat: at 120 a minute it lasts 0.125 seconds, so one second holds
// 8.
double Sixteenths(double seconds, double bpm) { return seconds / (60.0 / bpm / 4.0); }
bool Whole(double value) { return std::abs(value - std::round(value)) < 1e-6; }

// Worked for Easy: circles are 2.5 x 1.0 / 4.5 = 0.556 seconds apart, which at 135 a minute is 5
// sixteenths, and the strike's one second is 9.
TEST(SongCatalogueTest, EveryBandsCirclesFallOnItsSongsSixteenths) {
  const std::vector<BandTiming> timings = {
      {"Easy", 4.5, 1.0, true}, {"Medium", 4.75, 0.875, false}, {"Hard", 5.0, 0.75, true}};
  const std::vector<CatalogueSong> songs = SongCatalogue::Songs();
  for (const BandTiming& timing : timings) {
    int count = 0;
    for (std::size_t i = 0; i < songs.size(); ++i) {
      EXPECT_EQ(songs[i].Difficulty, SongCatalogue::DifficultyOf(static_cast<int>(i)));
      if (songs[i].Difficulty != timing.Difficulty) continue;
      ++count;
      const double bpm = songs[i].Style.TempoBpm;
      SCOPED_TRACE(songs[i].Style.Title + " at " + std::to_string(bpm));
      EXPECT_TRUE(Whole(Sixteenths(2.5 * timing.Gap / timing.Speed, bpm)))
          << Sixteenths(2.5 * timing.Gap / timing.Speed, bpm);
      // Medium's spacing is 35/76 of a second. With a whole number of sixteenths in a second, it
      // would take 76 of them, a tempo of 1140.
      if (timing.StrikeOnGrid) {
        EXPECT_TRUE(Whole(Sixteenths(1.0, bpm))) << Sixteenths(1.0, bpm);
      }
      EXPECT_DOUBLE_EQ(Composer::FirstDownbeatSeconds(songs[i].Style), 0.0);
    }
    // Catches a misspelt difficulty too, which would match no song and leave the checks above
    // unrun.
    EXPECT_EQ(count, 4) << timing.Difficulty;
  }
  EXPECT_EQ(SongCatalogue::DifficultyOf(3), "Easy");
  EXPECT_EQ(SongCatalogue::DifficultyOf(4), "Medium");
  EXPECT_EQ(SongCatalogue::DifficultyOf(8), "Hard");
}

TEST(SoundEffectDesignerTest, EveryTypeHasItsOwnNameAndFile) {
  const std::vector<std::pair<SoundEffect, std::string>> expected = {
      {SoundEffect::ButtonClick, "button_click"},
      {SoundEffect::MissionComplete, "mission_complete"},
      {SoundEffect::MissionClaim, "mission_claim"},
      {SoundEffect::CircleHit, "circle_hit"},
      {SoundEffect::CircleMiss, "circle_miss"},
      {SoundEffect::Lose, "lose"},
      {SoundEffect::Win, "win"},
      {SoundEffect::Coin, "coin"},
  };
  const std::vector<SoundEffect> all = SoundEffectDesigner::All();
  // Fatal, since the loop indexes expected by the position in all.
  ASSERT_EQ(all.size(), expected.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(all[i]), i) << "listed in the order of the type's values";
    EXPECT_EQ(SoundEffectDesigner::FileStem(all[i]), expected[i].second);
    EXPECT_FALSE(SoundEffectDesigner::Design(all[i]).Notes.empty());
  }
}

}  // namespace
}  // namespace composer
