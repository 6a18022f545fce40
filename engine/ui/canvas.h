// The root of a UI tree: draws the graphics below it and is what pointer hits
// are tested against.
//
// A screen-overlay canvas covers the screen: every frame its rectangle is
// sized to the screen divided by the scale factor (from a CanvasScaler on the
// same object) and placed so that its world space is screen pixels (origin
// bottom-left, y up); overlay canvases are drawn over the world, in sorting
// order. A world-space canvas keeps the rectangle it is given (in world units,
// typically scaled down, e.g. 0.01) and is drawn through the main camera among
// the world's drawables.
//
// Drawing order is the hierarchy: a parent before its children, siblings in
// sibling order, so later siblings and children cover earlier ones. Inactive
// objects and disabled graphics are skipped; a RectMask clips what is below it.
// A canvas below another canvas is part of that one's tree and does not draw by
// itself. The object must be made with GameObject::CreateUI.
#pragma once

#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/vertex.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/raycast_target_list.h"

namespace engine {

class Graphic;
class RectTransform;
struct UiBatch;

class Canvas : public Component, public Drawable {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode GetRenderMode() const { return _mode; }
  void SetRenderMode(RenderMode mode) { _mode = mode; }
  // Higher orders are drawn later (on top) and hit first.
  int SortingOrder() const override { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // The camera a world-space canvas is seen through for pointer hits: the one
  // given here, else the main camera.
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

  // Canvas units to screen pixels: the scaler's factor on an overlay canvas, else 1.
  float ScaleFactor() const;
  // Canvas pixels one unit of the root rectangle covers when drawn (text is
  // rendered at this density): the scale factor times the output's pixels per
  // screen pixel on an overlay canvas; from the camera on a world-space one.
  float PixelsPerUnit() const;

  bool IsRootCanvas() const;
  // The outermost canvas of the tree this one belongs to.
  Canvas& RootCanvas() const;

  // Sizes the root to the screen (overlay) and runs the layout pass. The event
  // system calls it before pointer events and the draw pass before drawing.
  void UpdateCanvas();
  static void ForceUpdateCanvases();
  // Enabled canvases, in the order they were enabled.
  static std::span<Canvas* const> ActiveCanvases();

  // A screen point on this canvas' plane, in world space: the point itself on an
  // overlay canvas; through the camera on a world-space one. False when there is
  // no camera or the canvas lies behind it.
  bool ScreenToWorld(Vector2 screenPoint, Vector3& world) const;
  // The raycast targets under a screen point, topmost first, appended to `hits`.
  void Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) const;

  DrawSpace Space() const override;
  float Depth() const override;
  void Draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Clip {
    bool active = false;
    Rect rect;  // canvas pixels, y down
  };

  void FitRootToScreen();
  Vector2 Project(Vector3 world, const DrawContext& context) const;
  void DrawNode(RectTransform& node, Renderer& renderer, const DrawContext& context, Clip clip, float pixelsPerUnit);
  // Readies every label at or below `node`, switched on or not (see Label::Ready).
  void ReadyLabels(Transform& node, float pixelsPerUnit);
  void DrawGraphic(Graphic& graphic, RectTransform& node, Renderer& renderer, const DrawContext& context,
                   float pixelsPerUnit);
  bool DrawPrepared(Graphic& graphic, const UiBatch& batch, Renderer& renderer);
  Rect ProjectedBounds(const RectTransform& node, const DrawContext& context) const;
  float ComputePixelsPerUnit(const DrawContext& context) const;

  RenderMode _mode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  Handle<Camera> _worldCamera;
  bool _registered = false;
  float _outputPixelsPerScreenPixel = 1.0f;  // from the last draw
  float _readiedPixelsPerUnit = 0.0f;        // the density the labels were last readied at
  float _worldPixelsPerUnit = 0.0f;          // from the last draw (world space)
  std::vector<Vertex> _scratch;
  LayoutRebuilder _layout;
  // Kept between raycasts, which leave the canvas as it was.
  mutable RaycastTargetList _targets;
};

}  // namespace engine
