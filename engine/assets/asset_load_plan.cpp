/*
 * Builder calls are recorded here as closures, and nothing is loaded until a scene load runs them
 * by index. Each closure looks its registry up through Engine::Current() at that moment, so an
 * engine must be current when a job runs. Failures travel back as an Outcome.
 */
#include "engine/assets/asset_load_plan.h"

#include "engine/audio/audio_clip.h"
#include "engine/render/asset_folder.h"

namespace engine {

AssetLoadPlan& AssetLoadPlan::Register(std::function<Outcome<void>(AssetRegistry&)> job) {
  _jobs.push_back([job = std::move(job)] { return job(Engine::Current().Service<AssetRegistry>()); });
  return *this;
}

AssetLoadPlan& AssetLoadPlan::Clip(std::string name, std::string relativePath) {
  return AddClipJob(std::move(name), std::move(relativePath),
                    [](const std::filesystem::path& path) { return AudioClip::Load(path); });
}

AssetLoadPlan& AssetLoadPlan::StreamedClip(std::string name, std::string relativePath) {
  return AddClipJob(std::move(name), std::move(relativePath), &AudioClip::LoadStreaming);
}

AssetLoadPlan& AssetLoadPlan::AddClipJob(std::string name, std::string relativePath, ClipLoader load) {
  _jobs.push_back([name = std::move(name), path = std::move(relativePath), load]() -> Outcome<void> {
    AssetRegistry& registry = Engine::Current().Service<AssetRegistry>();
    // Checked before the file is opened: a repeated load skips the work, and Add would fail on a
    // name already taken.
    if (registry.Contains<AudioClip>(name)) return Outcome<void>::Success();
    Outcome<AudioClipRef> opened = load(AssetFolder::Resolve(path));
    if (!opened) return Outcome<void>::Failure(fmt::format("{}: {}", path, opened.Error()));
    return registry.Add<AudioClip>(name, std::move(opened).Value());
  });
  return *this;
}

SceneLoadStep AssetLoadPlan::Step() const {
  // A snapshot shared by copies of the step's function; jobs added to the plan later do not reach
  // it.
  auto jobs = std::make_shared<const std::vector<Job>>(_jobs);
  return SceneLoadStep(jobs->size(), [jobs](std::size_t part) { return (*jobs)[part](); });
}

}  // namespace engine
