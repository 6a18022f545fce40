// What a save costs: SaveGame() on the main thread (a snapshot handed to the
// background writer), the time until the save is durable on the disk, the
// writer's CPU part (serialise, digest, serialise again), and the durable
// replace alone with and without the syncs. Runs in a fresh folder under the
// system's temporary folder (put TMPDIR on the disk you care about).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/latency_samples.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"
#include "engine/platform/safe_file.h"
#include "game/services/save/save_file_writer.h"
#include "game/services/save/save_game_controller.h"
#include "tests/support/allocation/counting_allocator.h"
#include "tests/support/temp_folder.h"

namespace {

// A record as a player's would look after some weeks: scores, songs, missions.
game::SaveGameData PlayedRecord() {
  game::SaveGameData record;
  record.Coin = 18450;
  record.HighScore = 1'234'567;
  record.GameOverScoreList = {91000, 88000, 120500, 45000, 99000, 101000, 77000, 65000, 130000, 12000};
  record.CrossPromotionUsedPidList = {3, 7, 12};
  record.GameLastPlayed = "12/23/2026 03:30:00 PM";
  for (std::size_t i = 0; i < game::SaveGameData::kArrayLength; ++i) {
    record.OwnShopItemArray[i] = i % 3 == 0;
    record.ShopItemSelectionProbabilityArray[i] = i % 3 == 0 ? 0.137f * static_cast<float>(i % 7) : 0.0f;
    record.MissionCounterArray[i] = static_cast<std::int32_t>(i * 13);
    record.MissionClaimedCounterArray[i] = static_cast<std::int32_t>(i % 4);
  }
  return record;
}

// A game with its save controller in a scratch data folder, for one benchmark.
class SavingGame {
 public:
  SavingGame() {
    engine::DataFolder::SetOverride(_folder.Path());
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    _controller = &engine::GameObject::Create("Save").AddComponent<game::SaveGameController>();
    _controller->SaveGameData() = PlayedRecord();
  }
  ~SavingGame() {
    _engine.reset();
    engine::DataFolder::SetOverride({});
  }
  game::SaveGameController& Controller() { return *_controller; }
  double FileBytes() const { return static_cast<double>(std::filesystem::file_size(_folder.Path() / "GameData.dat")); }

 private:
  testsupport::TempFolder _folder;
  std::unique_ptr<engine::Engine> _engine;
  game::SaveGameController* _controller = nullptr;
};

constexpr int kWarmUpSaves = 200;

// The frame's part of a save, with saves coming far faster than the disk
// takes them (the writer is busy all along). Goal: p99 <= 167 us and no heap
// allocation per save once warm.
void SaveGameMainThread(benchmark::State& state) {
  SavingGame game;
  game::SaveGameController& controller = game.Controller();
  for (int i = 0; i < kWarmUpSaves; ++i) {
    ++controller.SaveGameData().Coin;
    controller.SaveGame();
  }
  LatencySamples samples(static_cast<std::size_t>(state.max_iterations));
  std::size_t allocations = 0;
  for (auto _ : state) {
    ++controller.SaveGameData().Coin;
    alloc_test::CountingAllocator::Arm();
    const auto start = LatencySamples::Clock::now();
    controller.SaveGame();
    samples.Add(LatencySamples::Clock::now() - start);
    allocations += alloc_test::CountingAllocator::Disarm();
  }
  controller.WaitUntilSaved();
  samples.Report(state);
  state.counters["allocs_per_save"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["bytes"] = game.FileBytes();
}
BENCHMARK(SaveGameMainThread)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// From SaveGame() until the file is synced to the disk and renamed into place,
// one save at a time. Goal: p99 <= 250 ms (what a kill may lose).
void SaveGameUntilDurable(benchmark::State& state) {
  SavingGame game;
  game::SaveGameController& controller = game.Controller();
  LatencySamples samples(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    ++controller.SaveGameData().Coin;
    const auto start = LatencySamples::Clock::now();
    controller.SaveGame();
    controller.WaitUntilSaved();
    samples.Add(LatencySamples::Clock::now() - start);
  }
  samples.Report(state);
}
BENCHMARK(SaveGameUntilDurable)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The writer thread's CPU part of a save: two serialisations and the digest, no
// file, into the text the writer keeps. Goal: no allocation once warm.
void SaveGameTextAndDigest(benchmark::State& state) {
  game::SaveGameData record = PlayedRecord();
  std::string text;
  game::SaveFileWriter::SignText(record, text);
  std::size_t allocations = 0;
  for (auto _ : state) {
    ++record.Coin;
    alloc_test::CountingAllocator::Arm();
    game::SaveFileWriter::SignText(record, text);
    allocations += alloc_test::CountingAllocator::Disarm();
    benchmark::DoNotOptimize(text);
  }
  state.counters["allocs_per_save"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(SaveGameTextAndDigest)->Unit(benchmark::kMicrosecond);

void SafeFileReplace(benchmark::State& state) {
  testsupport::TempFolder folder;
  const auto durability = state.range(0) == 1 ? engine::SafeFile::DurabilityType::SyncToDisk
                                              : engine::SafeFile::DurabilityType::NoSync;
  const std::string text = engine::JsonRecord::ToText(PlayedRecord());
  const auto path = folder.Path() / "GameData.dat";
  for (auto _ : state) {
    auto replaced = engine::SafeFile::Replace(path, text, durability);
    if (!replaced) state.SkipWithError(replaced.Error().c_str());
  }
  state.SetLabel(state.range(0) == 1 ? "fsync file + folder" : "no sync");
}
BENCHMARK(SafeFileReplace)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
