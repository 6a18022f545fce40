/*
 * Turns scale steps into MIDI keys by splitting a step into whole octaves and a degree, then
 * looking up that degree's semitones above a tonic found from the reference key.
 */
#include "tools/composer/scale.h"

#include <array>

namespace composer {

namespace {

constexpr std::array<int, 7> kMajorSteps = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinorSteps = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<const char*, 12> kPitchNames = {"C",  "C#", "D",  "Eb", "E",  "F",
                                                     "F#", "G",  "Ab", "A",  "Bb", "B"};

// Rounds down where plain division rounds towards zero, so step -1 lands in octave -1 as degree 6.
// The divisor must be positive.
int FloorDiv(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

}  // namespace

Scale::Scale(int keyRoot, ScaleMode mode) : _keyRoot(((keyRoot % 12) + 12) % 12), _mode(mode) {}

int Scale::Key(int step, int referenceKey) const {
  // D (2) under reference 60: 60 - 10 = 50. Step -1 in major is then 50 - 12 + 11 = 49.
  const int tonic = referenceKey - ((referenceKey - _keyRoot) % 12 + 12) % 12;
  const int octave = FloorDiv(step, 7);
  const int degree = step - octave * 7;
  const auto& steps = _mode == ScaleMode::Major ? kMajorSteps : kMinorSteps;
  return tonic + octave * 12 + steps[static_cast<std::size_t>(degree)];
}

// Compares modulo 7, so octaves don't matter: step 8 on chord 4 gives 4, the fifth.
bool Scale::IsChordTone(int step, int chordDegree, bool withSeventh) {
  const int interval = ((step - chordDegree) % 7 + 7) % 7;
  return interval == 0 || interval == 2 || interval == 4 || (withSeventh && interval == 6);
}

std::string Scale::Name() const {
  return std::string(kPitchNames[static_cast<std::size_t>(_keyRoot)]) + (_mode == ScaleMode::Major ? " major" : " minor");
}

}  // namespace composer
