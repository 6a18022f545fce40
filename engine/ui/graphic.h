// The base of everything a canvas draws: a colour, a tint that widgets set for
// their pressed and disabled looks, and whether the graphic catches pointers.
//
// A graphic lives on an object with a RectTransform under a Canvas. The canvas
// asks it for its mesh once per frame (GetMesh); the mesh is kept and rebuilt
// only when the colour, the tint, the rectangle, the canvas pixel density or a
// subclass's own settings change (subclasses call SetVerticesDirty).
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/prepared_picture.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color);
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha);

  // A multiplier on the colour owned by widgets (button press, disabled look,
  // toggle checkmark), so that their looks and colour tweens do not fight.
  Color Tint() const { return _tint; }
  void SetTint(Color tint);
  // The colour the vertices carry: colour times tint.
  Color DrawColor() const { return _color * _tint; }

  // Raycast targets catch pointers (and block what lies under them).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on);

  // The nearest canvas at or above this object, or nullptr.
  Canvas* GetCanvas() const;

  // The mesh in the rectangle's local space. `pixelsPerUnit` is how many canvas
  // pixels one local unit covers (text is drawn at that density). Called by the
  // canvas's draw pass.
  const UiMesh& GetMesh(float pixelsPerUnit);
  // The picture a software renderer draws for this graphic's mesh when the mesh
  // is one upright sprite quad (the canvas decides).
  PreparedPicture& Prepared() { return _prepared; }
  // Whether the mesh is meant to stay one quad for a while, so that preparing
  // its picture pays (a plain image); a graphic whose mesh changes shape as it
  // animates (a filling bar) says no.
  virtual bool KeepsItsPicture() const { return false; }
  // Makes the next GetMesh rebuild.
  void SetVerticesDirty() { _dirty = true; }
  // True when what the mesh was made from has moved on by itself (a glyph atlas
  // that started again), so that the next GetMesh rebuilds it.
  virtual bool MeshOutdated() const { return false; }

 protected:
  // Room in the kept mesh (see UiMesh::Reserve).
  void ReserveMesh(std::size_t batches, std::size_t quads) { _mesh.Reserve(batches, quads); }
  // Fills `mesh` (already empty) for the rectangle `rect` (local units).
  virtual void PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;

 private:
  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
  UiMesh _mesh;
  PreparedPicture _prepared;
  bool _dirty = true;
  Rect _builtRect;
  float _builtPixelsPerUnit = 0.0f;
};

}  // namespace engine
