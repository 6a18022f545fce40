/*
 * Turns a song style into timed notes for six instrument channels and the drums. Compose picks a
 * chord progression for verse, chorus and bridge, writes a tune over each, then walks the style's
 * sections in order. The section writers pass bars to the drum, bass, chord, pad and arpeggio
 * writers, and every note ends in AddNote, which appends it to the shared score. Progressions must
 * exist before the tunes, and the tunes before the sections. Chance comes from one seeded
 * generator, so adding, dropping or moving a single draw shifts everything drawn after it.
 */
#include "tools/composer/composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace composer {

namespace {

// MIDI channels of the band. Compose lists an instrument for each, and none may equal
// kPercussionChannel, where keys select drums and AddNote uses a tighter timing spread.
constexpr int kLead = 0;
constexpr int kChords = 1;
constexpr int kBass = 2;
constexpr int kPad = 3;
constexpr int kArpeggio = 4;
constexpr int kCounter = 5;

constexpr int kBeatsPerBar = 4;
constexpr int kMelodyReference = 79;  // the tonic at or below G5 is the melody's home

// General MIDI percussion keys.
constexpr int kKick = 36;
constexpr int kSideStick = 37;
constexpr int kSnare = 38;
constexpr int kClap = 39;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kLowTom = 45;
constexpr int kMidTom = 47;
constexpr int kHighTom = 50;
constexpr int kCrash = 49;
constexpr int kRide = 51;
constexpr int kTambourine = 54;
constexpr int kShaker = 70;

// Progressions that carry a pop song, as chord degrees (0 = the tonic chord).
const std::vector<std::vector<int>> kMajorProgressions = {
    {0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}, {0, 3, 5, 4}, {3, 0, 4, 5}, {0, 2, 3, 4}, {3, 4, 2, 5}, {1, 4, 0, 5},
};
// Serves every mode other than Major. Rows hold four chords, so bars 5 to 8 of a section fall on
// the same chords as bars 1 to 4. ChooseProgressions needs at least three rows to find three
// different ones.
const std::vector<std::vector<int>> kMinorProgressions = {
    {0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 6}, {0, 5, 3, 4}, {5, 6, 0, 0}, {3, 6, 2, 5},
};

// Both values are in beats, Beat from the start of the bar. A cell lists its notes in time order,
// without overlap, and ends by beat 4; WriteMelody takes the last entry as the latest note.
struct RhythmNote {
  double Beat;
  double Length;
};
using RhythmCell = std::vector<RhythmNote>;  // one bar

const std::vector<RhythmCell> kBusyCells = {
    {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
    {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}},
    {{0.5, 0.5}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
    {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
    {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
};
const std::vector<RhythmCell> kCalmCells = {
    {{0, 2}, {2, 1}, {3, 1}},
    {{0, 1.5}, {1.5, 2.5}},
    {{0, 1}, {1, 1}, {2, 2}},
    {{0.5, 1.5}, {2, 2}},
};
// Closes each tune; its long last note is the one WriteMelody brings to rest.
const RhythmCell kEndingCell = {{0, 1}, {1, 1}, {2, 2}};

// The sound font's drum kits (programs of the percussion bank) that suit each groove.
int DrumKit(GrooveType groove) {
  switch (groove) {
    case GrooveType::Pop:
      return 8;  // room
    case GrooveType::FourOnTheFloor:
      return 24;  // electronic
    case GrooveType::HalfTime:
      return 0;  // standard
    case GrooveType::Breakbeat:
      return 16;  // power
    case GrooveType::Brushes:
      return 40;  // brush
  }
  // A groove without a case above falls back to the standard kit.
  return 0;
}

bool OnBeat(double beat, double position) { return std::abs(beat - position) < 1e-6; }

}  // namespace

Composer::Composer(const SongStyle& style)
    : _style(style), _scale(style.KeyRoot, style.Mode), _random(style.Seed) {}

// Compose advances by this length and PlannedBeats adds it up, so the two agree. The writers
// depend on it too: intro and outro fill exactly four bars, and the tunes are eight bars long.
int Composer::BarsOf(SectionType section) {
  switch (section) {
    case SectionType::Intro:
    case SectionType::Outro:
      return 4;
    case SectionType::Verse:
    case SectionType::Chorus:
    case SectionType::Bridge:
      return 8;
  }
  return 0;
}

// Compose puts its first section at beat 0; a lead-in added there would have to be reported here.
double Composer::FirstDownbeatSeconds(const SongStyle&) { return 0.0; }

// Intro, verse, chorus and outro make 4 + 8 + 8 + 4 = 24 bars, so 96 beats.
double Composer::PlannedBeats(const SongStyle& style) {
  int bars = 0;
  for (const SectionType section : style.Structure) bars += BarsOf(section);
  return bars * kBeatsPerBar;
}

Score Composer::Compose() {
  _score = Score{};
  _score.TempoBpm = _style.TempoBpm;
  _score.TailSeconds = 2.5;
  const Instruments& band = _style.Band;
  // Lead and bass sit in the middle (pan 64), the chords to the left, pad and arpeggio to the
  // right. The bass gets little reverb, which keeps the low end clear.
  _score.Channels = {
      {.Channel = kLead, .Program = band.Lead, .Volume = 100, .Pan = 64, .Reverb = 60, .Chorus = 20},
      {.Channel = kChords, .Program = band.Chords, .Volume = 80, .Pan = 42, .Reverb = 55, .Chorus = 10},
      {.Channel = kBass, .Program = band.Bass, .Volume = 104, .Pan = 64, .Reverb = 10, .Chorus = 0},
      {.Channel = kPad, .Program = band.Pad, .Volume = 60, .Pan = 86, .Reverb = 80, .Chorus = 40},
      {.Channel = kArpeggio, .Program = band.Arpeggio, .Volume = 58, .Pan = 92, .Reverb = 60, .Chorus = 10},
      {.Channel = kCounter, .Program = band.Counter, .Volume = 92, .Pan = 54, .Reverb = 65, .Chorus = 20},
      {.Channel = kPercussionChannel, .Program = DrumKit(_style.Groove), .Volume = 100, .Pan = 64, .Reverb = 35},
  };
  ChooseProgressions();
  // The number is the tune's middle scale step, so the chorus lies two steps above the verse. The
  // chorus takes the calm rhythms from 150 BPM up, the bridge at any tempo.
  _verseMelody = WriteMelody(_verse, 2, false);
  _chorusMelody = WriteMelody(_chorus, 4, _style.TempoBpm >= 150);
  _bridgeMelody = WriteMelody(_bridge, 3, true);

  double beat = 0;
  for (std::size_t i = 0; i < _style.Structure.size(); ++i) {
    const SectionType section = _style.Structure[i];
    WriteSection(section, beat, i + 1 == _style.Structure.size());
    // Whole bars keep each section on a whole beat, which AddNote needs to tell off-beats by their
    // fraction.
    beat += BarsOf(section) * kBeatsPerBar;
  }
  _score.LengthBeats = beat;
  // Notes arrive instrument by instrument and with jitter, so only this puts them in time order.
  // Notes with equal start beats may come out in either order.
  std::sort(_score.Notes.begin(), _score.Notes.end(),
            [](const NoteEvent& a, const NoteEvent& b) { return a.StartBeat < b.StartBeat; });
  return _score;
}

void Composer::ChooseProgressions() {
  const auto& table = _style.Mode == ScaleMode::Major ? kMajorProgressions : kMinorProgressions;
  const int count = static_cast<int>(table.size());
  const int verse = _random.Below(count);
  // Draws from one row fewer and steps over the verse's row, so the two differ without redrawing:
  // with verse 2, a draw of 2 becomes 3 and a draw of 1 stays.
  int chorus = _random.Below(count - 1);
  if (chorus >= verse) ++chorus;
  // A clash moves on to the next row, wrapping at the end. With 8 rows, verse 7, chorus 0 and a
  // draw of 7, it goes to 0 and then 1.
  int bridge = _random.Below(count);
  while (bridge == verse || bridge == chorus) bridge = (bridge + 1) % count;
  _verse = table[static_cast<std::size_t>(verse)];
  _chorus = table[static_cast<std::size_t>(chorus)];
  _bridge = table[static_cast<std::size_t>(bridge)];
}

const Composer::Progression& Composer::ProgressionOf(SectionType section) const {
  switch (section) {
    case SectionType::Verse:
      return _verse;
    case SectionType::Bridge:
      return _bridge;
    // Only the chorus gets here from WriteSection; intro and outro read _chorus themselves.
    default:
      return _chorus;
  }
}

// An eight-bar tune over a four-bar progression: bars 5 and 6 repeat bars 1
// and 2 (the hook), bars 7 and 8 answer them and come to rest on a chord tone
// near the tonic. Strong beats land on chord tones, the notes between move by
// step, mostly in the direction the line is already going.
std::vector<Composer::MelodyNote> Composer::WriteMelody(const Progression& progression, int centreStep, bool calm) {
  const auto& cells = calm ? kCalmCells : kBusyCells;
  const auto pick = [&] { return cells[static_cast<std::size_t>(_random.Below(static_cast<int>(cells.size())))]; };
  const RhythmCell hookA = pick();
  const RhythmCell hookB = pick();
  // Entries 4 and 5 keep the index equal to the bar; the loop copies those bars from finished
  // notes and doesn't read their cells. Braces evaluate the picks left to right, which fixes the
  // order of the draws.
  const std::array<RhythmCell, 8> bars = {hookA, hookB, hookA, pick(), hookA, hookB, pick(), kEndingCell};
  // Gives steps -2 to 7 for centre 2 and 0 to 9 for centre 4.
  const int lowest = centreStep - 4;
  const int highest = centreStep + 5;

  std::vector<MelodyNote> melody;
  int step = centreStep;
  int direction = _random.Chance(0.5) ? 1 : -1;
  for (int bar = 0; bar < 8; ++bar) {
    if (bar == 4 || bar == 5) {
      // Collected apart, since growing melody while looping over it would invalidate the loop.
      // Index 4 copies beats 0 to 4 to beats 16 to 20: the pitches stay, the velocities are drawn
      // anew around the old ones.
      std::vector<MelodyNote> repeat;
      for (const MelodyNote& note : melody) {
        if (note.Beat >= (bar - 4) * kBeatsPerBar && note.Beat < (bar - 3) * kBeatsPerBar) {
          MelodyNote copy = note;
          copy.Beat += 4 * kBeatsPerBar;
          copy.Velocity = Humanise(note.Velocity, 4);
          repeat.push_back(copy);
        }
      }
      melody.insert(melody.end(), repeat.begin(), repeat.end());
      // The answer continues from the hook's last pitch, not from where bar 4 ended.
      if (!melody.empty()) step = melody.back().Step;
      continue;
    }
    const int degree = progression[static_cast<std::size_t>(bar) % progression.size()];
    const RhythmCell& cell = bars[static_cast<std::size_t>(bar)];
    for (std::size_t n = 0; n < cell.size(); ++n) {
      const RhythmNote& rhythm = cell[n];
      // A long note counts as strong wherever it starts, since a held note outside the chord would
      // rub against the harmony.
      const bool strong = OnBeat(rhythm.Beat, 0) || OnBeat(rhythm.Beat, 2) || rhythm.Length >= 1.5;
      const bool last = bar == 7 && n + 1 == cell.size();
      // Turns the line at the edges of its range; otherwise the clamps below would hold it there
      // until a chance turn.
      if (step <= lowest) direction = 1;
      if (step >= highest) direction = -1;
      if (last) {
        // A candidate costs twice its distance from two steps below the centre, plus its distance
        // from the line. With centre 2 and the line at 3, step 1 costs 2 + 2 = 4 and step -1 costs
        // 2 + 4 = 6. A starting step outside the chord gives way to the first chord tone, whatever
        // the cost.
        int best = step;
        for (int candidate = lowest; candidate <= highest; ++candidate) {
          if (!Scale::IsChordTone(candidate, degree, false)) continue;
          const int distance = std::abs(candidate - centreStep + 2) * 2 + std::abs(candidate - step);
          const int bestDistance = std::abs(best - centreStep + 2) * 2 + std::abs(best - step);
          if (!Scale::IsChordTone(best, degree, false) || distance < bestDistance) best = candidate;
        }
        step = best;
      } else if (strong) {
        // the nearest chord tone ahead of the line, else the nearest behind it
        int target = step;
        // At each distance ahead is tried before behind, so ahead wins a tie. Three steps are
        // enough, as that is a triad's widest gap, from its fifth to the next root.
        for (int offset = 1; offset <= 3; ++offset) {
          if (Scale::IsChordTone(step + direction * offset, degree, false)) {
            target = step + direction * offset;
            break;
          }
          if (Scale::IsChordTone(step - direction * offset, degree, false) && offset < 3) {
            target = step - direction * offset;
            break;
          }
        }
        // The search starts one step away, so this draw is what lets the line stay on a chord tone
        // it already holds.
        if (Scale::IsChordTone(step, degree, false) && _random.Chance(0.3)) target = step;
        step = std::clamp(target, lowest, highest);
      } else {
        if (_random.Chance(0.3)) direction = -direction;
        // One draw sets the size: a single step below 0.7, a skip of two below 0.9, else the same
        // pitch again.
        const double leap = _random.Unit();
        const int size = leap < 0.7 ? 1 : (leap < 0.9 ? 2 : 0);
        step = std::clamp(step + direction * size, lowest, highest);
      }
      // Velocities centre on 98 for the downbeat, 92 for other strong notes and 84 between.
      const int accent = OnBeat(rhythm.Beat, 0) ? 10 : (strong ? 4 : -4);
      melody.push_back({.Beat = bar * kBeatsPerBar + rhythm.Beat,
                        .Length = rhythm.Length,
                        .Step = step,
                        .Velocity = Humanise(88 + accent, 6)});
    }
  }
  return melody;
}

void Composer::WriteSection(SectionType section, double startBeat, bool lastSection) {
  if (section == SectionType::Intro) {
    WriteIntro(startBeat);
    return;
  }
  if (section == SectionType::Outro) {
    WriteOutro(startBeat);
    return;
  }
  const Progression& progression = ProgressionOf(section);
  // Energy runs from 1 to 3 and sets how loud and how dense the bar writers play; 1 occurs only in
  // the intro.
  const int energy = section == SectionType::Chorus ? 3 : 2;
  const int bars = BarsOf(section);
  for (int bar = 0; bar < bars; ++bar) {
    const double barBeat = startBeat + bar * kBeatsPerBar;
    const int degree = progression[static_cast<std::size_t>(bar) % progression.size()];
    // The song's last bar gets no fill, as no downbeat follows it.
    const bool fill = bar + 1 == bars && !lastSection;
    WriteBar(section, bar, barBeat, degree, energy, fill);
    // After the last bar this is the progression's own first chord, not the next section's. Only
    // the walking bass uses it.
    const int nextDegree = progression[static_cast<std::size_t>(bar + 1) % progression.size()];
    WriteBass(barBeat, degree, nextDegree, energy);
  }
  // The tunes sit an octave above the chords, where a phone speaker carries them.
  if (section == SectionType::Verse) WriteMelody(_verseMelody, kLead, startBeat, kMelodyReference, bars);
  if (section == SectionType::Chorus) WriteMelody(_chorusMelody, kLead, startBeat, kMelodyReference, bars);
  // The counter instrument takes this tune, so the lead is silent in the bridge.
  if (section == SectionType::Bridge) WriteMelody(_bridgeMelody, kCounter, startBeat, kMelodyReference, bars);
}

void Composer::WriteBar(SectionType section, int bar, double barBeat, int degree, int energy, bool fill) {
  if (bar == 0 && energy >= 2) AddDrum(kCrash, barBeat, Humanise(energy == 3 ? 100 : 84, 6));
  WriteDrums(barBeat, energy, fill);
  WriteComp(barBeat, degree, energy);
  // A verse holds the pad back until its fifth bar, so it grows as the hook returns.
  if (section != SectionType::Verse || bar >= 4) WritePad(barBeat, kBeatsPerBar, degree, energy == 3 ? 72 : 58);
  if (section == SectionType::Chorus && _style.Arpeggio) WriteArpeggio(barBeat, degree);
}

// Two bars of chords alone (the arpeggio, if the song has one, and a quiet
// pulse), then the bass and the kick come in, and a fill leads into the verse.
void Composer::WriteIntro(double startBeat) {
  for (int bar = 0; bar < 4; ++bar) {
    const double barBeat = startBeat + bar * kBeatsPerBar;
    const int degree = _chorus[static_cast<std::size_t>(bar) % _chorus.size()];
    const int nextDegree = _chorus[static_cast<std::size_t>(bar + 1) % _chorus.size()];
    WritePad(barBeat, kBeatsPerBar, degree, 64);
    // Energy 1 means softer chords here and, in WriteDrums, kick with hats or ride but no
    // backbeat.
    WriteComp(barBeat, degree, bar < 2 ? 1 : 2);
    if (_style.Arpeggio) WriteArpeggio(barBeat, degree);
    WriteDrums(barBeat, bar < 2 ? 1 : 2, bar == 3);
    if (bar >= 2) WriteBass(barBeat, degree, nextDegree, 2);
  }
}

// Two bars of the chorus groove, then the tonic chord held for two bars with a
// last crash, the bass and the lead resting on the tonic.
void Composer::WriteOutro(double startBeat) {
  for (int bar = 0; bar < 2; ++bar) {
    const double barBeat = startBeat + bar * kBeatsPerBar;
    const int degree = _chorus[static_cast<std::size_t>(bar) % _chorus.size()];
    WriteBar(SectionType::Outro, bar, barBeat, degree, 2, bar == 1);
    WriteBass(barBeat, degree, 0, 2);
  }
  // The held chord fills the last two of the outro's four bars. The lead lets go a beat before the
  // others.
  const double endBeat = startBeat + 2 * kBeatsPerBar;
  const double held = 2 * kBeatsPerBar;
  AddDrum(kCrash, endBeat, 104);
  AddDrum(kKick, endBeat, 110);
  for (const int key : Voicing(0)) AddNote(kChords, endBeat, held, key, 84);
  WritePad(endBeat, held, 0, 70);
  AddNote(kBass, endBeat, held, _scale.Key(0, 47), 100);
  AddNote(kLead, endBeat, held - 1, _scale.Key(0, kMelodyReference), 92);
}

void Composer::WriteDrums(double barBeat, int energy, bool fill) {
  const int lastStep = fill ? 8 : 16;  // a fill takes the second half of the bar
  // s counts sixteenths: 0, 4, 8 and 12 are the beats, and s % 4 == 2 the off-beat eighths that
  // AddNote swings. Quarters are exact in binary, so those land on .5 exactly.
  for (int s = 0; s < lastStep; ++s) {
    const double beat = barBeat + s * 0.25;
    const bool eighth = s % 2 == 0;
    switch (_style.Groove) {
      case GrooveType::Pop:
        // The draw stands last, so it is made only at step 10 with enough energy. Testing it
        // earlier would use up more draws and change the rest of the song.
        if (s == 0 || s == 8 || (s == 10 && energy >= 2 && _random.Chance(0.5))) AddDrum(kKick, beat, Humanise(104, 6));
        if ((s == 4 || s == 12) && energy >= 2) AddDrum(kSnare, beat, Humanise(100, 6));
        if ((s == 4 || s == 12) && energy == 3) AddDrum(kTambourine, beat, Humanise(70, 8));
        if (eighth) AddDrum(s == 14 && energy == 3 ? kOpenHat : kClosedHat, beat, Humanise(s % 4 == 0 ? 82 : 62, 8));
        break;
      case GrooveType::FourOnTheFloor:
        if (s % 4 == 0 && (energy >= 2 || s == 0 || s == 8)) AddDrum(kKick, beat, Humanise(108, 4));
        if ((s == 4 || s == 12) && energy >= 2) {
          AddDrum(kClap, beat, Humanise(96, 6));
          AddDrum(kSnare, beat, Humanise(70, 6));
        }
        if (s % 4 == 2) AddDrum(energy == 3 ? kOpenHat : kClosedHat, beat, Humanise(78, 6));
        if (energy == 3 && s % 2 == 1) AddDrum(kClosedHat, beat, Humanise(48, 8));
        break;
      case GrooveType::HalfTime:
        if (s == 0 || (s == 7 && energy >= 2) || s == 10) AddDrum(kKick, beat, Humanise(104, 6));
        // One backbeat on step 8, where the other grooves have two on 4 and 12, makes the bar feel
        // half as fast.
        if (s == 8 && energy >= 2) AddDrum(kSnare, beat, Humanise(106, 4));
        if (eighth || energy == 3) AddDrum(kClosedHat, beat, Humanise(eighth ? 76 : 50, 8));
        if (s == 4 && energy == 3) AddDrum(kShaker, beat, Humanise(60, 8));
        break;
      case GrooveType::Breakbeat:
        if (s == 0 || s == 6 || s == 10) AddDrum(kKick, beat, Humanise(104, 6));
        if ((s == 4 || s == 12) && energy >= 2) AddDrum(kSnare, beat, Humanise(102, 6));
        if (s == 15 && energy >= 2 && _random.Chance(0.6)) AddDrum(kSnare, beat, Humanise(52, 6));
        AddDrum(kClosedHat, beat, Humanise(eighth ? 74 : 48, 8));
        break;
      case GrooveType::Brushes:
        if (s == 0 || (s == 8 && energy >= 2)) AddDrum(kKick, beat, Humanise(80, 6));
        if ((s == 4 || s == 12) && energy >= 2) AddDrum(kSideStick, beat, Humanise(78, 6));
        if (eighth) AddDrum(kRide, beat, Humanise(s % 4 == 0 ? 70 : 52, 6));
        if (energy == 3 && s % 2 == 1) AddDrum(kShaker, beat, Humanise(42, 6));
        break;
    }
  }
  if (fill) WriteFill(barBeat);
}

// The last two beats of a section: a run of toms or a snare roll that swells
// into the next downbeat.
void Composer::WriteFill(double barBeat) {
  const bool toms = _style.Groove == GrooveType::FourOnTheFloor || _style.Groove == GrooveType::HalfTime ||
                    _random.Chance(0.4);
  if (_style.Groove == GrooveType::Brushes) {
    AddDrum(kSnare, barBeat + 2, Humanise(60, 6));
    AddDrum(kSnare, barBeat + 3, Humanise(70, 6));
    AddDrum(kSnare, barBeat + 3.5, Humanise(80, 6));
    return;
  }
  // Two sixteenths to a drum, falling in pitch while the velocity climbs from about 70 to 105.
  static constexpr std::array<int, 8> kTomRun = {kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom, 41, 41};
  for (int s = 0; s < 8; ++s) {
    const double beat = barBeat + 2 + s * 0.25;
    const int velocity = Humanise(70 + s * 5, 4);
    AddDrum(toms ? kTomRun[static_cast<std::size_t>(s)] : kSnare, beat, velocity);
  }
  // The drum loop stopped before step 8, so the fill supplies the kick there.
  AddDrum(kKick, barBeat + 2, Humanise(100, 4));
}

void Composer::WriteBass(double barBeat, int degree, int nextDegree, int energy) {
  int root = _scale.Key(degree, 47);
  // Keeps the roots low: 53 becomes 41, while 50 stays.
  if (root > 50) root -= 12;
  // Measured from the folded root and not from 47, so the fifth follows when the root drops.
  const int fifth = _scale.Key(degree + 4, root);
  const int octave = root + 12;
  const auto note = [&](double beat, double length, int key, int velocity) {
    AddNote(kBass, barBeat + beat, length, key, Humanise(velocity, 6));
  };
  switch (_style.Bass) {
    case BassType::Roots:
      // Notes end just short of the next one, so a repeated key is struck anew instead of running
      // on.
      note(0, 1.4, root, 100);
      note(1.5, 0.45, root, 80);
      note(2, 1.4, root, 92);
      note(3.5, 0.45, energy == 3 ? octave : fifth, 82);
      break;
    case BassType::Octaves:
      for (int e = 0; e < 8; ++e) note(e * 0.5, 0.4, e % 2 == 0 ? root : octave, e % 2 == 0 ? 98 : 78);
      break;
    case BassType::Driving:
      for (int e = 0; e < 8; ++e) note(e * 0.5, 0.42, e == 7 ? fifth : root, e % 4 == 0 ? 102 : 84);
      break;
    case BassType::Syncopated:
      note(0, 0.7, root, 102);
      note(0.75, 0.7, root, 80);
      note(1.5, 0.9, fifth, 88);
      note(2.5, 0.45, root, 84);
      note(3, 0.45, octave, 90);
      note(3.5, 0.45, fifth, 78);
      break;
    case BassType::Walking: {
      const int third = _scale.Key(degree + 2, root);
      // Folded like the root, so it is the key the next bar will start on. The approach is a
      // semitone from it, on the near side: 43 to 48 goes through 47, 43 to 40 through 41. A
      // repeated root is approached from above.
      int next = _scale.Key(nextDegree, 47);
      if (next > 50) next -= 12;
      const int approach = next > root ? next - 1 : next + 1;
      note(0, 0.9, root, 96);
      note(1, 0.9, third, 82);
      note(2, 0.9, fifth, 88);
      note(3, 0.9, approach, 80);
      break;
    }
  }
}

void Composer::WriteComp(double barBeat, int degree, int energy) {
  // One voicing serves the whole bar, and the call also records it as the starting point for the
  // next chord.
  const std::vector<int> keys = Voicing(degree);
  const int base = energy == 1 ? 62 : (energy == 2 ? 74 : 84);
  const auto chord = [&](double beat, double length, int accent) {
    for (const int key : keys) AddNote(kChords, barBeat + beat, length, key, Humanise(base + accent, 5));
  };
  switch (_style.Comp) {
    case CompType::Sustain:
      chord(0, 3.9, 0);
      break;
    case CompType::Pulse:
      for (int e = 0; e < 8; ++e) chord(e * 0.5, 0.4, e % 2 == 0 ? 4 : -8);
      break;
    case CompType::Syncopated:
      chord(0, 1.4, 6);
      chord(1.5, 1.4, -2);
      chord(3, 0.9, -4);
      break;
    case CompType::Offbeat:
      for (int e = 0; e < 4; ++e) chord(e + 0.5, 0.35, e % 2 == 1 ? 2 : -4);
      // This pattern leaves the downbeat empty; in the quietest bars a soft chord marks it.
      if (energy == 1) chord(0, 0.5, -6);
      break;
    case CompType::Halves:
      chord(0, 1.9, 4);
      chord(2, 1.9, -2);
      break;
  }
}

void Composer::WritePad(double barBeat, double lengthBeats, int degree, int velocity) {
  // Root, fifth, and the third an octave up (9 = 7 + 2 scale steps): a wide chord, softer towards
  // the top.
  const int root = _scale.Key(degree, 55);
  AddNote(kPad, barBeat, lengthBeats, root, Humanise(velocity, 3));
  AddNote(kPad, barBeat, lengthBeats, _scale.Key(degree + 4, root), Humanise(velocity - 6, 3));
  AddNote(kPad, barBeat, lengthBeats, _scale.Key(degree + 9, root), Humanise(velocity - 10, 3));
}

void Composer::WriteArpeggio(double barBeat, int degree) {
  // Scale steps above the chord's root, up to the tenth and back. There is no closing 0, so the
  // second pass doesn't strike the root twice.
  static constexpr std::array<int, 8> kShape = {0, 2, 4, 7, 9, 7, 4, 2};
  for (int s = 0; s < 16; ++s) {
    const int key = _scale.Key(degree + kShape[static_cast<std::size_t>(s % 8)], 72);
    AddNote(kArpeggio, barBeat + s * 0.25, 0.22, key, Humanise(s % 4 == 0 ? 76 : 60, 6));
  }
}

void Composer::WriteMelody(const std::vector<MelodyNote>& melody, int channel, double startBeat, int referenceKey,
                           int bars) {
  const double end = bars * kBeatsPerBar;
  for (const MelodyNote& note : melody) {
    if (note.Beat >= end) continue;
    // Cut at the section's end first, then shortened to leave a breath: a two-beat note sounds for
    // 1.84.
    const double length = std::min(note.Length, end - note.Beat) * 0.92;
    AddNote(channel, startBeat + note.Beat, length, _scale.Key(note.Step, referenceKey), Humanise(note.Velocity, 3));
  }
}

// A triad (or seventh chord) near the previous one, so the chords move by
// small steps instead of jumping in root position.
std::vector<int> Composer::Voicing(int degree) {
  const int toneCount = _style.SeventhChords ? 4 : 3;
  std::vector<int> best;
  int bestDistance = 1 << 20;
  for (int inversion = 0; inversion < toneCount; ++inversion) {
    std::vector<int> keys;
    for (int t = 0; t < toneCount; ++t) {
      const int tone = (inversion + t) % toneCount;
      keys.push_back(_scale.Key(degree + tone * 2, 55));
    }
    // Tones that wrapped in the rotation go up by octaves until the keys rise: 52 55 48 becomes 52
    // 55 60.
    for (std::size_t k = 1; k < keys.size(); ++k) {
      while (keys[k] <= keys[k - 1]) keys[k] += 12;
    }
    while (keys.front() > 62) {
      for (int& key : keys) key -= 12;
    }
    int distance = 0;
    if (_lastVoicing.empty()) {
      // With no chord before it, the lowest key nearest 57 wins: 48, 52 and 55 are 9, 5 and 2
      // away, so 55.
      distance = std::abs(keys.front() - 57);
    } else {
      // Sums how far each voice moves. From 55 60 64, the keys 53 57 60 cost 2 + 3 + 4 = 9 and 57
      // 60 65 cost 2 + 0 + 1 = 3, so the second is kept.
      for (std::size_t k = 0; k < keys.size() && k < _lastVoicing.size(); ++k) distance += std::abs(keys[k] - _lastVoicing[k]);
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = keys;
    }
  }
  _lastVoicing = best;
  return best;
}

void Composer::AddNote(int channel, double beat, double length, int key, int velocity) {
  // Has to come before the jitter, which would hide the exact half. With swing 0.1, beat 1.5 moves
  // to 1.6, while 1.25 stays.
  const double fraction = beat - std::floor(beat);
  if (std::abs(fraction - 0.5) < 1e-6) beat += _style.Swing;
  // In beats: at 120 BPM 0.012 is 6 ms. Drums wander half as far, and the floor at 0 catches
  // opening notes pushed before the start.
  const double jitter = channel == kPercussionChannel ? 0.006 : 0.012;
  beat = std::max(0.0, beat + _random.Between(-jitter, jitter));
  // Velocity stops at 1 because MIDI reads a note-on with velocity 0 as a note-off.
  _score.Notes.push_back({.StartBeat = beat,
                          .LengthBeats = length,
                          .Channel = channel,
                          .Key = std::clamp(key, 0, 127),
                          .Velocity = std::clamp(velocity, 1, 127)});
}

void Composer::AddDrum(int key, double beat, int velocity) { AddNote(kPercussionChannel, beat, 0.25, key, velocity); }

// The result may leave the MIDI range; AddNote clamps it. Tune notes pass through here when
// written and again when played, so returning sections differ slightly in loudness.
int Composer::Humanise(int velocity, int spread) {
  return velocity + static_cast<int>(std::lround(_random.Between(-spread, spread)));
}

}  // namespace composer
