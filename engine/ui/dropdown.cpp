/*
 * Keeps option strings with one chosen index, and builds the popup out of UI objects when it
 * opens. A click runs Show, which puts a blocker and a scrolling list directly under the root
 * canvas; an item's button calls Pick, the blocker's calls Hide. The popup is built from the
 * options, style and index as they stand at that moment, so later changes show in it only after it
 * is reopened.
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
  rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta({0.0f, 0.0f});
  rt.SetAnchoredPosition({0.0f, 0.0f});
}

// A row across the top of its parent, `offset` below the top edge.
void TopRow(RectTransform& rt, float offset, float height) {
  // Anchored to both top corners, so the width follows the parent. Y grows upwards from the top
  // edge, so the offset is negated.
  rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt.SetPivot({0.5f, 1.0f});
  rt.SetSizeDelta({0.0f, height});
  rt.SetAnchoredPosition({0.0f, -offset});
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // Pulls the index into the new range and tells listeners if that changes it: index 4 with three
  // new options becomes 2. Set returns early when the index stays, so the caption is refreshed
  // separately for its new text.
  Set(value_, true);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Goes back to 0 without telling the listeners.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  // With no options this is 0, which keeps the clamp range valid.
  int last = std::max(0, static_cast<int>(options_.size()) - 1);
  value = std::clamp(value, 0, last);
  if (value == value_) return;
  value_ = value;
  RefreshShownValue();
  if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(Label* label) {
  caption_ = label;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Label* caption = caption_.Get();
  if (!caption) return;
  // With no options even index 0 is out of range, so the caption is emptied.
  caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(value_)] : "");
}

void Dropdown::Pick(int index) {
  if (index >= 0 && index < static_cast<int>(options_.size())) {
    value_ = index;
    RefreshShownValue();
    onValueChanged_.Invoke(value_);
  }
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  Show();
}

void Dropdown::OnDisable() {
  // The list hangs under the root canvas, not under this widget, so it has to be closed
  // explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) GameObject::Destroy(*list);
  if (GameObject* blocker = blocker_.Get()) GameObject::Destroy(*blocker);
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::Show() {
  RectTransform* self = rectTransform();
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (IsExpanded() || !self || !canvas || options_.empty()) return;
  RectTransform* root = canvas->RootCanvas().rectTransform();
  if (!root) return;

  // Anything pressed outside the list lands on the blocker and closes it.
  GameObject& blocker = GameObject::CreateUI("Blocker", root);
  // Made before the list, so as the earlier sibling it lies beneath it.
  Stretch(*blocker.rectTransform());
  blocker.AddComponent<Image>().SetColor(Color::Clear());
  // The listener holds a handle, so a click after the dropdown is gone does nothing.
  Handle<Dropdown> self_handle(this);
  blocker.AddComponent<Button>().OnClick().AddListener(self_handle, [self_handle] {
    if (Dropdown* dropdown = self_handle.Get()) dropdown->Hide();
  });
  blocker_ = blocker;

  // The list sits under the widget, in the root's space, as wide as the widget.
  auto corners = self->GetWorldCorners();
  Vector2 bottomLeft = root->InverseTransformPoint(corners[0]).xy();
  Vector2 topLeft = root->InverseTransformPoint(corners[1]).xy();
  Vector2 topRight = root->InverseTransformPoint(corners[2]).xy();
  float width = topRight.x - topLeft.x;
  float contentHeight = style_.itemHeight * static_cast<float>(options_.size());
  float height = std::min(contentHeight, style_.maxListHeight);
  // Opens downwards if the list's bottom edge stays within the root. Its top-left corner then sits
  // on the widget's bottom-left; otherwise its bottom-left sits on the widget's top-left.
  bool below = bottomLeft.y - height >= root->GetRect().y;

  GameObject& list = GameObject::CreateUI("Dropdown List", root);
  RectTransform& listRect = *list.rectTransform();
  listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  listRect.SetPivot(below ? Vector2{0.0f, 1.0f} : Vector2{0.0f, 0.0f});
  listRect.SetSizeDelta({width, height});
  listRect.SetAnchoredPosition(below ? bottomLeft : topLeft);
  list.AddComponent<Image>().SetColor(style_.listColor);
  list.AddComponent<RectMask>();
  list_ = list;

  GameObject& content = GameObject::CreateUI("Content", &listRect);
  TopRow(*content.rectTransform(), 0.0f, contentHeight);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) BuildItem(*content.rectTransform(), i);

  auto& scroll = list.AddComponent<ScrollRect>();
  scroll.SetContent(content.rectTransform());
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::Movement::Clamped);
  // Bring the chosen option into view.
  float hidden = contentHeight - height;
  if (hidden > 0.0f) {
    // Centres the chosen row: with 20 rows of 40 and a height of 320, index 10 gives 400 - 140 =
    // 260, index 2 gives -60, clamped to 0, and index 19 gives 620, clamped to the hidden 480.
    float wanted = style_.itemHeight * static_cast<float>(value_) - (height - style_.itemHeight) * 0.5f;
    content.rectTransform()->SetAnchoredPosition({0.0f, std::clamp(wanted, 0.0f, hidden)});
  }
}

void Dropdown::BuildItem(RectTransform& content, int index) {
  GameObject& item = GameObject::CreateUI("Item " + std::to_string(index), &content);
  TopRow(*item.rectTransform(), style_.itemHeight * static_cast<float>(index), style_.itemHeight);
  item.AddComponent<Image>().SetColor(index == value_ ? style_.chosenItemColor : style_.itemColor);
  Handle<Dropdown> owner(this);
  item.AddComponent<Button>().OnClick().AddListener(owner, [owner, index] {
    if (Dropdown* dropdown = owner.Get()) dropdown->Pick(index);
  });

  GameObject& text = GameObject::CreateUI("Item Label", item.rectTransform());
  RectTransform& textRect = *text.rectTransform();
  Stretch(textRect);
  // On stretched anchors a negative delta shrinks the rectangle: an inset of 10 gives -20, which
  // the centred pivot splits into 10 on each side.
  textRect.SetSizeDelta({-2.0f * style_.textInset, 0.0f});
  auto& label = text.AddComponent<Label>();
  label.SetText(options_[static_cast<std::size_t>(index)]);
  label.SetFontSize(style_.fontSize);
  label.SetColor(style_.textColor);
  label.SetWordWrap(false);
  label.SetRichTextEnabled(false);
  label.SetAlignment(Label::HorizontalAlignment::Left, Label::VerticalAlignment::Middle);
  label.SetRaycastTarget(false);
}

}  // namespace engine
