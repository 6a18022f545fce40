#include "game/ui/screens/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/dump_registry.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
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
// Across the way asked for, a button counts this much more than along it: the one straight ahead wins.
constexpr float kAcrossWeight = 3.0f;
constexpr float kOffCentreWeight = 0.1f;

void Visit(GameObject& object, const std::string& pattern, std::vector<GameObject*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (object.GetComponent<engine::Selectable>() != nullptr && UIFocus::NameMatches(pattern, object.Name()) &&
      engine::UiQuery::TapPoint(object).Ok())
    out.push_back(&object);
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i)->gameObject(), pattern, out);
}

engine::Vector2 CentreOf(GameObject& object) {
  auto point = engine::UiQuery::TapPoint(object);
  return point.Ok() ? point.Value() : engine::Vector2{};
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

void UIFocus::ReadStick(bool& moved, DirectionType& direction) {
  const engine::Vector2 stick = Gamepad::Connected() ? Gamepad::LeftStick() : engine::Vector2{};
  const float reach = std::max(std::fabs(stick.x), std::fabs(stick.y));
  if (_stickHeld) {
    _stickHeld = reach > kStickRelease;
    return;
  }
  if (reach < kStickPush) return;
  _stickHeld = true;
  moved = true;
  if (std::fabs(stick.x) >= std::fabs(stick.y)) {
    direction = stick.x < 0 ? DirectionType::Left : DirectionType::Right;
  } else {
    direction = stick.y < 0 ? DirectionType::Down : DirectionType::Up;
  }
}

void UIFocus::Update() {
  const UIController* controller = UIController::Instance;
  if (controller == nullptr) return;
  const UIType screen = controller->ActiveUI();
  if (screen != _screen) {
    _remembered[static_cast<std::size_t>(_screen)] = _focused;
    _screen = screen;
    _focused = _remembered[static_cast<std::size_t>(screen)];
  }
  if (PointerPressed()) _shown = false;
  const bool editing = _editingLastFrame;
  _editingLastFrame = Editing();
  // Without a list (a song in play) the keys belong to the game.
  if (OrderOf(screen) == nullptr) return;

  bool moved = false;
  DirectionType direction = DirectionType::Down;
  auto pressed = [](KeyCode key, GamepadButton button) {
    return Input::GetKeyDown(key) || Gamepad::GetButtonDown(button);
  };
  if (pressed(KeyCode::Up, GamepadButton::DpadUp)) moved = true, direction = DirectionType::Up;
  if (pressed(KeyCode::Down, GamepadButton::DpadDown)) moved = true, direction = DirectionType::Down;
  if (pressed(KeyCode::Left, GamepadButton::DpadLeft)) moved = true, direction = DirectionType::Left;
  if (pressed(KeyCode::Right, GamepadButton::DpadRight)) moved = true, direction = DirectionType::Right;
  ReadStick(moved, direction);
  // Space and Enter belong to a text field being typed in (Enter ends its edit).
  const bool press = (!editing && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))) ||
                     Gamepad::GetButtonDown(GamepadButton::A) || Gamepad::GetButtonDown(GamepadButton::Start);
  const bool next = Input::GetKeyDown(KeyCode::Tab);
  if (moved) {
    Move(direction);
  } else if (next) {
    Next();
  } else if (press) {
    Press();
  } else if (_shown) {
    EnsureFocus();
  }
}

bool UIFocus::EnsureFocus() {
  const bool wasShown = _shown;
  _shown = true;
  GameObject* focused = _focused.Get();
  if (focused != nullptr && focused->ActiveInHierarchy() && engine::UiQuery::TapPoint(*focused).Ok()) return wasShown;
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
}

void UIFocus::Move(DirectionType direction) {
  if (!EnsureFocus()) return;
  GameObject* focused = _focused.Get();
  if (focused == nullptr) return;
  if (Horizontal(direction) && Adjust(*focused, direction)) return;
  const engine::Vector2 from = CentreOf(*focused);
  const engine::Vector2 way = Way(direction);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* candidate : Candidates(_screen)) {
    if (candidate == focused) continue;
    const engine::Vector2 to = CentreOf(*candidate);
    const float along = (to.x - from.x) * way.x + (to.y - from.y) * way.y;
    if (along <= 1.0f) continue;
    // A button in line with the focused one (overlapping it across the way) is reached first; among
    // those, the nearest, then the one most nearly straight ahead.
    const float offCentre = std::fabs((to.x - from.x) * way.y - (to.y - from.y) * way.x);
    const float gap = GapAcross(*focused, *candidate, Horizontal(direction) ? 1 : 0);
    const float score = along + kAcrossWeight * gap + kOffCentreWeight * offCentre;
    if (score < bestScore) {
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
  if (auto* field = focused->GetComponent<engine::InputField>()) {
    engine::EventSystem::Current().SetSelectedGameObject(focused);
    field->ActivateInputField();
    return;
  }
  if (auto* dropdown = focused->GetComponent<engine::Dropdown>()) {
    // The next answer at each press, round to the first: no list to steer through.
    const int count = static_cast<int>(dropdown->Options().size());
    if (count > 0 && dropdown->IsInteractable()) dropdown->SetValue((dropdown->Value() + 1) % count);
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
  frame.SetActive(false);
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
    rect->SetSizeDelta({2 * _highlightOutset, 2 * _highlightOutset});
  }
  // A slow breath of its brightness, on real time: a paused game's focus still breathes.
  const float breath = 0.75f + 0.25f * std::sin(static_cast<float>(engine::Time::UnscaledTime()) * 5.0f);
  for (int i = 0; i < frame->transform().ChildCount(); ++i)
    if (auto* image = frame->transform().GetChild(i)->gameObject().GetComponent<engine::Image>())
      image->SetColor({_highlightColor.r, _highlightColor.g, _highlightColor.b, _highlightColor.a * breath});
  if (!frame->ActiveSelf()) frame->SetActive(true);
}

}  // namespace game
