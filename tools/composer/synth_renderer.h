// Plays a score through FluidSynth with a General MIDI sound font into a float
// buffer, without an audio device. Each call renders on a synth of its own,
// so the same score always gives the same samples and renderers on different
// threads do not meet.
#pragma once

#include <filesystem>
#include <string>

#include "tools/composer/score.h"
#include "tools/composer/stereo_buffer.h"

namespace composer {

class SynthRenderer {
 public:
  explicit SynthRenderer(std::filesystem::path soundFont);

  // Renders the score, its tail included. Returns an empty text on success,
  // else what went wrong (a sound font that does not load, a synth that
  // cannot be made); the buffer is then left empty.
  std::string Render(const Score& score, StereoBuffer& out) const;

  // Sends FluidSynth's own chatter (warnings about missing instruments and
  // the like) nowhere; errors still reach standard error. Call once, before
  // any thread renders.
  static void QuietenLibrary();

 private:
  std::filesystem::path _soundFont;
};

}  // namespace composer
