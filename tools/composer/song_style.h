// What makes one song itself: the choices a composer fixes before writing a
// note (tempo, key, band, groove, structure). The seed decides the rest:
// progressions, melodies and the small variations of a human player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace composer {

enum class ScaleMode { Major, Minor };

enum class SectionType { Intro, Verse, Chorus, Bridge, Outro };

enum class GrooveType { Pop, FourOnTheFloor, HalfTime, Breakbeat, Brushes };

enum class CompType { Sustain, Pulse, Syncopated, Offbeat, Halves };

enum class BassType { Roots, Octaves, Driving, Syncopated, Walking };

// General MIDI programs (0-based) of the band's parts.
struct Instruments {
  int Lead = 80;
  int Chords = 4;
  int Bass = 38;
  int Pad = 89;
  int Arpeggio = 8;
  int Counter = 73;  // the bridge's answering voice
};

struct SongStyle {
  std::string FileStem;  // file name without folder or extension
  std::string Title;
  std::uint32_t Seed = 1;
  double TempoBpm = 120;
  int KeyRoot = 0;  // pitch class, 0 = C
  ScaleMode Mode = ScaleMode::Major;
  Instruments Band;
  GrooveType Groove = GrooveType::Pop;
  CompType Comp = CompType::Syncopated;
  BassType Bass = BassType::Roots;
  bool SeventhChords = false;
  bool Arpeggio = false;   // a sixteenth-note arpeggio over the chorus
  double Swing = 0;        // how late the off-beat eighths land, in beats
  std::vector<SectionType> Structure;
};

}  // namespace composer
