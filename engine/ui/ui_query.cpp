/*
 * Looks up UI objects by walking the scene roots depth first, and decides whether a press at an
 * object's centre would reach it. TapPoint is the core: it runs a chain of checks from the
 * object's state through its place on screen to the event system's hit test, and the first that
 * fails supplies the reason. TappableNames runs the same chain over the whole hierarchy. Nothing
 * is cached, so an answer holds for the moment of the call.
 */
#include "engine/ui/ui_query.h"

#include <fmt/core.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// Does the object's path end with the given names, part by part?
bool PathEndsWith(const GameObject& object, std::string_view path) {
  // Compares from the last name upward. For "Play Row/Play Button" the first pass matches "Play
  // Button" against the object, cuts the path to "Play Row" and moves to the parent; with no slash
  // left, a match there returns true. Names must match whole, and running out of ancestors first
  // is a failure.
  const Transform* at = &object.transform();
  while (true) {
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || at->gameObject().Name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->Parent();
  }
}

// Parents come before their children, and siblings in child order. `stop` is shared by every level
// of the recursion, so one false from the visitor ends the whole walk.
void Visit(GameObject& object, FunctionRef<bool(GameObject&)> visitor, bool& stop) {
  if (stop) return;
  if (!visitor(object)) {
    stop = true;
    return;
  }
  Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount() && !stop; ++i) Visit(t.GetChild(i)->gameObject(), visitor, stop);
}

void VisitAll(FunctionRef<bool(GameObject&)> visitor) {
  bool stop = false;
  SceneManager::ForEachRoot([&](GameObject& root) {
    Visit(root, visitor, stop);
    return !stop;
  });
}

// Drag handlers count as well as click handlers, so a component that can just be dragged still
// answers a press.
bool AnswersPress(const Component& c) {
  return dynamic_cast<const IPointerDownHandler*>(&c) || dynamic_cast<const IPointerUpHandler*>(&c) ||
         dynamic_cast<const IPointerClickHandler*>(&c) || dynamic_cast<const IInitializePotentialDragHandler*>(&c) ||
         dynamic_cast<const IBeginDragHandler*>(&c) || dynamic_cast<const IDragHandler*>(&c);
}

// The nearest component at or above the object that a press would reach.
const Component* PressHandler(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    for (const auto& c : t->gameObject().Components())
      if (c->IsActiveAndEnabled() && AnswersPress(*c)) return c.get();
  return nullptr;
}

bool ScreenCentre(const GameObject& object, Vector2& centre) {
  const RectTransform* rect = object.rectTransform();
  if (!rect) return false;
  auto corners = rect->GetWorldCorners();
  // The midpoint of two opposite corners is the centre even when the rectangle is rotated, and
  // does not depend on the pivot.
  Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  // A world-space canvas needs its camera to project the point; in the other cases the world
  // position is already taken as screen pixels.
  if (canvas && canvas->RootCanvas().GetRenderMode() == Canvas::RenderMode::WorldSpace) {
    const Camera* camera = canvas->RootCanvas().WorldCamera();
    if (!camera) return false;
    middle = camera->WorldToScreenPoint(middle);
  }
  centre = {middle.x, middle.y};
  return true;
}

// An object whose own components, or an ancestor's, have not had their first
// frame yet: what a scene shows is only settled once its Start pass has run.
bool WaitsForFirstFrame(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    for (const auto& c : t->gameObject().Components())
      if (c->WaitsForStart()) return true;
  return false;
}

// The first transform at or above the object that a tween is sliding or scaling.
const Transform* MovingPart(const GameObject& object) {
  // No manager means no tweens, so nothing can be moving.
  const TweenManager* tweens = TweenManager::Existing();
  if (tweens == nullptr) return nullptr;
  // Starts at the object itself, so TapPoint can tell its own movement from that of an ancestor
  // carrying it.
  for (const Transform* t = &object.transform(); t; t = t->Parent())
    if (tweens->IsMoving(*t)) return t;
  return nullptr;
}

}  // namespace

GameObject* UiQuery::Find(std::string_view nameOrPath) {
  GameObject* active = nullptr;
  GameObject* inactive = nullptr;
  VisitAll([&](GameObject& object) {
    if (object.rectTransform() && !object.IsBeingDestroyed() && PathEndsWith(object, nameOrPath)) {
      if (object.ActiveInHierarchy()) {
        // An active match ends the walk, and wins even over an inactive one met earlier.
        active = &object;
        return false;
      }
      if (!inactive) inactive = &object;
    }
    return true;
  });
  return active ? active : inactive;
}

Outcome<Vector2> UiQuery::TapPoint(GameObject& object) {
  // Puts the full path in front of each reason, which tells apart objects that share a name.
  auto fail = [&](std::string why) { return Outcome<Vector2>::Failure(fmt::format("'{}' {}", PathOf(object), why)); };
  if (!object.ActiveInHierarchy()) return fail("is hidden (not active)");
  if (WaitsForFirstFrame(object)) return fail("is not shown yet (its scene has not had its first frame)");
  if (const Transform* moving = MovingPart(object))
    return fail(moving == &object.transform()
                    ? std::string("is still moving (an animation slides or scales it)")
                    : fmt::format("is still moving in or out with '{}'", PathOf(moving->gameObject())));
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return fail("is not on an enabled canvas");
  Vector2 centre;
  if (!ScreenCentre(object, centre)) return fail("has no place on the screen");
  // The edges count as on screen: with a width of 800, a centre at x = 800 passes and 801 fails.
  if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::Width()) ||
      centre.y > static_cast<float>(Screen::Height()))
    return fail(fmt::format("is off the screen (its centre is at {:.0f}, {:.0f})", centre.x, centre.y));
  // The nearest handler decides: if it is a widget that is not interactable, the tap is refused
  // without looking for another handler further up.
  const Component* handler = PressHandler(object);
  if (!handler) return fail("does not answer a press (no widget or pointer handler on it or above it)");
  if (auto* widget = dynamic_cast<const Selectable*>(handler); widget && !widget->IsInteractable())
    return fail("is not interactable");
  GameObject* hit = EventSystem::RaycastTopmost(centre);
  if (!hit) return fail("is not hit at its centre (nothing there takes a press)");
  // A hit on a descendant, such as the label inside a button, counts as reaching the object; a hit
  // on a sibling or an ancestor is reported as covering it.
  if (!hit->transform().IsChildOf(object.transform()))
    return fail(fmt::format("is covered by '{}' at its centre", PathOf(*hit)));
  return Outcome<Vector2>::Success(centre);
}

// Gives plain names, not paths, so widgets with the same name appear as repeated entries. Each
// active widget that gets as far as the last check costs a raycast.
std::vector<std::string> UiQuery::TappableNames() {
  std::vector<std::string> names;
  VisitAll([&](GameObject& object) {
    if (!object.ActiveInHierarchy()) return true;
    if (auto* widget = object.GetComponent<Selectable>(); widget && TapPoint(object).Ok())
      names.push_back(object.Name());
    return true;
  });
  return names;
}

std::string UiQuery::PathOf(const GameObject& object) {
  std::string path = object.Name();
  // Prepends each ancestor's name, so the root ends up first, in the form Find accepts.
  for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) path = t->gameObject().Name() + "/" + path;
  return path;
}

}  // namespace engine
