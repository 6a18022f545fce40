// A UI picture: a sprite (or a texture, or a part of one) stretched over the
// rectangle and tinted by the colour; without one, a plain rectangle of the
// colour. A sliced image keeps the sprite's borders unstretched (nine-slice
// panels); the borders shrink together when the rectangle is too small for them.
//
// A filled image shows only a part of itself, as far as its fill amount (0..1)
// goes: a strip from one side (horizontal, vertical) or a sector swept around
// the centre (radial), which is how progress bars, timers and panel borders are
// drawn. Raycasts use the whole rectangle, whatever the fill.
#pragma once

#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins by method (SetFillOrigin takes the number).
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  // The sprite shown (null: plain colour). Replaces a texture set before.
  void SetSprite(SpriteRef sprite);
  const SpriteRef& Sprite() const { return _sprite; }
  // A texture and the part of it shown instead of a sprite: uv in texture
  // coordinates (0..1, the top-left corner first, v downward). Replaces the sprite.
  void SetTexture(TextureRef texture, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});
  const TextureRef& Texture() const { return _texture; }
  Rect Uv() const { return _uv; }

  Type GetType() const { return _type; }
  void SetType(Type type);
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method);
  float FillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise);
  // Draws the picture at its own aspect ratio, centred and as large as fits.
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on);

  // Makes the rectangle the picture's own size (PreferredWidth / Height).
  void SetNativeSize();

  // The picture's own size in canvas units: a sprite's pixels at 100 pixels per
  // unit, a texture part's pixels; 0 without a picture.
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // A simple image keeps its one quad; filled and sliced ones do not qualify.
  bool KeepsItsPicture() const override { return _type == Type::Simple; }

 protected:
  void PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

 private:
  Rect DrawnRect(const Rect& rect) const;
  void FillTriangles(std::vector<Vector2>& triangles) const;
  void AddSliced(UiMesh& mesh, const Rect& rect, Color color) const;
  UiPicture Picture() const { return {_sprite, _texture}; }

  SpriteRef _sprite;
  TextureRef _texture;
  Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
  std::vector<Vector2> _scratch;
  std::vector<Vertex> _vertices;
};

}  // namespace engine
