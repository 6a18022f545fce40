// What a scene loads before it is built, as one step of its load (see
// SceneLoadStep): clips decoded from files, things made in code registered by
// name, then the data assets that name them. Jobs run in the order added, one
// per frame during an asynchronous load, so a splash animates and the load's
// progress moves job by job; the first job that fails stops the load with its
// message. Work already done is kept: loading the scene again skips clips that
// are registered and data assets that are loaded.
//
//   SceneDefinition{.name = "Game",
//                   .loadSteps = {AssetLoadPlan()
//                                     .Register(MakeSounds)
//                                     .Data<AudioAsset>("data/audio.json")
//                                     .Step()},
//                   .build = ...};
#pragma once

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/data_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/outcome.h"
#include "engine/core/scene_load_step.h"

namespace engine {

class AssetLoadPlan {
 public:
  using Job = std::function<Outcome<void>()>;

  // Something the game makes in code (synthesised clips, shapes, a mixer,
  // templates) put into the registry; the job says why it failed.
  AssetLoadPlan& Register(std::function<Outcome<void>(AssetRegistry&)> job);
  // An audio file inside the asset folder decoded and registered as the clip `name`.
  AssetLoadPlan& Clip(std::string name, std::string relativePath);
  // An audio file inside the asset folder registered as the clip `name` with
  // only its header read: its samples are read from the file while it plays, so
  // a list of long songs costs next to no memory.
  AssetLoadPlan& StreamedClip(std::string name, std::string relativePath);
  // A data asset read, checked and resolved (DataAssetFile), kept in DataAssets.
  template <JsonRecordType R>
  AssetLoadPlan& Data(std::string relativePath) {
    _jobs.push_back([path = std::move(relativePath)]() -> Outcome<void> {
      DataAssets& store = Engine::Current().Service<DataAssets>();
      if (store.Has<R>()) return Outcome<void>::Success();
      auto record = DataAssetFile::Load<R>(path, Engine::Current().Service<AssetRegistry>());
      if (!record) return Outcome<void>::Failure(record.Error());
      // A record with rules of its own beyond its members' kinds is checked here,
      // so that a broken file stops the load instead of a song.
      if constexpr (requires(const R& r) { { r.Check() } -> std::same_as<Outcome<void>>; }) {
        if (auto checked = record.Value().Check(); !checked)
          return Outcome<void>::Failure(fmt::format("{}: {}", path, checked.Error()));
      }
      store.Keep(std::make_shared<R>(std::move(record).Value()));
      return Outcome<void>::Success();
    });
    return *this;
  }

  std::size_t JobCount() const { return _jobs.size(); }
  SceneLoadStep Step() const;

 private:
  using ClipLoader = Outcome<AudioClipRef> (*)(const std::filesystem::path&);
  AssetLoadPlan& AddClipJob(std::string name, std::string relativePath, ClipLoader load);

  std::vector<Job> _jobs;
};

}  // namespace engine
