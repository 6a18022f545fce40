#include "tools/composer/sound_effect_designer.h"

#include <cmath>

namespace composer {

namespace {

// At 120 beats a minute a beat is half a second, which keeps the lengths below easy to read.
constexpr double kTempo = 120;

Score Effect(double lengthBeats, double tailSeconds, std::vector<ChannelSetup> channels, std::vector<NoteEvent> notes) {
  Score score;
  score.TempoBpm = kTempo;
  score.LengthBeats = lengthBeats;
  score.TailSeconds = tailSeconds;
  score.Channels = std::move(channels);
  score.Notes = std::move(notes);
  return score;
}

NoteEvent Note(int channel, double beat, double length, int key, int velocity) {
  return {.StartBeat = beat, .LengthBeats = length, .Channel = channel, .Key = key, .Velocity = velocity};
}

// A dry tick of a wood block with a faint xylophone top: felt, not noticed.
Score ButtonClick() {
  return Effect(0.12, 0.15, {{.Channel = 0, .Program = 115, .Reverb = 10}, {.Channel = 1, .Program = 13, .Reverb = 10}},
                {Note(0, 0, 0.1, 79, 110), Note(1, 0, 0.08, 96, 45)});
}

// A bright kalimba pluck doubled by a celesta an octave and a fifth up.
Score CircleHit() {
  // Short and nearly dry, so that on the beat it reads as part of the music
  // rather than a ring over it.
  return Effect(0.2, 0.12, {{.Channel = 0, .Program = 108, .Reverb = 4}, {.Channel = 1, .Program = 8, .Reverb = 4}},
                {Note(0, 0, 0.18, 79, 112), Note(1, 0, 0.12, 86, 56)});
}

// A soft low tom under a synth bass that drops a fourth: a "bwomp", clearly
// wrong but not harsh, heard while the song goes on.
Score CircleMiss() {
  return Effect(0.7, 0.3,
                {{.Channel = 0, .Program = 38, .Reverb = 20}, {.Channel = kPercussionChannel, .Reverb = 20}},
                {Note(0, 0, 0.25, 43, 110), Note(0, 0.25, 0.45, 38, 104), Note(kPercussionChannel, 0, 0.25, 41, 100)});
}

// The sad trombone: three falling steps and a long last note that wobbles down.
Score Lose() {
  Score score = Effect(5, 0.8, {{.Channel = 0, .Program = 57, .Volume = 110, .Reverb = 45}},
                       {Note(0, 0, 0.9, 67, 100), Note(0, 1, 0.9, 66, 96), Note(0, 2, 0.9, 65, 94),
                        Note(0, 3, 2, 64, 100)});
  for (int i = 0; i <= 32; ++i) {
    const double beat = 3.2 + i * 0.05;
    const double wobble = std::sin(i * 0.9) * 900;
    const double sag = -2600.0 * i / 32.0;
    score.Bends.push_back({.Beat = beat, .Channel = 0, .Value = static_cast<int>(wobble + sag)});
  }
  return score;
}

// A brass fanfare up the major triad to the octave, with glockenspiel on top
// and a crash on the last chord.
Score Win() {
  std::vector<NoteEvent> notes = {
      Note(0, 0, 0.3, 60, 96),  Note(0, 0.33, 0.3, 64, 100), Note(0, 0.66, 0.3, 67, 104), Note(0, 1, 2, 72, 112),
      Note(0, 1, 2, 67, 96),    Note(0, 1, 2, 64, 92),       Note(1, 0, 0.3, 84, 70),     Note(1, 0.33, 0.3, 88, 74),
      Note(1, 0.66, 0.3, 91, 78), Note(1, 1, 1.5, 96, 84),   Note(kPercussionChannel, 1, 1, 49, 100),
      Note(kPercussionChannel, 1, 1, 36, 100),
  };
  return Effect(3, 1.0,
                {{.Channel = 0, .Program = 61, .Reverb = 60}, {.Channel = 1, .Program = 9, .Reverb = 60},
                 {.Channel = kPercussionChannel, .Reverb = 50}},
                std::move(notes));
}

// A music-box run up the major chord to the octave above, over a vibraphone chord.
Score MissionComplete() {
  std::vector<NoteEvent> notes = {
      Note(0, 0, 0.25, 84, 96),    Note(0, 0.2, 0.25, 88, 98), Note(0, 0.4, 0.25, 91, 100),
      Note(0, 0.6, 1.2, 96, 108),  Note(1, 0.6, 1.4, 72, 80),  Note(1, 0.6, 1.4, 76, 76),
      Note(1, 0.6, 1.4, 79, 76),
  };
  return Effect(2, 0.6, {{.Channel = 0, .Program = 10, .Reverb = 60}, {.Channel = 1, .Program = 11, .Reverb = 60}},
                std::move(notes));
}

// One coin of a claimed reward: short, so a run of them reads as a shower.
Score MissionClaim() {
  return Effect(0.4, 0.25, {{.Channel = 0, .Program = 9, .Reverb = 30}},
                {Note(0, 0, 0.12, 88, 100), Note(0, 0.12, 0.28, 93, 108)});
}

// The classic coin: a square wave jumping a fourth, B to E.
Score Coin() {
  return Effect(0.6, 0.15, {{.Channel = 0, .Program = 80, .Volume = 90, .Reverb = 15}},
                {Note(0, 0, 0.12, 83, 100), Note(0, 0.12, 0.48, 88, 104)});
}

}  // namespace

std::vector<SoundEffect> SoundEffectDesigner::All() {
  return {SoundEffect::ButtonClick, SoundEffect::MissionComplete, SoundEffect::MissionClaim, SoundEffect::CircleHit,
          SoundEffect::CircleMiss,  SoundEffect::Lose,            SoundEffect::Win,          SoundEffect::Coin};
}

std::string SoundEffectDesigner::TypeName(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::ButtonClick:
      return "ButtonClick";
    case SoundEffect::MissionComplete:
      return "MissionComplete";
    case SoundEffect::MissionClaim:
      return "MissionClaim";
    case SoundEffect::CircleHit:
      return "CircleHit";
    case SoundEffect::CircleMiss:
      return "CircleMiss";
    case SoundEffect::Lose:
      return "Lose";
    case SoundEffect::Win:
      return "Win";
    case SoundEffect::Coin:
      return "Coin";
  }
  return {};
}

std::string SoundEffectDesigner::FileStem(SoundEffect effect) {
  std::string stem;
  for (const char c : TypeName(effect)) {
    if (c >= 'A' && c <= 'Z') {
      if (!stem.empty()) stem += '_';
      stem += static_cast<char>(c - 'A' + 'a');
    } else {
      stem += c;
    }
  }
  return stem;
}

Score SoundEffectDesigner::Design(SoundEffect effect) {
  switch (effect) {
    case SoundEffect::ButtonClick:
      return ButtonClick();
    case SoundEffect::MissionComplete:
      return MissionComplete();
    case SoundEffect::MissionClaim:
      return MissionClaim();
    case SoundEffect::CircleHit:
      return CircleHit();
    case SoundEffect::CircleMiss:
      return CircleMiss();
    case SoundEffect::Lose:
      return Lose();
    case SoundEffect::Win:
      return Win();
    case SoundEffect::Coin:
      return Coin();
  }
  return {};
}

}  // namespace composer
