/*
 * Keeps a drawable's colour state and caches its mesh. The colour and tint setters ignore equal
 * values and otherwise mark the mesh dirty; GetMesh then calls PopulateMesh only if that flag, the
 * rectangle, the density or MeshOutdated asks for it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"

namespace engine {

void Graphic::SetRaycastTarget(bool on) {
  if (raycastTarget_ == on) return;
  raycastTarget_ = on;
  // The canvas keeps its list of targets until its tree changes.
  transform().MarkSubtreeChanged();
}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  dirty_ = true;
}

void Graphic::SetAlpha(float alpha) {
  Color c = color_;
  c.a = alpha;
  SetColor(c);
}

void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  dirty_ = true;
}

Canvas* Graphic::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

const UiMesh& Graphic::GetMesh(float pixelsPerUnit) {
  RectTransform* rt = rectTransform();
  // Without a rectangle the result is an empty mesh, and a pending dirty_ survives for later.
  if (!rt) {
    mesh_.Clear();
    return mesh_;
  }
  Rect rect = rt->GetRect();
  if (dirty_ || rect != builtRect_ || pixelsPerUnit != builtPixelsPerUnit_ || MeshOutdated()) {
    mesh_.Clear();
    PopulateMesh(mesh_, rect, pixelsPerUnit);
    builtRect_ = rect;
    builtPixelsPerUnit_ = pixelsPerUnit;
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace engine
