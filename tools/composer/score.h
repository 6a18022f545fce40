// The note events of one piece, before they become sound: what the composer
// writes and the synth renderer plays. Times are in beats so that a piece can
// be written without caring about its tempo.
#pragma once

#include <vector>

namespace composer {

// The General MIDI channel that plays percussion; every other channel plays
// the program its ChannelSetup names.
inline constexpr int kPercussionChannel = 9;

struct ChannelSetup {
  int Channel = 0;
  int Program = 0;    // General MIDI program, 0-based (0 = acoustic grand piano); on the percussion channel the kit
  int Volume = 100;   // controller 7
  int Pan = 64;       // controller 10, 0 = left, 127 = right
  int Reverb = 40;    // controller 91, send level
  int Chorus = 0;     // controller 93, send level
};

struct NoteEvent {
  double StartBeat = 0;
  double LengthBeats = 1;
  int Channel = 0;
  int Key = 60;  // MIDI key, 60 = middle C
  int Velocity = 90;
};

// A pitch-bend change: Value from -8192 (two semitones down) to 8191.
struct BendEvent {
  double Beat = 0;
  int Channel = 0;
  int Value = 0;
};

struct Score {
  double TempoBpm = 120;
  double LengthBeats = 0;   // where the written music ends
  double TailSeconds = 2;   // room after it for releases and reverb to die away
  std::vector<ChannelSetup> Channels;
  std::vector<NoteEvent> Notes;
  std::vector<BendEvent> Bends;

  double SecondsPerBeat() const { return 60.0 / TempoBpm; }
  double DurationSeconds() const { return LengthBeats * SecondsPerBeat() + TailSeconds; }
};

}  // namespace composer
