#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

struct Candidate {
  Canvas* canvas;
  std::size_t enableOrder;
  float distance;  // to the camera, world-space canvases
};

bool IsOverlay(const Canvas& canvas) { return canvas.GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay; }

bool Above(const Candidate& a, const Candidate& b) {
  bool overlayA = IsOverlay(*a.canvas);
  bool overlayB = IsOverlay(*b.canvas);
  if (overlayA != overlayB) return overlayA;
  if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) return a.canvas->SortingOrder() > b.canvas->SortingOrder();
  if (!overlayA && a.distance != b.distance) return a.distance < b.distance;
  return a.enableOrder > b.enableOrder;
}

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Hit>& hits) {
  std::vector<Candidate> candidates;
  auto canvases = Canvas::ActiveCanvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->IsRootCanvas()) continue;
    float distance = 0.0f;
    if (!IsOverlay(*canvas)) {
      Camera* camera = canvas->WorldCamera();
      distance = camera ? canvas->transform().Position().z - camera->transform().Position().z : 0.0f;
    }
    candidates.push_back({canvas, i, distance});
  }
  std::stable_sort(candidates.begin(), candidates.end(), Above);
  std::vector<Graphic*> graphics;
  for (const Candidate& candidate : candidates) {
    graphics.clear();
    candidate.canvas->Raycast(screenPoint, graphics);
    for (Graphic* graphic : graphics) hits.push_back({graphic, candidate.canvas});
  }
}

}  // namespace engine
