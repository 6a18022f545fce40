#include "game/services/load_scene_controller.h"

#include "engine/core/async_operation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tween.h"

namespace game {

LoadSceneController* LoadSceneController::Instance = nullptr;

void LoadSceneController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // The logo must not flash at full strength before the fade starts.
  if (auto* logo = _velmoraLogoImage.Get()) {
    engine::Color color = logo->GetColor();
    color.a = 0.0f;
    logo->SetColor(color);
  }
}

void LoadSceneController::Start() {
  // A copy that lost the singleton check is on its way out and must not load anything.
  if (Instance != this) return;
  StartRoutine(Timer());
  StartRoutine(Loader());
}

void LoadSceneController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

engine::Routine LoadSceneController::Timer() {
  co_await engine::WaitForSeconds(kMinimumSplashSeconds);
  _timerDone = true;
}

engine::Routine LoadSceneController::Loader() {
  if (auto* logo = _velmoraLogoImage.Get()) engine::UiTween::Fade(*logo, 1.0f, kLogoFadeSeconds);
  _async = engine::SceneManager::LoadSceneAsync(kGameSceneName);
  if (!_async) {
    // The splash stays up; there is nothing it could switch to.
    engine::Log::Error("LoadSceneController: there is no scene named \"Game\" to load");
    co_return;
  }
  _async->SetAllowSceneActivation(false);
  while (!CheckLoad()) co_await engine::NextFrame();
}

bool LoadSceneController::CheckLoad() {
  if (_async->IsDone()) {
    engine::GameObject::Destroy(gameObject());
    return true;
  }
  if (_async->Progress() >= kReadyProgress && _timerDone) {
    _timerDone = false;
    _async->SetAllowSceneActivation(true);
  }
  return false;
}

}  // namespace game
