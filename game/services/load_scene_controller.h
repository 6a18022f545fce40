// The splash's conductor: fades the studio logo in, loads the game scene
// behind it with activation held back, and lets the game scene in at the
// first frame in which the load is ready and the splash has been on screen
// for at least kMinimumSplashSeconds. It survives the change into the game
// scene, long enough to see its load report done, then removes its own
// object. A second one (a splash opened again) removes itself at once.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

namespace game {

class LoadSceneController : public engine::Component {
 public:
  static constexpr const char* kGameSceneName = "Game";
  static constexpr double kMinimumSplashSeconds = 4.1;
  static constexpr float kLogoFadeSeconds = 1.1f;
  // A load held back from activation stops here.
  static constexpr float kReadyProgress = 0.9f;

  // The live controller, or nullptr.
  static LoadSceneController* Instance;

  // Set by the splash scene before Awake; an empty handle leaves the fade out.
  engine::Handle<engine::Image> _velmoraLogoImage;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Timer();
  engine::Routine Loader();
  // One frame's look at the load; true once the controller has removed itself.
  bool CheckLoad();

  std::shared_ptr<engine::AsyncOperation> _async;
  bool _timerDone = false;
};

}  // namespace game
