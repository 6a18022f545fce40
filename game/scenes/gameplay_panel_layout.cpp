/*
 * Fits the strikes and score panels to the part of the field the camera shows. LayOut has Measure
 * turn the screen and top bar into world distances, Place turn those into one scale and two
 * mirrored centres, and then writes both to the panels' transforms. Update compares only the
 * screen size and field of view, so the handles and _topBarHeight must be set before Start:
 * changing them alone brings no new layout.
 */
#include "game/scenes/gameplay_panel_layout.h"

#include <algorithm>
#include <utility>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/gameplay_canvas_prefabs.h"
#include "game/scenes/play_field.h"
#include "game/scenes/portrait_canvas.h"

namespace game {

namespace {

using Prefabs = GameplayCanvasPrefabs;

// The 9:16 layout: the panels' centres, and the gap between the top bar and their tops.
constexpr float kReferenceHalfWidth = PlayField::kViewHalfWidth;
constexpr float kReferenceCentreX = Prefabs::kScorePanelPosition.x;
constexpr float kReferenceTopBar =
    GameScene::kTopBarHeight / PortraitCanvas::kReferenceHeight * 2.0f * PlayField::kViewHalfHeight;
// With a half height of 8, a bar of 1.5 and a panel half height of 1.15, this is 8 - 1.5 - 5.2 -
// 1.15, about 0.15 world units.
constexpr float kGapUnderTopBar = PlayField::kViewHalfHeight - kReferenceTopBar - Prefabs::kScorePanelPosition.y -
                                  0.5f * Prefabs::kPanelHeight / Prefabs::kCanvasUnitsPerWorldUnit;

}  // namespace

GameplayPanelLayout::Placement GameplayPanelLayout::Place(View view) {
  // Capped at 1, so a wider view never enlarges the panels. A half width of 3.6 against 4.5 gives
  // 0.8, and the centres move in from 2.3 to 1.84.
  const float scale = view.halfWidth > 0 ? std::min(1.0f, view.halfWidth / kReferenceHalfWidth) : 1.0f;
  const float halfHeight = 0.5f * Prefabs::kPanelHeight / Prefabs::kCanvasUnitsPerWorldUnit * scale;
  const float y = view.topBarBottom - kGapUnderTopBar * scale - halfHeight;
  const float x = kReferenceCentreX * scale;
  return {scale, {-x, y, 0}, {x, y, 0}};
}

GameplayPanelLayout::View GameplayPanelLayout::Measure(const engine::Camera& camera, const engine::CanvasScaler* scaler,
                                                       float topBarHeight) {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  if (width <= 0 || height <= 0) return {};
  // Distance from the camera to the plane z = 0, for a camera looking along +z from negative z.
  const float depth = -camera.transform().Position().z;
  const float barPixels = topBarHeight * (scaler != nullptr ? scaler->ComputeScaleFactor(width, height) : 1.0f);
  const float barBottom = 1.0f - barPixels / height;
  return {camera.ViewportToWorldPoint({1.0f, 0.5f, depth}).x, camera.ViewportToWorldPoint({0.5f, barBottom, depth}).y};
}

void GameplayPanelLayout::Start() { LayOut(); }

void GameplayPanelLayout::Update() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  if (engine::Screen::Width() == _laidOutWidth && engine::Screen::Height() == _laidOutHeight &&
      camera->FieldOfView() == _laidOutFieldOfView)
    return;
  LayOut();
}

void GameplayPanelLayout::LayOut() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  // Remembered before the empty-view check below, so a screen without size is not measured again
  // until something changes.
  _laidOutWidth = engine::Screen::Width();
  _laidOutHeight = engine::Screen::Height();
  _laidOutFieldOfView = camera->FieldOfView();
  const View view = Measure(*camera, _screenCanvasScaler.Get(), _topBarHeight);
  if (view.halfWidth <= 0) return;
  const Placement placement = Place(view);
  const float unit = placement.scale / Prefabs::kCanvasUnitsPerWorldUnit;
  for (auto [panel, position] :
       {std::pair{_strikesPanel.Get(), placement.strikes}, std::pair{_scorePanel.Get(), placement.score}}) {
    if (panel == nullptr) continue;
    panel->SetPosition(position);
    panel->SetLocalScale({unit, unit, 1.0f});
  }
}

}  // namespace game
