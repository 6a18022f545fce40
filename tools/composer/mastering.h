// The last stage before a file: measures levels and brings every piece to a
// common loudness without letting a peak come near full scale (the encoder
// adds a little to peaks, and a clipped sample is heard as a crack).
#pragma once

#include "tools/composer/stereo_buffer.h"

namespace composer {

struct Levels {
  double Peak = 0;  // largest absolute sample, full scale = 1
  double Rms = 0;   // over both channels

  double PeakDb() const;
  double RmsDb() const;
};

class Mastering {
 public:
  static Levels Measure(const StereoBuffer& buffer);
  // Scales the buffer towards targetRms, but never so far that its peak
  // passes ceiling. A silent buffer is left alone.
  static void Normalise(StereoBuffer& buffer, double targetRms, double ceiling);
  // Brings the loudness to targetRms, letting a peak limiter take up to
  // maxLimitingDb off the loudest moments (drum hits, mostly) so that busy and
  // sparse songs end up equally loud; no sample passes ceiling afterwards.
  static void Master(StereoBuffer& buffer, double targetRms, double ceiling, double maxLimitingDb);
  // A look-ahead limiter linked across both channels: the gain falls smoothly
  // before a peak that would pass ceiling and recovers over about 80 ms.
  static void Limit(StereoBuffer& buffer, double ceiling);
  // Fades the last seconds out to silence, so a reverb tail ends softly.
  static void FadeOut(StereoBuffer& buffer, double seconds);
  // Cuts the end after the last frame with a sample of `level` or more (either
  // sign, either channel), so a piece that is looped starts again where its
  // sound ends rather than after a stretch of silence. A buffer with no such
  // frame is left alone.
  static void TrimTrailingSilence(StereoBuffer& buffer, float level);
};

}  // namespace composer
