/*
 * Builds the overlay once in Awake, then moves panels between its corners and shows or hides the
 * whole. Awake claims the singleton, stretches the overlay root, creates one container per row of
 * kCorners and switches them all off. From then on SetAnchorPosition reparents a panel and brings
 * the containers' active flags into line with what they hold. A corner's code indexes both
 * kCorners and _corners, so codes given by callers go through InTable before either is read.
 */
#include "game/debug/debug_controller.h"

#include <string>

#include "engine/core/dump_registry.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/util/rect_transform_extension.h"
#include "game/util/vector2_extension.h"
#include "game/util/vector3_extension.h"

namespace game {

DebugController* DebugController::Instance = nullptr;

namespace {

using Anchor = DebugController::AnchorType;
using Alignment = engine::Label::HorizontalAlignment;

struct CornerRow {
  std::string_view name;
  void (*setAnchor)(engine::RectTransform&);
  engine::Vector2 pivot;
  Alignment alignment;
};

// In AnchorType order. The centre corners differ on purpose: the top one's
// text leans right, the bottom one's left.
constexpr std::array<CornerRow, DebugController::kCornerCount> kCorners{{
    {"Top Left", &RectTransformExtension::SetTopLeftAnchor, {0.0f, 1.0f}, Alignment::Left},
    {"Top Center", &RectTransformExtension::SetTopCenterAnchor, {0.5f, 1.0f}, Alignment::Right},
    {"Top Right", &RectTransformExtension::SetTopRightAnchor, {1.0f, 1.0f}, Alignment::Right},
    {"Bottom Left", &RectTransformExtension::SetBottomLeftAnchor, {0.0f, 0.0f}, Alignment::Left},
    {"Bottom Center", &RectTransformExtension::SetBottomCenterAnchor, {0.5f, 0.0f}, Alignment::Left},
    {"Bottom Right", &RectTransformExtension::SetBottomRightAnchor, {1.0f, 0.0f}, Alignment::Right},
}};

// An enum with a fixed underlying type can hold any int32 value, so a cast code is checked at both
// ends: 5 passes, 6 and -1 do not.
bool InTable(Anchor anchor) {
  const auto code = static_cast<std::int32_t>(anchor);
  return code >= 0 && code < DebugController::kCornerCount;
}

const CornerRow* RowOf(Anchor anchor) {
  return InTable(anchor) ? &kCorners[static_cast<std::size_t>(anchor)] : nullptr;
}

}  // namespace

std::string_view DebugController::ContainerName(AnchorType anchor) {
  const CornerRow* row = RowOf(anchor);
  return row != nullptr ? row->name : std::string_view();
}

engine::Label::HorizontalAlignment DebugController::TextAlignment(AnchorType anchor) {
  const CornerRow* row = RowOf(anchor);
  return row != nullptr ? row->alignment : Alignment::Left;
}

DebugController::AnchorType DebugController::Swapped(AnchorType anchor) {
  switch (anchor) {
    case AnchorType::TopLeft:
      return AnchorType::TopRight;
    case AnchorType::TopRight:
      return AnchorType::TopLeft;
    case AnchorType::BottomLeft:
      return AnchorType::BottomRight;
    case AnchorType::BottomRight:
      return AnchorType::BottomLeft;
    default:
      return anchor;
  }
}

bool DebugController::IsTopCorner(AnchorType anchor) {
  return anchor == AnchorType::TopLeft || anchor == AnchorType::TopCenter || anchor == AnchorType::TopRight;
}

void DebugController::Awake() {
  // A component that does not get the singleton stops here, with no corner built and no dump field
  // registered.
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  _debugCanvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
  if (engine::Canvas* canvas = _debugCanvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
  BuildOverlayRectangle();
  engine::RectTransform* overlay = _debugRectTransform.Get();
  // Without an overlay root no corner is made; past this point every corner handle gets filled,
  // which the unchecked dereferences below rely on.
  if (overlay == nullptr) return;
  for (int i = 0; i < kCornerCount; ++i) BuildCorner(static_cast<AnchorType>(i), *overlay);
  // Only the image is disabled, so the container still lays out and sizes its panels.
  if (!_displayBackgrounds)
    for (Corner& corner : _corners) corner.image->SetEnabled(false);
  for (Corner& corner : _corners) corner.gameObject->SetActive(false);
  RegisterDumpFields();
}

void DebugController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void DebugController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F3)) ToggleShown();
}

void DebugController::BuildOverlayRectangle() {
  engine::GameObject* root = _debugGO.Get();
  if (root == nullptr || root->rectTransform() == nullptr) return;
  engine::RectTransform& overlay = *root->rectTransform();
  overlay.SetAnchoredPosition(Vector2Extension::zero);
  overlay.SetSizeDelta(Vector2Extension::zero);
  RectTransformExtension::SetStretchStretchAnchor(overlay);
  overlay.SetPivot({0.5f, 0.5f});
  overlay.SetLocalScale(Vector3Extension::one);
  // Set only when a root with a rectangle was found; Awake takes an empty handle as the sign to
  // stop.
  _debugRectTransform = overlay;
}

// The row is dereferenced without a check, so `anchor` must be one of the six; Awake passes 0 to
// 5.
void DebugController::BuildCorner(AnchorType anchor, engine::RectTransform& overlay) {
  const CornerRow& row = *RowOf(anchor);
  engine::GameObject& container = engine::GameObject::CreateUI(std::string(row.name));
  engine::RectTransform& rect = *container.rectTransform();
  rect.SetParent(&overlay, false);
  row.setAnchor(rect);
  // With the pivot on the anchored corner and the position at zero, the container grows inwards as
  // the fitter resizes it: Top Right has pivot (1, 1), so it extends left and down.
  rect.SetPivot(row.pivot);
  rect.SetAnchoredPosition(Vector2Extension::zero);
  auto& layout = container.AddComponent<engine::VerticalLayoutGroup>();
  layout.SetPadding({.left = 2, .right = 2, .top = 2, .bottom = 2});
  layout.SetSpacing(1);
  layout.SetChildAlignment(engine::VerticalLayoutGroup::Alignment::UpperLeft);
  layout.SetChildControlSize(true, true);
  layout.SetChildForceExpand(true, true);
  auto& fitter = container.AddComponent<engine::ContentSizeFitter>();
  fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto& image = container.AddComponent<engine::Image>();
  image.SetColor({0.0f, 0.0f, 0.0f, _backgroundAlpha});
  image.SetRaycastTarget(false);
  _corners[static_cast<std::size_t>(anchor)] = Corner{container, rect, image};
}

engine::GameObject* DebugController::Container(AnchorType anchor) const {
  return InTable(anchor) ? _corners[static_cast<std::size_t>(anchor)].gameObject.Get() : nullptr;
}

void DebugController::SetAnchorPosition(AnchorType anchor, engine::RectTransform& rectTransform) {
  if (engine::GameObject* container = Container(anchor)) {
    if (!container->ActiveSelf()) container->SetActive(true);
    rectTransform.SetParent(container->rectTransform(), false);
  }
  // Has to come after the move, since only then has the old container lost its child: taking the
  // lone panel of Top Left to Top Right switches Top Left off in this same call.
  DeactivateEmptyCorners();
}

void DebugController::SetAnchorPosition(AnchorType anchor, engine::RectTransform& rectTransform, engine::Label& text) {
  if (engine::GameObject* container = Container(anchor)) {
    if (!container->ActiveSelf()) container->SetActive(true);
    text.SetAlignment(TextAlignment(anchor), engine::Label::VerticalAlignment::Top);
  }
  SetAnchorPosition(anchor, rectTransform);
}

void DebugController::DeactivateEmptyCorners() {
  for (Corner& corner : _corners)
    if (engine::GameObject* container = corner.gameObject.Get())
      if (container->transform().ChildCount() == 0 && container->ActiveSelf()) container->SetActive(false);
}

bool DebugController::Shown() const {
  const engine::GameObject* root = _debugGO.Get();
  return root != nullptr && root->ActiveInHierarchy();
}

void DebugController::SetShown(bool shown) {
  if (engine::GameObject* root = _debugGO.Get()) root->SetActive(shown);
}

void DebugController::RegisterDumpFields() {
  // The lambda asks Shown() each time it is called, so a dump gives the state at that moment, not
  // at registration.
  engine::DumpRegistry::Current().Add(*this, "debugOverlay", [this] { return engine::DumpValue(Shown()); });
}

// The part of BuildPanel that does not depend on the owner's type: it adds no tap listener and
// sets no parent, so the panel is in no corner until SetAnchorPosition is called. The result holds
// plain references, valid only while the object lives.
DebugController::Panel DebugController::BuildPanelObjects(std::string_view name, float fontSize) {
  engine::GameObject& object = engine::GameObject::CreateUI(std::string(name));
  auto& button = object.AddComponent<engine::Button>();
  auto& text = object.AddComponent<engine::Label>();
  text.SetWordWrap(false);
  text.SetFontSize(fontSize);
  text.SetRichTextEnabled(true);
  return {*object.rectTransform(), button, text};
}

}  // namespace game
