#include "engine/assets/asset_load_plan.h"

#include "engine/audio/audio_clip.h"
#include "engine/render/asset_folder.h"

namespace engine {

AssetLoadPlan& AssetLoadPlan::Register(std::function<Outcome<void>(AssetRegistry&)> job) {
  jobs_.push_back([job = std::move(job)] { return job(Engine::Current().Service<AssetRegistry>()); });
  return *this;
}

AssetLoadPlan& AssetLoadPlan::Clip(std::string name, std::string relativePath) {
  jobs_.push_back([name = std::move(name), path = std::move(relativePath)]() -> Outcome<void> {
    AssetRegistry& registry = Engine::Current().Service<AssetRegistry>();
    if (registry.Contains<AudioClip>(name)) return Outcome<void>::Success();
    AudioClipResult decoded = AudioClip::Load(AssetFolder::Resolve(path));
    if (!decoded) return Outcome<void>::Failure(fmt::format("{}: {}", path, decoded.error));
    return registry.Add<AudioClip>(name, std::move(decoded.clip));
  });
  return *this;
}

SceneLoadStep AssetLoadPlan::Step() const {
  auto jobs = std::make_shared<const std::vector<Job>>(jobs_);
  return SceneLoadStep(jobs->size(), [jobs](std::size_t part) { return (*jobs)[part](); });
}

}  // namespace engine
