#include "game/ui/screens/ui_focus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/dump_registry.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_query.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/widgets/ui_scroll_rect_snap_scroll.h"

namespace game {

UIFocus* UIFocus::Instance = nullptr;

namespace {

using engine::GameObject;
using engine::Gamepad;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

// The stick counts as a push past this, and as let go again below the lower mark.
constexpr float kStickPush = 0.6f;
constexpr float kStickRelease = 0.3f;
// A focused slider moves by this share of its range a press.
constexpr float kSliderStep = 0.1f;
// A shoulder button steps an open number field by this much.
constexpr int kBigStep = 10;
// A scrolling list this close to its target (canvas units) is there.
constexpr float kScrollArrived = 0.5f;
// Across the way asked for, a button counts this much more than along it: the one straight ahead wins.
constexpr float kAcrossWeight = 3.0f;
constexpr float kOffCentreWeight = 0.1f;

// A list of words that scrolls up and down (the credits) is read with the keys as a whole: it takes the focus
// itself, and up and down scroll it.
bool ReadableList(const GameObject& object) {
  const auto* list = object.GetComponent<engine::ScrollRect>();
  return list != nullptr && list->IsActiveAndEnabled() && list->Vertical() && !list->Horizontal();
}

void Visit(GameObject& object, const std::string& pattern, std::vector<GameObject*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if ((object.GetComponent<engine::Selectable>() != nullptr || ReadableList(object)) &&
      UIFocus::NameMatches(pattern, object.Name()) && UIFocus::Focusable(object))
    out.push_back(&object);
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i)->gameObject(), pattern, out);
}

// Where the object stands on the screen: where a tap lands, or, for one a list has scrolled away, the middle of
// its rectangle.
engine::Vector2 CentreOf(GameObject& object) {
  auto point = engine::UiQuery::TapPoint(object);
  if (point.Ok()) return point.Value();
  const engine::RectTransform* rect = object.rectTransform();
  if (rect == nullptr) return {};
  const auto corners = rect->GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The scrolling list that holds the object in its content, or nullptr.
engine::ScrollRect* ListHolding(GameObject& object) {
  for (engine::Transform* t = object.transform().Parent(); t != nullptr; t = t->Parent())
    if (auto* list = t->gameObject().GetComponent<engine::ScrollRect>()) {
      engine::RectTransform* content = list->Content();
      return content != nullptr && object.transform().IsChildOf(*content) ? list : nullptr;
    }
  return nullptr;
}

// The low and high edges of a rectangle along y, in the viewport's own units.
void VerticalExtentIn(const engine::RectTransform& rect, const engine::Transform& viewport, float& low, float& high) {
  const auto corners = rect.GetWorldCorners();
  const float a = viewport.InverseTransformPoint(corners[0]).y;
  const float b = viewport.InverseTransformPoint(corners[2]).y;
  low = std::min(a, b);
  high = std::max(a, b);
}

// Has the list scrolled the object's middle out of its visible part?
bool OutOfView(GameObject& object, engine::ScrollRect& list) {
  const engine::RectTransform* viewport = list.Viewport();
  const engine::RectTransform* rect = object.rectTransform();
  if (viewport == nullptr || rect == nullptr) return false;
  float low = 0, high = 0, viewLow = 0, viewHigh = 0;
  VerticalExtentIn(*rect, viewport->transform(), low, high);
  VerticalExtentIn(*viewport, viewport->transform(), viewLow, viewHigh);
  const float middle = (low + high) / 2;
  return middle < viewLow || middle > viewHigh;
}

// The object's extent on the screen along x (axis 0) or y (axis 1), in pixels.
void ExtentOf(GameObject& object, int axis, float& low, float& high) {
  const engine::Vector2 centre = CentreOf(object);
  low = high = axis == 0 ? centre.x : centre.y;
  const engine::RectTransform* rect = object.rectTransform();
  if (rect == nullptr) return;
  const auto corners = rect->GetWorldCorners();
  low = std::min(axis == 0 ? corners[0].x : corners[0].y, axis == 0 ? corners[2].x : corners[2].y);
  high = std::max(axis == 0 ? corners[0].x : corners[0].y, axis == 0 ? corners[2].x : corners[2].y);
}

// How far apart two objects stand across the way asked for: 0 when they overlap there.
float GapAcross(GameObject& from, GameObject& to, int acrossAxis) {
  float fromLow = 0, fromHigh = 0, toLow = 0, toHigh = 0;
  ExtentOf(from, acrossAxis, fromLow, fromHigh);
  ExtentOf(to, acrossAxis, toLow, toHigh);
  return std::max({0.0f, toLow - fromHigh, fromLow - toHigh});
}

engine::Vector2 Way(UIFocus::DirectionType direction) {
  switch (direction) {
    case UIFocus::DirectionType::Up:
      return {0, 1};
    case UIFocus::DirectionType::Down:
      return {0, -1};
    case UIFocus::DirectionType::Left:
      return {-1, 0};
    case UIFocus::DirectionType::Right:
      return {1, 0};
  }
  return {};
}

struct WaySource {
  KeyCode key;
  GamepadButton button;
  UIFocus::DirectionType way;
};
constexpr WaySource kWaySources[] = {{KeyCode::Up, GamepadButton::DpadUp, UIFocus::DirectionType::Up},
                                     {KeyCode::Down, GamepadButton::DpadDown, UIFocus::DirectionType::Down},
                                     {KeyCode::Left, GamepadButton::DpadLeft, UIFocus::DirectionType::Left},
                                     {KeyCode::Right, GamepadButton::DpadRight, UIFocus::DirectionType::Right}};

bool WentDown(const WaySource& source) {
  return Input::GetKeyDown(source.key) || Gamepad::GetButtonDown(source.button);
}

// A key pressed and let go within one frame still counts as held in it.
bool Held(const WaySource& source) {
  return WentDown(source) || Input::GetKey(source.key) || Gamepad::GetButton(source.button);
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stopped, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stopped != end || text.empty()) return std::nullopt;
  return value;
}

// The largest number the field's digits can hold (9999 for four).
int LargestNumber(const engine::InputField& field) {
  int largest = 0;
  const int digits = field.CharacterLimit() > 0 ? std::min(field.CharacterLimit(), 9) : 9;
  for (int i = 0; i < digits; ++i) largest = largest * 10 + 9;
  return largest;
}

// The field takes `value` as if typed, and its edit ends: the form's rule judges it. It stays open.
void Enter(engine::InputField& field, int value) {
  field.SetText(std::to_string(value));
  field.DeactivateInputField();
  field.ActivateInputField();
}

// A dropdown whose caption shows a prompt ("Month") rather than its chosen option has none chosen yet.
bool ShowsPrompt(const engine::Dropdown& dropdown) {
  const engine::Label* caption = dropdown.CaptionText();
  const auto& options = dropdown.Options();
  const int value = dropdown.Value();
  return caption != nullptr && value >= 0 && value < static_cast<int>(options.size()) &&
         caption->Text() != options[static_cast<std::size_t>(value)];
}

// How far a slider's knob reaches past the slider's own rectangle on each side (it rides on the track's ends).
engine::Vector2 KnobOverhang(GameObject& object) {
  const auto* slider = object.GetComponent<engine::Slider>();
  const engine::RectTransform* knob = slider != nullptr ? slider->HandleRect() : nullptr;
  const engine::RectTransform* own = object.rectTransform();
  if (knob == nullptr || own == nullptr) return {};
  const engine::Rect knobRect = knob->GetRect();
  const engine::Rect ownRect = own->GetRect();
  return {knobRect.width / 2, std::max(0.0f, (knobRect.height - ownRect.height) / 2)};
}

bool Horizontal(UIFocus::DirectionType direction) {
  return direction == UIFocus::DirectionType::Left || direction == UIFocus::DirectionType::Right;
}

}  // namespace

bool UIFocus::NameMatches(std::string_view pattern, std::string_view name) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == name;
  const std::string_view head = pattern.substr(0, star);
  const std::string_view tail = pattern.substr(star + 1);
  if (name.size() < head.size() + tail.size() || name.substr(0, head.size()) != head) return false;
  // The rest of the pattern may hold stars of its own: try every place the run can end.
  for (std::size_t end = head.size(); end <= name.size(); ++end)
    if (NameMatches(tail, name.substr(end))) return true;
  return false;
}

void UIFocus::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  BuildHighlight();
  engine::DumpRegistry::Current().Add(*this, "focus", [this] {
    const GameObject* focused = Focused();
    return focused != nullptr ? engine::DumpValue(focused->Name()) : engine::DumpValue();
  });
  // Every button the keys and the pad can reach on the screen on top, in its order.
  engine::DumpRegistry::Current().Add(*this, "focusable", [this] {
    engine::DumpValue names = engine::DumpValue::Array();
    for (GameObject* candidate : Candidates(_screen)) names.Append(engine::DumpValue(candidate->Name()));
    return names;
  });
}

void UIFocus::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

GameObject* UIFocus::Focused() const { return _shown ? _focused.Get() : nullptr; }

const UIFocus::ScreenOrder* UIFocus::OrderOf(UIType screen) const {
  for (const ScreenOrder& order : _focusOrder)
    if (order.screen == screen) return &order;
  return nullptr;
}

std::vector<GameObject*> UIFocus::Candidates(UIType screen) const {
  std::vector<GameObject*> found;
  const ScreenOrder* order = OrderOf(screen);
  if (order == nullptr) return found;
  for (const std::string& pattern : order->names) {
    engine::SceneManager::ForEachRoot([&](GameObject& root) {
      Visit(root, pattern, found);
      return true;
    });
  }
  return found;
}

int UIFocus::OrderIndexOf(const GameObject& object) const {
  const ScreenOrder* order = OrderOf(_screen);
  if (order == nullptr) return -1;
  for (std::size_t i = 0; i < order->names.size(); ++i)
    if (NameMatches(order->names[i], object.Name())) return static_cast<int>(i);
  return -1;
}

bool UIFocus::PointerPressed() const {
  if (Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < Input::TouchCount(); ++i)
    if (Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

bool UIFocus::Editing() const {
  const GameObject* focused = _focused.Get();
  return focused != nullptr && focused->GetComponent<engine::InputField>() != nullptr &&
         engine::EventSystem::Current().SelectedGameObject() == focused;
}

std::optional<UIFocus::DirectionType> UIFocus::StickWay() {
  const engine::Vector2 stick = Gamepad::Connected() ? Gamepad::LeftStick() : engine::Vector2{};
  const float reach = std::max(std::fabs(stick.x), std::fabs(stick.y));
  if (reach >= kStickPush) {
    if (std::fabs(stick.x) >= std::fabs(stick.y)) {
      _stickWay = stick.x < 0 ? DirectionType::Left : DirectionType::Right;
    } else {
      _stickWay = stick.y < 0 ? DirectionType::Down : DirectionType::Up;
    }
  } else if (reach <= kStickRelease) {
    _stickWay.reset();
  }
  return _stickWay;
}

std::optional<UIFocus::DirectionType> UIFocus::HeldWay(bool& fresh) {
  const std::optional<DirectionType> stickBefore = _stickWay;
  const std::optional<DirectionType> stick = StickWay();
  fresh = false;
  // A way that goes down now takes over from one held before.
  for (const WaySource& source : kWaySources)
    if (WentDown(source)) {
      fresh = true;
      return source.way;
    }
  if (stick && stick != stickBefore) {
    fresh = true;
    return stick;
  }
  if (_heldWay) {
    if (stick == _heldWay) return _heldWay;
    for (const WaySource& source : kWaySources)
      if (source.way == *_heldWay && Held(source)) return _heldWay;
  }
  for (const WaySource& source : kWaySources)
    if (Held(source)) return source.way;
  return stick;
}

void UIFocus::Update() {
  const UIController* controller = UIController::Instance;
  if (controller == nullptr) return;
  const UIType screen = controller->ActiveUI();
  const bool screenChanged = screen != _screen;
  if (screenChanged) FollowScreen(screen);
  if (PointerPressed()) {
    _shown = false;
    _scrolling = {};
  }
  ScrollTowardsTarget(engine::Time::UnscaledDeltaTime(), false);
  OpenPendingField();
  // Enter ends a typed edit by itself (the field sees it): that Enter presses nothing more.
  const bool editedLastFrame = _editingLastFrame;
  _editingLastFrame = Editing();
  const std::optional<DirectionType> steer = SteeredWay(screenChanged || OrderOf(screen) == nullptr);
  // Without a list (a song in play) the keys belong to the game.
  if (OrderOf(screen) == nullptr) return;
  AdoptClickedField();
  if (EditingNumber()) {
    WorkOpenField(*_focused.Get()->GetComponent<engine::InputField>(), steer);
    return;
  }
  // Space and Enter belong to a text field being typed in (Enter ends its edit).
  const bool typing = editedLastFrame || Editing();
  const bool press = (!typing && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))) ||
                     Gamepad::GetButtonDown(GamepadButton::A) || Gamepad::GetButtonDown(GamepadButton::Start);
  if (steer) {
    Move(*steer);
  } else if (Input::GetKeyDown(KeyCode::Tab)) {
    Next();
  } else if (press) {
    Press();
  } else if (_shown) {
    EnsureFocus();
  }
}

void UIFocus::FollowScreen(UIType screen) {
  // A screen keeps its focus for when it shows again; the dialogs forget theirs: each question they ask is a new
  // one, offered from its first answer.
  const bool dialog = _screen == UIType::Confirm || _screen == UIType::Info;
  _remembered[static_cast<std::size_t>(_screen)] = dialog ? engine::Handle<GameObject>() : _focused;
  _screen = screen;
  _focused = _remembered[static_cast<std::size_t>(screen)];
  _scrolling = {};
}

std::optional<UIFocus::DirectionType> UIFocus::SteeredWay(bool keysWereElsewhere) {
  bool fresh = false;
  const std::optional<DirectionType> way = HeldWay(fresh);
  if (fresh || way != _heldWay) _repeat.Restart();
  _heldWay = way;
  // A way held since before this screen came (steering a song, say) waits to be let go: only a new press moves.
  if (keysWereElsewhere && way && !fresh) _heldFromBefore = true;
  if (!way || fresh) _heldFromBefore = false;
  const bool acts = _repeat.Tick(way.has_value() && !_heldFromBefore, engine::Time::UnscaledDeltaTime());
  return acts ? way : std::nullopt;
}

void UIFocus::WorkOpenField(engine::InputField& field, std::optional<DirectionType> steer) {
  if (steer) {
    // The keys at work on the open field show where they work.
    _shown = true;
    SteerOpenField(field, *steer);
  } else if (Gamepad::GetButtonDown(GamepadButton::RightShoulder)) {
    Step(field, kBigStep);
  } else if (Gamepad::GetButtonDown(GamepadButton::LeftShoulder)) {
    Step(field, -kBigStep);
  } else if (Input::GetKeyDown(KeyCode::Tab)) {
    CloseField();
    Next();
  } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape) ||
             Gamepad::GetButtonDown(GamepadButton::A) || Gamepad::GetButtonDown(GamepadButton::B) ||
             Gamepad::GetButtonDown(GamepadButton::Start)) {
    CloseField();
  }
}

bool UIFocus::EditingNumber() const {
  if (!Editing()) return false;
  const auto* field = _focused.Get()->GetComponent<engine::InputField>();
  return field->GetContentType() == engine::InputField::ContentType::IntegerNumber && field->IsFocused();
}

void UIFocus::SteerOpenField(engine::InputField& field, DirectionType direction) {
  if (direction == DirectionType::Up || direction == DirectionType::Down) {
    Step(field, direction == DirectionType::Up ? 1 : -1);
    return;
  }
  // Along the row: this field closes and the next one that way opens, as the date is filled in in one go.
  GameObject* before = _focused.Get();
  CloseField();
  Move(direction);
  GameObject* after = _focused.Get();
  if (after != nullptr && after != before && after->GetComponent<engine::InputField>() != nullptr) Press();
}

void UIFocus::Step(engine::InputField& field, int by) {
  const std::string before = field.Text();
  const std::optional<int> value = WholeNumber(before);
  const int lowest = 1;
  const int highest = LargestNumber(field);
  // From nothing, up starts at the bottom of the range and down at its top.
  const int wanted = value ? std::clamp(*value + by, -highest, highest) : (by > 0 ? lowest : highest);
  Enter(field, wanted);
  // At an end of the range the form's rule gives the number back unchanged: round to the other end.
  if (value && field.Text() == before) Enter(field, by > 0 ? lowest : highest);
}

// A field a finger or the mouse opened is where the keys go on: up and down step it as they would one the keys
// opened.
void UIFocus::AdoptClickedField() {
  GameObject* selected = engine::EventSystem::Current().SelectedGameObject();
  if (selected == nullptr || selected == _focused.Get() || selected->GetComponent<engine::InputField>() == nullptr ||
      OrderIndexOf(*selected) < 0)
    return;
  SetFocused(selected);
}

void UIFocus::OpenPendingField() {
  GameObject* field = _opening.Get();
  _opening = {};
  if (field == nullptr || field != _focused.Get() || !_shown) return;
  if (auto* input = field->GetComponent<engine::InputField>()) {
    engine::EventSystem::Current().SetSelectedGameObject(field);
    input->ActivateInputField();
  }
}

void UIFocus::CloseField() {
  GameObject* focused = _focused.Get();
  if (focused == nullptr) return;
  if (auto* field = focused->GetComponent<engine::InputField>()) field->DeactivateInputField();
  engine::EventSystem& events = engine::EventSystem::Current();
  if (events.SelectedGameObject() == focused) events.SetSelectedGameObject(nullptr);
  _editingLastFrame = false;
}

bool UIFocus::EnsureFocus() {
  const bool wasShown = _shown;
  _shown = true;
  GameObject* focused = _focused.Get();
  if (focused != nullptr && focused->ActiveInHierarchy() && Focusable(*focused)) {
    // Kept in view: a list shown again may have gone back to its top.
    ScrollIntoView(*focused);
    return wasShown;
  }
  std::vector<GameObject*> candidates = Candidates(_screen);
  if (focused != nullptr && focused->ActiveInHierarchy()) {
    // Still there but not pressable now (sliding, a page turning): its kind on the new page, or wait for it.
    const int index = OrderIndexOf(*focused);
    for (GameObject* candidate : candidates)
      if (index >= 0 && OrderIndexOf(*candidate) == index) {
        SetFocused(candidate);
        return wasShown;
      }
    return false;
  }
  SetFocused(candidates.empty() ? nullptr : candidates.front());
  // A focus that only now appears has not been moved or pressed by the key that showed it.
  return wasShown && !candidates.empty();
}

void UIFocus::SetFocused(GameObject* object) {
  _focused = object != nullptr ? engine::Handle<GameObject>(object) : engine::Handle<GameObject>();
  if (object != nullptr) ScrollIntoView(*object);
}

bool UIFocus::Focusable(GameObject& object) {
  if (engine::UiQuery::TapPoint(object).Ok()) return true;
  // A row of a list that scrolls up and down is reached wherever the list has it, and also when it cannot be
  // pressed now, so that the whole list can be read (a locked mission too); the list itself must be there.
  engine::ScrollRect* list = ListHolding(object);
  return object.GetComponent<engine::Selectable>() != nullptr && list != nullptr && list->IsActiveAndEnabled() &&
         list->Vertical() && !list->Horizontal() && engine::UiQuery::TapPoint(list->gameObject()).Ok();
}

void UIFocus::ScrollIntoView(GameObject& object) {
  engine::ScrollRect* list = ListHolding(object);
  if (list == nullptr || !list->Vertical() || list->Content() == nullptr || list->Viewport() == nullptr ||
      object.rectTransform() == nullptr || list->IsDragging())
    return;
  const engine::Transform& view = list->Viewport()->transform();
  float low = 0, high = 0, viewLow = 0, viewHigh = 0, contentLow = 0, contentHigh = 0;
  VerticalExtentIn(*object.rectTransform(), view, low, high);
  VerticalExtentIn(*list->Viewport(), view, viewLow, viewHigh);
  VerticalExtentIn(*list->Content(), view, contentLow, contentHigh);
  // How far the content moves up (down when negative) so that the button shows with room for its frame.
  float shift = 0.0f;
  if (high + _scrollMargin > viewHigh) shift = viewHigh - _scrollMargin - high;
  if (low - _scrollMargin < viewLow) shift = viewLow + _scrollMargin - low;
  // No further than the list's own ends allow: its top never comes below the view's top, nor its foot above
  // the view's foot.
  if (contentHigh - contentLow <= viewHigh - viewLow) return;
  shift = std::clamp(shift, viewHigh - contentHigh, viewLow - contentLow);
  if (std::fabs(shift) < kScrollArrived) return;
  list->StopMovement();
  _scrolling = *list;
  _scrollTarget = list->ContentPosition().y + shift;
}

bool UIFocus::ScrollOn(engine::ScrollRect& list, DirectionType direction) {
  if (list.Content() == nullptr || list.Viewport() == nullptr) return false;
  const engine::Transform& view = list.Viewport()->transform();
  float viewLow = 0, viewHigh = 0, contentLow = 0, contentHigh = 0;
  VerticalExtentIn(*list.Viewport(), view, viewLow, viewHigh);
  VerticalExtentIn(*list.Content(), view, contentLow, contentHigh);
  // Measured from where a scroll already under way is going, so that presses in quick succession add up.
  const float along = _scrolling.Get() == &list ? _scrollTarget - list.ContentPosition().y : 0.0f;
  const float step = _readStep * (viewHigh - viewLow);
  // Down shows what lies below: the rows move up, until the list's foot meets the view's.
  const float room =
      direction == DirectionType::Down ? viewLow - (contentLow + along) : (contentHigh + along) - viewHigh;
  if (room < kScrollArrived) return false;
  const float shift = std::min(step, room) * (direction == DirectionType::Down ? 1.0f : -1.0f);
  list.StopMovement();
  _scrollTarget = list.ContentPosition().y + along + shift;
  _scrolling = list;
  return true;
}

void UIFocus::ScrollTowardsTarget(float seconds, bool atOnce) {
  engine::ScrollRect* list = _scrolling.Get();
  if (list == nullptr) return;
  const engine::Vector2 at = list->ContentPosition();
  const float gap = _scrollTarget - at.y;
  const float share = atOnce ? 1.0f : std::min(1.0f, seconds * _scrollSpeed);
  if (std::fabs(gap) <= kScrollArrived || share >= 1.0f || list->IsDragging()) {
    if (!list->IsDragging()) list->SetContentPosition({at.x, _scrollTarget});
    _scrolling = {};
    return;
  }
  list->SetContentPosition({at.x, at.y + gap * share});
  list->StopMovement();
}

void UIFocus::Move(DirectionType direction) {
  if (!EnsureFocus()) return;
  GameObject* focused = _focused.Get();
  if (focused == nullptr) return;
  if (Horizontal(direction) && Adjust(*focused, direction)) return;
  if (!Horizontal(direction) && ReadableList(*focused) &&
      ScrollOn(*focused->GetComponent<engine::ScrollRect>(), direction))
    return;
  const engine::Vector2 from = CentreOf(*focused);
  const engine::Vector2 way = Way(direction);
  // Up and down in a scrolling list go from row to row first: the rows it has scrolled away stand behind
  // whatever is drawn beside the list, and are reached only that way.
  engine::ScrollRect* fromList = Horizontal(direction) ? nullptr : ListHolding(*focused);
  GameObject* best = nullptr;
  int bestRank = std::numeric_limits<int>::max();
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* candidate : Candidates(_screen)) {
    if (candidate == focused) continue;
    const engine::Vector2 to = CentreOf(*candidate);
    const float along = (to.x - from.x) * way.x + (to.y - from.y) * way.y;
    if (along <= 1.0f) continue;
    engine::ScrollRect* list = ListHolding(*candidate);
    const bool sameList = fromList != nullptr && list == fromList;
    if (!sameList && list != nullptr && OutOfView(*candidate, *list)) continue;
    // A button in line with the focused one (overlapping it across the way) is reached before any other,
    // however near (the field beside, not the row above); among each kind, the nearest, then the one most
    // nearly straight ahead.
    const float offCentre = std::fabs((to.x - from.x) * way.y - (to.y - from.y) * way.x);
    const float gap = GapAcross(*focused, *candidate, Horizontal(direction) ? 1 : 0);
    const float score = along + kAcrossWeight * gap + kOffCentreWeight * offCentre;
    const int rank = (sameList ? 0 : 2) + (gap <= 0.0f ? 0 : 1);
    if (rank < bestRank || (rank == bestRank && score < bestScore)) {
      bestRank = rank;
      bestScore = score;
      best = candidate;
    }
  }
  if (best != nullptr) {
    SetFocused(best);
  } else if (Horizontal(direction)) {
    TurnPage(direction);
  }
}

void UIFocus::Next() {
  if (!EnsureFocus()) return;
  std::vector<GameObject*> candidates = Candidates(_screen);
  if (candidates.empty()) return;
  std::size_t at = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i] == _focused.Get()) at = i + 1;
  SetFocused(candidates[at % candidates.size()]);
}

void UIFocus::Press() {
  if (!EnsureFocus()) return;
  GameObject* focused = _focused.Get();
  if (focused == nullptr) return;
  // A button still scrolling into view is pressed where it comes to rest.
  ScrollTowardsTarget(0.0f, true);
  if (focused->GetComponent<engine::InputField>() != nullptr) {
    // Opened at the next frame: the field would take this frame's Enter as the end of its edit.
    _opening = *focused;
    return;
  }
  if (auto* dropdown = focused->GetComponent<engine::Dropdown>()) {
    // The next answer at each press, round to the first: no list to steer through. Showing its prompt, the first.
    const int count = static_cast<int>(dropdown->Options().size());
    if (count == 0 || !dropdown->IsInteractable()) return;
    if (ShowsPrompt(*dropdown)) {
      dropdown->Pick(dropdown->Value());
    } else {
      dropdown->SetValue((dropdown->Value() + 1) % count);
    }
    return;
  }
  engine::PointerEventData data;
  data.position = CentreOf(*focused);
  data.pressPosition = data.position;
  engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
      focused, "pointer click", [&](engine::IPointerClickHandler& handler) { handler.OnPointerClick(data); });
}

bool UIFocus::Adjust(GameObject& focused, DirectionType direction) {
  const float sign = direction == DirectionType::Left ? -1.0f : 1.0f;
  if (auto* slider = focused.GetComponent<engine::Slider>()) {
    if (slider->IsInteractable())
      slider->SetValue(slider->Value() + sign * kSliderStep * (slider->MaxValue() - slider->MinValue()));
    return true;
  }
  if (auto* dropdown = focused.GetComponent<engine::Dropdown>()) {
    // Either way, a dropdown still showing its prompt takes its first answer first.
    if (dropdown->IsInteractable() && ShowsPrompt(*dropdown)) {
      dropdown->Pick(dropdown->Value());
      return true;
    }
    const int count = static_cast<int>(dropdown->Options().size());
    const int value = dropdown->Value() + static_cast<int>(sign);
    if (dropdown->IsInteractable() && value >= 0 && value < count) dropdown->SetValue(value);
    return true;
  }
  return false;
}

bool UIFocus::TurnPage(DirectionType direction) {
  const UIController* controller = UIController::Instance;
  const UIScreen* screen = controller != nullptr ? controller->Screen(_screen) : nullptr;
  if (screen == nullptr) return false;
  auto* pages = screen->gameObject().GetComponentInChildren<UIScrollRectSnapScroll>();
  if (pages == nullptr) return false;
  if (direction == DirectionType::Left) {
    pages->PreviousPage();
  } else {
    pages->NextPage();
  }
  return true;
}

// --- the frame ---

void UIFocus::BuildHighlight() {
  GameObject& frame = GameObject::CreateUI("Focus Highlight", &transform());
  _highlight = frame;
  // Four edges, outside the button: nothing of the button is covered.
  struct Edge {
    const char* name;
    engine::Vector2 min, max, pivot;
    bool wide;
  };
  const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 0}, true},
                        {"Bottom", {0, 0}, {1, 0}, {0.5f, 1}, true},
                        {"Left", {0, 0}, {0, 1}, {1, 0.5f}, false},
                        {"Right", {1, 0}, {1, 1}, {0, 0.5f}, false}};
  for (const Edge& edge : edges) {
    engine::RectTransform& rect = *GameObject::CreateUI(edge.name, &frame.transform()).rectTransform();
    rect.SetAnchors(edge.min, edge.max);
    rect.SetPivot(edge.pivot);
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(edge.wide ? engine::Vector2{2 * _highlightThickness, _highlightThickness}
                                : engine::Vector2{_highlightThickness, 0});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(_highlightColor);
    image.SetRaycastTarget(false);
  }
  BuildStepperMarks(frame);
  frame.SetActive(false);
}

// Inside an open number field, by its right edge: a chevron up over a chevron down, the ways that step it.
void UIFocus::BuildStepperMarks(GameObject& frame) {
  GameObject& marks = GameObject::CreateUI("Stepper Marks", &frame.transform());
  _stepperMarks = marks;
  engine::RectTransform& area = *marks.rectTransform();
  area.SetAnchors({1, 0.5f}, {1, 0.5f});
  area.SetPivot({0.5f, 0.5f});
  area.SetSizeDelta({60, 100});
  area.SetAnchoredPosition({-(_highlightOutset + 52), 0});
  for (const float up : {1.0f, -1.0f}) {
    GameObject& chevron = GameObject::CreateUI(up > 0 ? "Up" : "Down", &area);
    engine::RectTransform& place = *chevron.rectTransform();
    place.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    place.SetPivot({0.5f, 0.5f});
    place.SetSizeDelta({48, 24});
    place.SetAnchoredPosition({0, up * 24});
    for (const float side : {-1.0f, 1.0f}) {
      engine::RectTransform& stroke = *GameObject::CreateUI(side < 0 ? "Left" : "Right", &place).rectTransform();
      stroke.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      stroke.SetPivot({0.5f, 0.5f});
      stroke.SetSizeDelta({28, 8});
      stroke.SetAnchoredPosition({side * 9, 0});
      stroke.SetLocalEulerAngles({0, 0, -side * up * 40});
      auto& image = stroke.gameObject().AddComponent<engine::Image>();
      image.SetSprite(engine::ShapeSprites::RoundedBar(56, 16));
      image.SetColor(_stepperColor);
      image.SetRaycastTarget(false);
    }
  }
  marks.SetActive(false);
}

void UIFocus::LateUpdate() { PlaceHighlight(); }

void UIFocus::PlaceHighlight() {
  // The frame goes with a button that is destroyed while it wears it: a new one is made.
  if (_highlight.Get() == nullptr) BuildHighlight();
  GameObject* frame = _highlight.Get();
  if (frame == nullptr) return;
  GameObject* focused = Focused();
  const bool show = focused != nullptr && focused->ActiveInHierarchy() && OrderOf(_screen) != nullptr;
  if (!show) {
    if (frame->ActiveSelf()) frame->SetActive(false);
    return;
  }
  engine::Transform& button = focused->transform();
  if (frame->transform().Parent() != &button) frame->transform().SetParent(&button, false);
  frame->transform().SetAsLastSibling();
  if (engine::RectTransform* rect = frame->rectTransform()) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    const engine::Vector2 knob = KnobOverhang(*focused);
    // A list clips what lies outside it, so its frame goes inside its edges.
    const float outset = ReadableList(*focused) ? -_highlightThickness : _highlightOutset;
    rect->SetSizeDelta({2 * (outset + knob.x), 2 * (outset + knob.y)});
  }
  // A slow breath of its brightness, on real time: a paused game's focus still breathes. An open number field's
  // frame holds still in a colour of its own, with the marks of the ways that step it.
  const bool open = EditingNumber();
  const float breath = open ? 1.0f : 0.75f + 0.25f * std::sin(static_cast<float>(engine::Time::UnscaledTime()) * 5.0f);
  const engine::Color color = open ? _editingColor : _highlightColor;
  for (int i = 0; i < frame->transform().ChildCount(); ++i)
    if (auto* image = frame->transform().GetChild(i)->gameObject().GetComponent<engine::Image>())
      image->SetColor({color.r, color.g, color.b, color.a * breath});
  if (GameObject* marks = _stepperMarks.Get(); marks != nullptr && marks->ActiveSelf() != open) marks->SetActive(open);
  if (!frame->ActiveSelf()) frame->SetActive(true);
}

}  // namespace game
