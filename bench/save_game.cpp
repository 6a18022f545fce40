// What a save costs on the main thread: SaveGame() end to end (serialise,
// digest, serialise again, durable replace of GameData.dat), its parts, and the
// durable replace alone with and without the syncs. Runs in a fresh folder
// under the system's temporary folder (put TMPDIR on the disk you care about).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"
#include "engine/platform/safe_file.h"
#include "game/services/save/save_game_controller.h"

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chroma-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) path_ = name.data();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A record as a player's would look after some weeks: scores, songs, missions.
game::SaveGameData PlayedRecord() {
  game::SaveGameData record;
  record.Coin = 18450;
  record.HighScore = 1'234'567;
  record.GameOverScoreList = {91000, 88000, 120500, 45000, 99000, 101000, 77000, 65000, 130000, 12000};
  for (std::size_t i = 0; i < game::SaveGameData::kArrayLength; ++i) {
    record.OwnShopItemArray[i] = i % 3 == 0;
    record.ShopItemSelectionProbabilityArray[i] = i % 3 == 0 ? 0.137f * static_cast<float>(i % 7) : 0.0f;
    record.MissionCounterArray[i] = static_cast<std::int32_t>(i * 13);
    record.MissionClaimedCounterArray[i] = static_cast<std::int32_t>(i % 4);
  }
  return record;
}

void BM_SaveGame(benchmark::State& state) {
  ScratchFolder folder;
  engine::DataFolder::SetOverride(folder.Path());
  {
    engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    auto& controller = engine::GameObject::Create("Save").AddComponent<game::SaveGameController>();
    controller.SaveGameData() = PlayedRecord();
    for (auto _ : state) {
      ++controller.SaveGameData().Coin;
      controller.SaveGame();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.Path() / "GameData.dat"));
  }
  engine::DataFolder::SetOverride({});
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

// The CPU part of a save: two serialisations and the digest, no file.
void BM_SaveGameTextAndDigest(benchmark::State& state) {
  game::SaveGameData record = PlayedRecord();
  for (auto _ : state) {
    ++record.Coin;
    record.HashOfContents = game::SaveGameController::DigestOf(engine::JsonRecord::ToText(record));
    std::string text = engine::JsonRecord::ToText(record);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SaveGameTextAndDigest)->Unit(benchmark::kMicrosecond);

void BM_SafeFileReplace(benchmark::State& state) {
  ScratchFolder folder;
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
BENCHMARK(BM_SafeFileReplace)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
