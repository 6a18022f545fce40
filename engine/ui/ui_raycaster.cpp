#include "engine/ui/ui_raycaster.h"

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

// The lists one raycast works in, kept from call to call: the event system
// raycasts every pointer every frame.
struct Scratch {
  std::vector<Candidate> candidates;
  std::vector<Graphic*> graphics;
  bool inUse = false;
};

// Topmost canvas first. An insertion sort: stable, with no buffer to allocate,
// and there are only a handful of canvases.
void SortTopmostFirst(std::vector<Candidate>& candidates) {
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    Candidate moving = candidates[i];
    std::size_t j = i;
    for (; j > 0 && Above(moving, candidates[j - 1]); --j) candidates[j] = candidates[j - 1];
    candidates[j] = moving;
  }
}

void RaycastWith(Scratch& scratch, Vector2 screenPoint, std::vector<UiRaycaster::Hit>& hits) {
  std::vector<Candidate>& candidates = scratch.candidates;
  candidates.clear();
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
  SortTopmostFirst(candidates);
  std::vector<Graphic*>& graphics = scratch.graphics;
  for (const Candidate& candidate : candidates) {
    graphics.clear();
    candidate.canvas->Raycast(screenPoint, graphics);
    for (Graphic* graphic : graphics) hits.push_back({graphic, candidate.canvas});
  }
}

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Hit>& hits) {
  static Scratch shared;
  if (shared.inUse) {  // a raycast started from inside one works in lists of its own
    Scratch own;
    RaycastWith(own, screenPoint, hits);
    return;
  }
  struct Use {
    explicit Use(Scratch& s) : scratch(s) { scratch.inUse = true; }
    ~Use() {
      scratch.graphics.clear();
      scratch.candidates.clear();
      scratch.inUse = false;
    }
    Scratch& scratch;
  } use(shared);
  RaycastWith(shared, screenPoint, hits);
}

}  // namespace engine
