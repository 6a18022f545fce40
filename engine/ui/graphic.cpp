/*
 * Keeps the colour, tint and raycast setting of a drawn element and caches its mesh. The colour
 * setters mark the mesh dirty only on a real change. GetMesh then refills it through the
 * subclass's PopulateMesh when it is dirty or outdated, or when the rectangle or pixel density
 * differs from the last build.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"

namespace engine {

void Graphic::SetRaycastTarget(bool on) {
  if (_raycastTarget == on) return;
  _raycastTarget = on;
  // The canvas keeps its list of targets until its tree changes.
  transform().MarkSubtreeChanged();
}

void Graphic::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  _dirty = true;
}

void Graphic::SetAlpha(float alpha) {
  Color c = _color;
  c.a = alpha;
  SetColor(c);
}

void Graphic::SetTint(Color tint) {
  if (tint == _tint) return;
  _tint = tint;
  _dirty = true;
}

Canvas* Graphic::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

const UiMesh& Graphic::GetMesh(float pixelsPerUnit) {
  RectTransform* rt = rectTransform();
  if (!rt) {
    _mesh.Clear();
    return _mesh;
  }
  Rect rect = rt->GetRect();
  if (_dirty || rect != _builtRect || pixelsPerUnit != _builtPixelsPerUnit || MeshOutdated()) {
    _mesh.Clear();
    PopulateMesh(_mesh, rect, pixelsPerUnit);
    _builtRect = rect;
    _builtPixelsPerUnit = pixelsPerUnit;
    // Cleared last, so a SetVerticesDirty call made inside PopulateMesh causes no second rebuild.
    _dirty = false;
  }
  return _mesh;
}

}  // namespace engine
