/*
 * Renders a score offline by turning it into a list of events sorted by sample frame, then
 * alternating between applying the events that are due and asking FluidSynth for the samples up to
 * the next one. Settings, synth and sound font are created inside each Render call and released
 * when it returns, so nothing carries over between scores. The order matters: settings, synth,
 * sound font, channel set-up, then events.
 */
#include "tools/composer/synth_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace composer {

namespace {

struct SettingsDeleter {
  void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

// One thing that happens at a sample: a note starting or ending, or a bend.
struct TimedEvent {
  std::size_t Frame;
  // 0 for an ending, 1 for a bend, 2 for a start; a bend thus comes before a note on the same
  // frame, which starts at the new pitch.
  int Order;  // at the same frame: endings first, so a repeated key restarts cleanly
  int Channel;
  int Key;
  int Value;  // velocity for a start, bend value for a bend
  enum Kind { NoteOff, Bend, NoteOn } What;
};

std::vector<TimedEvent> Timeline(const Score& score, int sampleRate) {
  const double framesPerBeat = score.SecondsPerBeat() * sampleRate;
  // Beats before the start are clamped to 0, as a negative value cannot become an unsigned frame.
  // At 120 beats a minute and 44100 Hz, beat 1.5 is frame 33075.
  const auto frameOf = [&](double beat) { return static_cast<std::size_t>(std::llround(std::max(0.0, beat) * framesPerBeat)); };
  std::vector<TimedEvent> events;
  events.reserve(score.Notes.size() * 2 + score.Bends.size());
  for (const NoteEvent& note : score.Notes) {
    const std::size_t start = frameOf(note.StartBeat);
    // Ends at least one frame after the start; on the same frame the ending would sort first and
    // the note would be left sounding.
    const std::size_t end = std::max(start + 1, frameOf(note.StartBeat + note.LengthBeats));
    events.push_back({start, 2, note.Channel, note.Key, note.Velocity, TimedEvent::NoteOn});
    events.push_back({end, 0, note.Channel, note.Key, 0, TimedEvent::NoteOff});
  }
  for (const BendEvent& bend : score.Bends) {
    events.push_back({frameOf(bend.Beat), 1, bend.Channel, 0, bend.Value, TimedEvent::Bend});
  }
  // Stable, so events equal in frame and order keep the score's own order and the result stays
  // repeatable.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.Frame != b.Frame ? a.Frame < b.Frame : a.Order < b.Order;
  });
  return events;
}

void Apply(fluid_synth_t* synth, const TimedEvent& event) {
  switch (event.What) {
    case TimedEvent::NoteOn:
      fluid_synth_noteon(synth, event.Channel, event.Key, event.Value);
      break;
    case TimedEvent::NoteOff:
      fluid_synth_noteoff(synth, event.Channel, event.Key);
      break;
    case TimedEvent::Bend:
      // FluidSynth counts bends from 0 to 16383 with 8192 as the centre, while the score centres
      // on 0.
      fluid_synth_pitch_bend(synth, event.Channel, event.Value + 8192);
      break;
  }
}

void SetUpChannels(fluid_synth_t* synth, const Score& score) {
  for (const ChannelSetup& setup : score.Channels) {
    fluid_synth_program_change(synth, setup.Channel, setup.Program);
    fluid_synth_cc(synth, setup.Channel, 7, setup.Volume);
    fluid_synth_cc(synth, setup.Channel, 10, setup.Pan);
    fluid_synth_cc(synth, setup.Channel, 91, setup.Reverb);
    fluid_synth_cc(synth, setup.Channel, 93, setup.Chorus);
  }
}

}  // namespace

SynthRenderer::SynthRenderer(std::filesystem::path soundFont) : _soundFont(std::move(soundFont)) {}

void SynthRenderer::QuietenLibrary() {
  // A null function drops messages of that level. The setting is global to the library, not tied
  // to one synth.
  for (const int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

std::string SynthRenderer::Render(const Score& score, StereoBuffer& out) const {
  out.Samples.clear();
  out.SampleRate = kSampleRate;
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
  if (!settings) return "cannot create FluidSynth settings";
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings.get(), "synth.polyphony", 256);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
  // Headroom for a full band; the master stage sets the final level.
  fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
  // Declared after settings so that it is destroyed first; a synth must not outlive the settings
  // it was made from.
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
  if (!synth) return "cannot create a FluidSynth synth";
  // Loaded before SetUpChannels, so that the program changes find the font's instruments.
  if (fluid_synth_sfload(synth.get(), _soundFont.c_str(), 1) == FLUID_FAILED) {
    return "cannot load the sound font " + _soundFont.string();
  }
  SetUpChannels(synth.get(), score);

  // Rounded up to keep the last part-frame. Events at or beyond this frame are not played.
  const auto totalFrames = static_cast<std::size_t>(std::ceil(score.DurationSeconds() * kSampleRate));
  out.Samples.assign(totalFrames * 2, 0.0f);
  const std::vector<TimedEvent> events = Timeline(score, kSampleRate);
  std::size_t next = 0;
  std::size_t frame = 0;
  constexpr std::size_t kBlock = 64;
  while (frame < totalFrames) {
    while (next < events.size() && events[next].Frame <= frame) Apply(synth.get(), events[next++]);
    std::size_t length = std::min(kBlock, totalFrames - frame);
    // Stops the block at the next event: with one at frame 100, the blocks are 0 to 64 and 64 to
    // 100. The events already due were applied above, so the length is at least 1 and the loop
    // moves on.
    if (next < events.size()) length = std::min(length, events[next].Frame - frame);
    float* base = out.Samples.data() + frame * 2;
    // Both channels write into the same array, left from offset 0 and right from offset 1, each in
    // strides of 2, which gives the interleaved layout directly.
    if (fluid_synth_write_float(synth.get(), static_cast<int>(length), base, 0, 2, base, 1, 2) != FLUID_OK) {
      out.Samples.clear();
      return "FluidSynth failed while rendering";
    }
    frame += length;
  }
  return {};
}

}  // namespace composer
