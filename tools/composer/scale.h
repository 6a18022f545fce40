// A key: turns diatonic steps (0 = the tonic, 7 = the tonic an octave up,
// negative below) into MIDI keys, and names itself ("D minor").
#pragma once

#include <string>

#include "tools/composer/song_style.h"

namespace composer {

class Scale {
 public:
  Scale(int keyRoot, ScaleMode mode);

  // MIDI key of a diatonic step, counted from the tonic in the octave of
  // referenceKey (the tonic at or below it).
  int Key(int step, int referenceKey) const;
  // Whether step is the root, third or fifth (or seventh, if asked) of the
  // triad built on chordDegree (0 = the tonic chord).
  static bool IsChordTone(int step, int chordDegree, bool withSeventh);
  std::string Name() const;

 private:
  int _keyRoot;
  ScaleMode _mode;
};

}  // namespace composer
