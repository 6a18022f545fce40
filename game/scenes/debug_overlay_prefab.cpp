#include "game/scenes/debug_overlay_prefab.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/debug/debug_fps.h"
#include "game/debug/debug_screen.h"

namespace game {

namespace {

// A small reference canvas, so that the panels' few-unit font sizes read as small text.
constexpr engine::Vector2 kReferenceResolution{180, 320};

}  // namespace

DebugController& DebugOverlayPrefab::Build(engine::GameObject& debugObject) {
  engine::GameObject& canvasObject = engine::GameObject::CreateUI("Debug Canvas", &debugObject.transform());
  canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  scaler.SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(kReferenceResolution);
  scaler.SetMatchWidthOrHeight(0.5f);
  engine::GameObject& overlay = engine::GameObject::CreateUI("Debug Overlay", &canvasObject.transform());
  // The controller builds the corners before the panels ask for theirs.
  auto& controller = debugObject.AddComponent<DebugController>();
  controller._debugGO = overlay;
  debugObject.AddComponent<DebugScreen>()._anchor = DebugController::AnchorType::BottomLeft;
  auto& fps = debugObject.AddComponent<DebugFPS>();
  // Over the score panel, clear of the pause button: a panel covers what lies under it.
  fps._anchor = DebugController::AnchorType::TopRight;
  // The processor, the renderer in use and memory; the system and screen lines
  // would stretch the panel over the whole top of a phone-shaped screen.
  fps._cpuModel = fps._gpuModel = fps._gpuApi = fps._gpuSpec = fps._ramSize = true;
  fps._secondaryFontSize = 3.5f;
  return controller;
}

}  // namespace game
