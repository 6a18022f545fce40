// Pointer events for the UI: the engine service that turns touches and the
// mouse into presses, clicks and drags on the topmost UI graphic under each
// pointer. It runs in the UiEvents phase, before the frame's Start and Update.
//
// Pointers: every touch by its finger id; when no finger is down, the mouse
// (left button) as pointer -1. Each frame the event system first lays out the
// canvases, then raycasts every pointer (UiRaycaster), and only then delivers
// the events, so nothing a handler does reshapes the tree while it is walked;
// objects are kept as handles and re-checked before every call.
//
//   press    pointer down on the nearest down handler (or click handler) at or
//            above the hit; initialize-potential-drag on the nearest drag handler
//   move     beyond the drag threshold (pixels) a click is no longer possible and
//            the drag handler gets begin drag; when the drag handler is another
//            object than the pressed one (a button in a scroll list), the pressed
//            one gets pointer up at once; then a drag event every moving frame
//   release  pointer up on the pressed object; a click when the release is over
//            the same click handler and the press never left the threshold; end drag
//
// A press also moves the selection: pressing anything that is not the selected
// object (or inside it) deselects it (a text field ends its editing).
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

class EventSystem final : public EngineService, public FrameSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The engine's event system, made (and put in the UiEvents phase) on first use.
  static EventSystem& Current();

  void Tick() override;

  // Is the pointer (a finger id, or -1 for the mouse) over any UI raycast
  // target right now? False for a finger that is not down.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The object of the topmost raycast target under a screen point, or nullptr.
  static GameObject* RaycastTopmost(Vector2 screenPoint);

  GameObject* SelectedGameObject() const { return _selected.Get(); }
  // Deselects the old object and selects the new one (either may be null).
  void SetSelectedGameObject(GameObject* object);

  // How far (screen pixels) a pressed pointer may move before it drags.
  float PixelDragThreshold() const { return _dragThreshold; }
  void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels; }

  // The state kept for a pointer (a finger from press to release; the mouse
  // always once seen), or nullptr.
  const PointerEventData* FindPointer(int pointerId) const;

 private:
  struct PointerInput {
    int id = -1;
    Vector2 position;
    bool pressed = false;
    bool released = false;
    bool canceled = false;
  };
  struct Tracked {
    PointerEventData data;
    bool held = false;
    bool seen = false;  // has a position from an earlier frame
  };
  struct Frame {
    PointerInput input;
    Handle<GameObject> hit;
    Handle<Camera> camera;
    bool raycast = false;  // hit and camera were looked for (a press or a release)
  };

  void GatherInput(std::vector<PointerInput>& inputs) const;
  Tracked& Track(int pointerId);
  Tracked* Find(int pointerId);
  void FindHit(Frame& frame);
  void Deliver(const Frame& frame);
  void Press(Tracked& pointer, GameObject* hit, Camera* camera);
  void Move(Tracked& pointer);
  void Release(Tracked& pointer, GameObject* hit, bool allowClick);
  void DeselectIfSelectionChanged(GameObject* hit);

  std::vector<Tracked> _pointers;
  // The frame's working lists, kept between frames so that a frame allocates nothing.
  std::vector<PointerInput> _inputs;
  std::vector<Frame> _frames;
  std::vector<UiRaycaster::Hit> _hits;
  Handle<GameObject> _selected;
  bool _changingSelection = false;
  float _dragThreshold = 10.0f;
};

}  // namespace engine
