// The developer overlay's frame: a canvas of its own over the game, the
// overlay root stretched over it, and six corner containers that stack the
// panels put in them (DebugFPS, DebugScreen) under a dark background. A corner
// container is active exactly while it holds a panel. F3 shows or hides the
// whole overlay; hidden, it draws nothing and its panels skip their frames.
// Lives on the persistent debug object; the scene decides whether that object
// carries one. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

class DebugScreen;
class DebugFPS;

class DebugController : public engine::Component {
 public:
  enum class AnchorType : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5
  };
  static constexpr int kCornerCount = 6;

  static DebugController* Instance;

  // The container's name ("Top Left") and the label alignment of its corner;
  // empty and top left for a code outside the six.
  static std::string_view ContainerName(AnchorType anchor);
  static engine::Label::HorizontalAlignment TextAlignment(AnchorType anchor);
  // The corner across the screen: left and right swap, the centre ones stay.
  static AnchorType Swapped(AnchorType anchor);

  // A corner panel: a rectangle with a tap button and a rich-text label of
  // `fontSize` that never wraps; a tap calls `owner`'s ChangeAnchorPosition()
  // while `owner` lives. The caller places it.
  struct Panel {
    engine::RectTransform& rect;
    engine::Button& button;
    engine::Label& text;
  };
  template <class Owner>
  static Panel BuildPanel(std::string_view name, float fontSize, Owner& owner) {
    Panel panel = BuildPanelObjects(name, fontSize);
    panel.button.OnClick().AddListener(engine::Handle<engine::Object>(&owner),
                                       [&owner] { owner.ChangeAnchorPosition(); });
    return panel;
  }
  static Panel BuildPanelObjects(std::string_view name, float fontSize);
  static bool IsTopCorner(AnchorType anchor);

  // Moves a panel into the container of `anchor` (activating it), then
  // deactivates every container left empty. A code outside the six places the
  // panel nowhere and only tidies.
  void SetAnchorPosition(AnchorType anchor, engine::RectTransform& rectTransform);
  // The same, and aligns the label as the corner wants.
  void SetAnchorPosition(AnchorType anchor, engine::RectTransform& rectTransform, engine::Label& text);

  // The corner container, or nullptr for a code outside the six or before creation.
  engine::GameObject* Container(AnchorType anchor) const;
  // Whether the overlay is up; F3 toggles it.
  bool Shown() const;
  void SetShown(bool shown);
  void ToggleShown() { SetShown(!Shown()); }

  // ---- Scene data ----------------------------------------------------------
  bool _displayBackgrounds = true;
  float _backgroundAlpha = 0.35f;
  engine::Handle<engine::GameObject> _debugGO;
  engine::Handle<DebugScreen> _debugScreen;
  engine::Handle<DebugFPS> _debugFPS;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Corner {
    engine::Handle<engine::GameObject> gameObject;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Image> image;
  };
  void BuildOverlayRectangle();
  void BuildCorner(AnchorType anchor, engine::RectTransform& overlay);
  void DeactivateEmptyCorners();
  void RegisterDumpFields();

  std::array<Corner, kCornerCount> _corners;
  engine::Handle<engine::RectTransform> _debugRectTransform;
  engine::Handle<engine::Canvas> _debugCanvas;
};

}  // namespace game
