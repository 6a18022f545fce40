/*
 * Turns the frame's touches, or the mouse, into calls on the handler interfaces of UI objects.
 * Tick gathers the input, lets go of fingers that vanished, raycasts where a pointer goes down or
 * up, and then hands the frames to Deliver, which runs Press, Move and Release in that order. What
 * a pointer pressed, may click and may drag is kept in its Tracked entry between frames, and
 * Release clears it. Handlers run game code that may destroy objects, so targets are held as
 * handles and looked up again between calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

EventSystem::EventSystem() { Engine::Current().AddSystem(FramePhase::UiEvents, *this); }

EventSystem::~EventSystem() {
  // The engine may already be gone when the service is destroyed.
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::UiEvents, *this);
}

EventSystem& EventSystem::Current() { return Engine::Current().Service<EventSystem>(); }

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) {
  // Game code may ask every frame (is the finger over the UI?): the list is kept.
  // A raycast runs no game code, so no second call can come while this one works.
  static std::vector<UiRaycaster::Hit> hits;
  hits.clear();
  UiRaycaster::RaycastAll(screenPoint, hits);
  GameObject* topmost = hits.empty() ? nullptr : &hits.front().graphic->gameObject();
  // Leaves no pointers to graphics behind in the static list, as they could be destroyed before
  // the next call.
  hits.clear();
  return topmost;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == -1) return RaycastTopmost(Input::MousePosition()) != nullptr;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch& touch = Input::GetTouch(i);
    if (touch.fingerId == pointerId) return RaycastTopmost(touch.position) != nullptr;
  }
  return false;
}

// The result points into _pointers, so it is good only until a pointer is added or removed.
const PointerEventData* EventSystem::FindPointer(int pointerId) const {
  for (const Tracked& pointer : _pointers)
    if (pointer.data.pointerId == pointerId) return &pointer.data;
  return nullptr;
}

EventSystem::Tracked* EventSystem::Find(int pointerId) {
  for (Tracked& pointer : _pointers)
    if (pointer.data.pointerId == pointerId) return &pointer;
  return nullptr;
}

EventSystem::Tracked& EventSystem::Track(int pointerId) {
  if (Tracked* found = Find(pointerId)) return *found;
  // Growing the vector can move the entries, so references from earlier calls must not be kept
  // across this one.
  _pointers.emplace_back();
  _pointers.back().data.pointerId = pointerId;
  return _pointers.back();
}

void EventSystem::GatherInput(std::vector<PointerInput>& inputs) const {
  int touches = Input::TouchCount();
  // The mouse is read only while there are no touches.
  if (touches == 0) {
    inputs.push_back({-1, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
    return;
  }
  for (int i = 0; i < touches; ++i) {
    const Touch& touch = Input::GetTouch(i);
    PointerInput input{touch.fingerId, touch.position};
    bool held = std::any_of(_pointers.begin(), _pointers.end(),
                            [&](const Tracked& t) { return t.data.pointerId == touch.fingerId && t.held; });
    // A finger first seen in a later phase (the event system came late) still presses first.
    input.pressed = (touch.phase == TouchPhase::Began || !held) && touch.phase != TouchPhase::Canceled;
    // A finger first seen in its Ended phase is both pressed and released here, so a very quick
    // tap still gets its press before its release.
    input.released = touch.phase == TouchPhase::Ended;
    input.canceled = touch.phase == TouchPhase::Canceled;
    inputs.push_back(input);
  }
}

void EventSystem::Tick() {
  // Raycasts must meet this frame's rectangles, so layout comes first.
  Canvas::ForceUpdateCanvases();

  std::vector<PointerInput>& inputs = _inputs;
  inputs.clear();
  GatherInput(inputs);

  // Fingers that went away without ending (input reset) let go without a click.
  for (Tracked& pointer : _pointers) {
    // The mouse is missing from the inputs whenever a finger is down, which does not mean its
    // button was let go.
    if (pointer.data.pointerId == -1 || !pointer.held) continue;
    bool present = std::any_of(inputs.begin(), inputs.end(),
                               [&](const PointerInput& in) { return in.id == pointer.data.pointerId; });
    // Release clears the held flag but leaves the entry in place, so the loop over _pointers stays
    // valid.
    if (!present) Release(pointer, nullptr, false);
  }

  // Gather every hit first; then deliver.
  std::vector<Frame>& frames = _frames;
  frames.clear();
  for (const PointerInput& input : inputs) {
    // Entries are added for the whole frame before Deliver starts, so the references it passes on
    // do not move while handlers run.
    Track(input.id);
    Frame frame{input};
    // What lies under a pointer matters only where it goes down or up: a finger
    // held still or dragged (steering, all through a song) costs no raycast.
    if (input.pressed || input.released || input.canceled) FindHit(frame);
    frames.push_back(frame);
  }
  for (const Frame& frame : frames) Deliver(frame);

  // Released fingers are dropped, so a reused finger id starts afresh; the mouse entry stays and
  // keeps its last position for the next delta.
  std::erase_if(_pointers, [](const Tracked& t) { return t.data.pointerId != -1 && !t.held; });
}

void EventSystem::FindHit(Frame& frame) {
  std::vector<UiRaycaster::Hit>& hits = _hits;
  hits.clear();
  UiRaycaster::RaycastAll(frame.input.position, hits);
  // Set even when nothing is hit, so that Deliver replaces the earlier raycast result with null.
  frame.raycast = true;
  if (hits.empty()) return;
  frame.hit = &hits.front().graphic->gameObject();
  if (hits.front().canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace)
    frame.camera = hits.front().canvas->WorldCamera();
}

void EventSystem::Deliver(const Frame& frame) {
  Tracked* pointer = Find(frame.input.id);
  if (!pointer) return;
  PointerEventData& data = pointer->data;
  GameObject* hit = frame.hit.Get();
  // A handler called for an earlier pointer in this frame may have destroyed the object after it
  // was hit.
  if (hit && hit->IsBeingDestroyed()) hit = nullptr;

  // A pointer seen for the first time has no earlier position, so its delta is zero instead of a
  // jump from the origin.
  data.delta = pointer->seen ? frame.input.position - data.position : Vector2{};
  data.position = frame.input.position;
  if (frame.raycast) {
    data.pointerCurrentRaycast = hit;
    data.enterEventCamera = frame.camera;
  }
  pointer->seen = true;

  if (frame.input.pressed) {
    // A new press on a pointer still held first ends the old one without a click, so the earlier
    // object gets its pointer up.
    if (pointer->held) Release(*pointer, nullptr, false);
    Press(*pointer, hit, frame.camera.Get());
  }
  if (pointer->held && (data.delta.x != 0.0f || data.delta.y != 0.0f)) Move(*pointer);
  if (frame.input.released || frame.input.canceled) Release(*pointer, hit, !frame.input.canceled);
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
  // The hit is resolved to the nearest select handler, so pressing a child of the selected object
  // keeps the selection. Nothing here selects the pressed object.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
  if (selectable != _selected.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(Tracked& pointer, GameObject* hit, Camera* camera) {
  PointerEventData& data = pointer.data;
  pointer.held = true;
  data.eligibleForClick = true;
  data.dragging = false;
  // Reset before the handlers run, so that OnInitializePotentialDrag can switch the threshold off
  // for this press.
  data.useDragThreshold = true;
  // With no delta, Deliver skips Move in the frame of the press.
  data.delta = {};
  data.pressPosition = data.position;
  data.pressEventCamera = camera;
  data.rawPointerPress = hit;

  // Done before OnPointerDown, so a down handler that selects its own object does not have that
  // undone.
  DeselectIfSelectionChanged(hit);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Without a down handler the click handler counts as the pressed object, so it still gets the
  // pointer up and Move can compare it with the drag target.
  data.pointerPress = pressed ? pressed : clickHandler;
  data.pointerClick = clickHandler;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.Get(), "OnInitializePotentialDrag",
      [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Tracked& pointer) {
  PointerEventData& data = pointer.data;
  // The straight distance from the press point counts, not the path: from (100, 100) to (106, 108)
  // is 10, which reaches the default threshold. Coming back does not make the click possible
  // again.
  bool beyond = (data.position - data.pressPosition).Magnitude() >= _dragThreshold;
  if (beyond) data.eligibleForClick = false;
  GameObject* drag = data.pointerDrag.Get();
  // Begin drag is sent once per press. With the threshold switched off, the first movement starts
  // the drag, and a click stays possible if the drag target is also the pressed object.
  if (drag && !data.dragging && (beyond || !data.useDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  if (!data.dragging) return;
  GameObject* pressed = data.pointerPress.Get();
  if (pressed && pressed != drag) {
    // The drag belongs to someone else (the list around a button): the press is over.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    // Emptied so that Release does not send this object a second pointer up.
    data.pointerPress.Reset();
    data.pointerClick.Reset();
    data.rawPointerPress.Reset();
  }
  // Read again from the handle, because OnBeginDrag or OnPointerUp may have destroyed the object.
  drag = data.pointerDrag.Get();
  ExecuteEvents::Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Tracked& pointer, GameObject* hit, bool allowClick) {
  PointerEventData& data = pointer.data;
  if (!pointer.held) return;
  pointer.held = false;
  GameObject* pressed = data.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  GameObject* pressedClick = data.pointerClick.Get();
  // Both ends are compared by click handler, not by the graphic hit: pressing a button's icon and
  // releasing on its text is still a click.
  if (allowClick && data.eligibleForClick && pressedClick && pressedClick == clickHandler)
    ExecuteEvents::Execute<IPointerClickHandler>(pressedClick, "OnPointerClick",
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), "OnEndDrag",
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // The mouse entry outlives the release, so what belongs to this press is cleared for the next
  // one.
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.pointerClick.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // A handler that changes the selection from OnDeselect or OnSelect would nest a second change
  // inside the first.
  if (_changingSelection) {
    Log::Warning("EventSystem: the selection changed again while it was changing; the request is ignored");
    return;
  }
  GameObject* old = _selected.Get();
  if (object == old) return;
  _changingSelection = true;
  // Stored before the calls, so OnDeselect on the old object already sees the new selection.
  _selected = object;
  ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteEvents::Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
  _changingSelection = false;
}

}  // namespace engine
