/*
 * Folds time, random state, scenes and any existing tween manager into one StateHash, in a fixed
 * order.
 */
#include "engine/frontend/headless/frame_state_hash.h"

#include "engine/core/state_hash.h"
#include "engine/tween/tween_manager.h"

namespace engine {

std::uint64_t FrameStateHash::Current() {
  StateHash hash;
  hash.AddTime();
  hash.AddRandom();
  hash.AddScenes();
  if (const TweenManager* tweens = TweenManager::Existing()) tweens->AddToHash(hash);
  return hash.Value();
}

}  // namespace engine
