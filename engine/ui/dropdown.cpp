/*
 * Keeps a list of options and a chosen index, mirrors the choice in a caption label, and builds
 * the opened list anew at each Show out of ordinary UI objects under the root canvas. Show puts a
 * blocker over the canvas first and the list after it; clicks on them come back through handles to
 * Hide and Pick. Changes from code go through Set, which clamps the index and ignores an unchanged
 * one, while Pick writes the index itself so that choosing the same option again is still
 * reported.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

void Stretch(RectTransform& rt) {
  // Anchors on opposite corners with a zero size delta make the rectangle equal to its parent's
  // and keep it so when the parent is resized.
  rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta({0.0f, 0.0f});
  rt.SetAnchoredPosition({0.0f, 0.0f});
}

// A row across the top of its parent, `offset` below the top edge.
void TopRow(RectTransform& rt, float offset, float height) {
  rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt.SetPivot({0.5f, 1.0f});
  rt.SetSizeDelta({0.0f, height});
  // Y grows upwards, so a row lower down has a negative position.
  rt.SetAnchoredPosition({0.0f, -offset});
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  // Fits the old index to the new list: index 4 with three new options becomes 2, and listeners
  // hear of it.
  Set(_value, true);
  // Set returns early when the index still fits, yet the text at that index may be different now.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  // Written directly, so listeners are not told.
  _value = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  // With no options the size less one is -1; the max keeps the upper bound at 0, since std::clamp
  // needs bounds in order.
  int last = std::max(0, static_cast<int>(_options.size()) - 1);
  value = std::clamp(value, 0, last);
  if (value == _value) return;
  _value = value;
  RefreshShownValue();
  if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Label* label) {
  _caption = label;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Label* caption = _caption.Get();
  if (!caption) return;
  // With no options the index 0 fails the test and the caption is emptied.
  caption->SetText(_value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)] : "");
}

void Dropdown::Pick(int index) {
  // The options may have changed since the rows were built, so a row's index is checked against
  // the present list.
  if (index >= 0 && index < static_cast<int>(_options.size())) {
    _value = index;
    RefreshShownValue();
    _onValueChanged.Invoke(_value);
  }
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  Show();
}

void Dropdown::OnDisable() {
  // The list and blocker hang under the root canvas, not under this object, so disabling the
  // dropdown would otherwise leave them open.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Hide() {
  if (GameObject* list = _list.Get()) GameObject::Destroy(*list);
  if (GameObject* blocker = _blocker.Get()) GameObject::Destroy(*blocker);
  // Emptying the handles makes IsExpanded false from here on, and a second Hide finds nothing to
  // destroy.
  _list.Reset();
  _blocker.Reset();
}

void Dropdown::Show() {
  RectTransform* self = rectTransform();
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (IsExpanded() || !self || !canvas || _options.empty()) return;
  RectTransform* root = canvas->RootCanvas().rectTransform();
  if (!root) return;

  // Anything pressed outside the list lands on the blocker and closes it.
  GameObject& blocker = GameObject::CreateUI("Blocker", root);
  Stretch(*blocker.rectTransform());
  blocker.AddComponent<Image>().SetColor(Color::Clear());
  // The blocker is not a child of the dropdown, so its listener holds a handle and checks it
  // rather than keeping a bare pointer.
  Handle<Dropdown> self_handle(this);
  blocker.AddComponent<Button>().OnClick().AddListener(self_handle, [self_handle] {
    if (Dropdown* dropdown = self_handle.Get()) dropdown->Hide();
  });
  _blocker = blocker;

  // The list sits under the widget, in the root's space, as wide as the widget.
  auto corners = self->GetWorldCorners();
  Vector2 bottomLeft = root->InverseTransformPoint(corners[0]).xy();
  Vector2 topLeft = root->InverseTransformPoint(corners[1]).xy();
  Vector2 topRight = root->InverseTransformPoint(corners[2]).xy();
  // Measured in the root's space, so any scaling between the widget and the root is already in it.
  float width = topRight.x - topLeft.x;
  float contentHeight = _style.itemHeight * static_cast<float>(_options.size());
  float height = std::min(contentHeight, _style.maxListHeight);
  // Ten rows of 40 are cut to a height of 320; with the widget's bottom at -50 and the root's at
  // -300, the list would reach -370, so it opens above.
  bool below = bottomLeft.y - height >= root->GetRect().y;

  GameObject& list = GameObject::CreateUI("Dropdown List", root);
  RectTransform& listRect = *list.rectTransform();
  // Centre anchors let a point in the root's space serve as the anchored position, which holds
  // while the root's pivot is at its centre.
  listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot is the corner that touches the widget: the list hangs from its top left or grows up
  // from its bottom left.
  listRect.SetPivot(below ? Vector2{0.0f, 1.0f} : Vector2{0.0f, 0.0f});
  listRect.SetSizeDelta({width, height});
  listRect.SetAnchoredPosition(below ? bottomLeft : topLeft);
  list.AddComponent<Image>().SetColor(_style.listColor);
  list.AddComponent<RectMask>();
  _list = list;

  GameObject& content = GameObject::CreateUI("Content", &listRect);
  TopRow(*content.rectTransform(), 0.0f, contentHeight);
  for (int i = 0; i < static_cast<int>(_options.size()); ++i) BuildItem(*content.rectTransform(), i);

  auto& scroll = list.AddComponent<ScrollRect>();
  scroll.SetContent(content.rectTransform());
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::Movement::Clamped);
  // Bring the chosen option into view.
  float hidden = contentHeight - height;
  if (hidden > 0.0f) {
    // Centres the chosen row: with 20 rows of 40 in a height of 320, index 10 gives 400 - 140 =
    // 260. Index 0 gives -140 and is clamped to 0, index 19 gives 620 and is clamped to 480.
    float wanted = _style.itemHeight * static_cast<float>(_value) - (height - _style.itemHeight) * 0.5f;
    content.rectTransform()->SetAnchoredPosition({0.0f, std::clamp(wanted, 0.0f, hidden)});
  }
}

void Dropdown::BuildItem(RectTransform& content, int index) {
  GameObject& item = GameObject::CreateUI("Item " + std::to_string(index), &content);
  TopRow(*item.rectTransform(), _style.itemHeight * static_cast<float>(index), _style.itemHeight);
  // The colour is fixed when the list is built; a value set from code while it is open does not
  // recolour the rows.
  item.AddComponent<Image>().SetColor(index == _value ? _style.chosenItemColor : _style.itemColor);
  Handle<Dropdown> owner(this);
  item.AddComponent<Button>().OnClick().AddListener(owner, [owner, index] {
    if (Dropdown* dropdown = owner.Get()) dropdown->Pick(index);
  });

  GameObject& text = GameObject::CreateUI("Item Label", item.rectTransform());
  RectTransform& textRect = *text.rectTransform();
  Stretch(textRect);
  // On a stretched rectangle the size delta is relative to the parent, so an inset of 10 gives
  // -20, which is 10 free on either side.
  textRect.SetSizeDelta({-2.0f * _style.textInset, 0.0f});
  auto& label = text.AddComponent<Label>();
  label.SetText(_options[static_cast<std::size_t>(index)]);
  label.SetFontSize(_style.fontSize);
  label.SetColor(_style.textColor);
  label.SetWordWrap(false);
  // Option text is shown as it is written, with markup left unread.
  label.SetRichTextEnabled(false);
  label.SetAlignment(Label::HorizontalAlignment::Left, Label::VerticalAlignment::Middle);
  label.SetRaycastTarget(false);
}

}  // namespace engine
