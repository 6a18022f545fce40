// Writes a whole song as note events from its style: a band of drums, bass,
// chords, pad, lead melody, an optional arpeggio and a bridge voice, section by
// section. Progressions and melodies come from the style's seed, and a verse
// or chorus sounds the same each time it comes back, so that the song has a
// hook to recognise. Velocities and timing wander a little, like a player's.
#pragma once

#include <vector>

#include "tools/composer/scale.h"
#include "tools/composer/score.h"
#include "tools/composer/seeded_random.h"
#include "tools/composer/song_style.h"

namespace composer {

class Composer {
 public:
  explicit Composer(const SongStyle& style);

  // The song's note events; the same style (seed included) gives the same score.
  Score Compose();

  static int BarsOf(SectionType section);
  // Where the song's first bar begins, in seconds: the music starts on it.
  static double FirstDownbeatSeconds(const SongStyle& style);
  // Length of the written music, in beats, without composing it.
  static double PlannedBeats(const SongStyle& style);

 private:
  struct MelodyNote {
    double Beat = 0;  // from the start of the section
    double Length = 1;
    int Step = 0;     // diatonic step from the tonic
    int Velocity = 90;
  };
  using Progression = std::vector<int>;  // chord degrees, one chord a bar, repeated over the section

  void ChooseProgressions();
  std::vector<MelodyNote> WriteMelody(const Progression& progression, int centreStep, bool calm);
  void WriteSection(SectionType section, double startBeat, bool lastSection);
  void WriteIntro(double startBeat);
  void WriteOutro(double startBeat);
  void WriteBar(SectionType section, int bar, double barBeat, int degree, int energy, bool fill);
  void WriteDrums(double barBeat, int energy, bool fill);
  void WriteFill(double barBeat);
  void WriteBass(double barBeat, int degree, int nextDegree, int energy);
  void WriteComp(double barBeat, int degree, int energy);
  void WritePad(double barBeat, double lengthBeats, int degree, int velocity);
  void WriteArpeggio(double barBeat, int degree);
  void WriteMelody(const std::vector<MelodyNote>& melody, int channel, double startBeat, int referenceKey,
                   int bars);
  std::vector<int> Voicing(int degree);
  const Progression& ProgressionOf(SectionType section) const;

  void AddNote(int channel, double beat, double length, int key, int velocity);
  void AddDrum(int key, double beat, int velocity);
  int Humanise(int velocity, int spread);

  SongStyle _style;
  Scale _scale;
  SeededRandom _random;
  Score _score;
  Progression _verse, _chorus, _bridge;
  std::vector<MelodyNote> _verseMelody, _chorusMelody, _bridgeMelody;
  std::vector<int> _lastVoicing;
};

}  // namespace composer
