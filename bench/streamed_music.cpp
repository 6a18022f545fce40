// What streamed music costs: starting a song on the main thread (until it is
// heard: the first audio phase waits for the decoder's first chunk), the audio
// phase of a frame with a song playing, streamed or held in memory (the
// difference is the refill), and the memory a playing song holds. Two 90 s
// stereo OGG songs are written to a fresh temporary folder first.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

constexpr int kRate = 48000;
constexpr int kSongSeconds = 90;
constexpr double kFrameSeconds = 1.0 / 60.0;

class Songs {
 public:
  Songs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chroma-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) _folder = name.data();
    for (int song = 0; song < 2; ++song) {
      const double hertz = 330.0 + 110.0 * song;
      std::vector<float> samples(static_cast<std::size_t>(kSongSeconds) * kRate * 2);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i / 2) / kRate;
        samples[i] = 0.4f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * t * (i % 2 ? 1.5 : 1.0)));
      }
      _paths.push_back(_folder / ("song" + std::to_string(song) + ".ogg"));
      _error += engine::AudioFileWriter::Write(_paths.back(), samples, 2, kRate);
    }
  }
  ~Songs() {
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
  }
  static Songs& Get() {
    static Songs songs;
    return songs;
  }
  const std::filesystem::path& Path(int song) const { return _paths[static_cast<std::size_t>(song)]; }
  const std::string& Error() const { return _error; }

 private:
  std::filesystem::path _folder;
  std::vector<std::filesystem::path> _paths;
  std::string _error;
};

// An engine mixing on the loopback output, with a music source that already
// has its stream (the game makes its music sources when it starts).
struct MusicRig {
  MusicRig() {
    engine.Service<engine::AudioSystem>().Open({.mode = engine::AudioOutputMode::Loopback});
    source = &engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    for (int song = 0; song < 2; ++song)
      songs.push_back(engine::AudioClip::LoadStreaming(Songs::Get().Path(song)).Value());
    source->SetClip(songs[0]);
  }
  void AudioPhase() {
    engine::Time::Advance(kFrameSeconds);
    engine.Service<engine::AudioSystem>().Tick();
  }
  bool Ready(benchmark::State& state) {
    if (!Songs::Get().Error().empty() || !songs[0] || !songs[1]) {
      state.SkipWithError("the test songs could not be written or loaded");
      return false;
    }
    return true;
  }

  engine::Engine engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};
  engine::AudioSource* source = nullptr;
  std::vector<std::shared_ptr<const engine::AudioClip>> songs;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

// The frame a song starts in, as the main thread sees it: a new song given to
// the music source, Play, and the audio phase that mixes its first samples
// (on the loopback output it waits for the decoder to open the file and
// decode the first chunk). The songs alternate, so nothing is read ahead.
void StreamedSongStart(benchmark::State& state) {
  MusicRig rig;
  if (!rig.Ready(state)) return;
  std::vector<double> micros;
  int next = 1;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    rig.source->SetClip(rig.songs[static_cast<std::size_t>(next)]);
    rig.source->Play();
    rig.AudioPhase();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    if (!rig.source->IsPlaying()) state.SkipWithError("the song did not start");
    next = 1 - next;
    // The song plays on a little, and the decoder settles, before the next start.
    for (int frame = 0; frame < 3; ++frame) rig.AudioPhase();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(StreamedSongStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same start without its audio phase: what the game's own call costs.
void StreamedSongStartCall(benchmark::State& state) {
  MusicRig rig;
  if (!rig.Ready(state)) return;
  std::vector<double> micros;
  int next = 1;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    rig.source->SetClip(rig.songs[static_cast<std::size_t>(next)]);
    rig.source->Play();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    next = 1 - next;
    for (int frame = 0; frame < 3; ++frame) rig.AudioPhase();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(StreamedSongStartCall)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// One audio phase at 60 frames a second with a song playing: mixing its
// 800 samples, and for the streamed song the refill (a chunk of 4096 frames
// every fifth frame or so). Argument 1: streamed; 0: decoded whole into memory.
void SongAudioPhase(benchmark::State& state) {
  MusicRig rig;
  if (!rig.Ready(state)) return;
  const bool streamed = state.range(0) == 1;
  std::shared_ptr<const engine::AudioClip> inMemory;
  if (!streamed) inMemory = engine::AudioClip::Load(Songs::Get().Path(0)).Value();
  rig.source->SetClip(streamed ? rig.songs[0] : inMemory);
  rig.source->SetLoop(true);
  rig.source->Play();
  for (int frame = 0; frame < 10; ++frame) rig.AudioPhase();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    rig.AudioPhase();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
    // The rest of a frame, shortened eightfold: the decoder gets the time it has in play, and a little less.
    std::this_thread::sleep_for(std::chrono::microseconds(2000));
  }
  if (!rig.source->IsPlaying()) state.SkipWithError("the song stopped");
  ReportPercentiles(state, micros);
}
BENCHMARK(SongAudioPhase)
    ->ArgName("streamed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

// The memory of a playing song: the samples its stream holds by design, the
// heap that playing it grew by (malloc's own count, so the Vorbis decoder's
// state is in it), and for comparison the
// same song decoded whole at 16 bits.
void StreamedSongMemory(benchmark::State& state) {
  MusicRig rig;
  if (!rig.Ready(state)) return;
  rig.source->SetClip(nullptr);
  for (int frame = 0; frame < 5; ++frame) rig.AudioPhase();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::size_t before = mallinfo2().uordblks;
  for (auto _ : state) {
    rig.source->SetClip(rig.songs[1]);
    rig.source->Play();
    for (int frame = 0; frame < 120; ++frame) rig.AudioPhase();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::size_t after = mallinfo2().uordblks;
  const engine::AudioClip& song = *rig.songs[1];
  state.counters["sample_KiB"] =
      static_cast<double>(engine::AudioStream::kHeldSampleBytes +
                          engine::AudioStream::kChunkFrames * engine::AudioStream::kMaxChannels * sizeof(float)) /
      1024.0;
  state.counters["heap_growth_KiB"] = (static_cast<double>(after) - static_cast<double>(before)) / 1024.0;
  state.counters["whole_song_KiB"] =
      static_cast<double>(song.Samples() * static_cast<std::size_t>(song.Channels()) * sizeof(std::int16_t)) / 1024.0;
}
BENCHMARK(StreamedSongMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
