// One OpenAL source ("voice") as the engine's audio sources use it: made flat
// (at the listener, never attenuated), played, paused, stopped, given a buffer,
// a gain, a pitch and a position. A voice is named by OpenAL's number; 0 is no
// voice. Main thread only, with a current OpenAL context.
#pragma once

#include <cstddef>

namespace engine {

class OpenAlVoice {
 public:
  enum class StateType { Initial, Playing, Paused, Stopped };

  // A new flat voice whose gain may reach maxGain; 0 (with the error logged) when OpenAL has none to give.
  static unsigned Create(float maxGain);
  // Stops the voice, takes its buffer off and frees it.
  static void Destroy(unsigned voice);

  static void Play(unsigned voice);
  static void Pause(unsigned voice);
  static void Stop(unsigned voice);
  static StateType State(unsigned voice);

  static void SetGain(unsigned voice, float gain);
  // OpenAL refuses a pitch of 0; a lower one is raised to as good as standing still.
  static void SetPitch(unsigned voice, float pitch);
  static void SetLooping(unsigned voice, bool loop);
  // buffer 0 takes the voice's buffer off.
  static void SetBuffer(unsigned voice, unsigned buffer);
  // A stereo clip to the left and right outputs as it is, not panned (where the device can).
  static void SetDirectChannels(unsigned voice, bool direct);

  static float SecondsOffset(unsigned voice);
  static int SampleOffset(unsigned voice);
  static void SetSampleOffset(unsigned voice, int frame);
};

}  // namespace engine
