/*
 * Turns a picture, or a plain colour, into quads or triangles for the canvas. The setters store a
 * setting and mark the vertices dirty; the base class later calls PopulateMesh, which takes one of
 * three paths: nine-slice cells, a single quad, or fill triangles mapped from the unit square.
 * Sprite and texture exclude each other, since setting one resets the other, and _uv follows
 * whichever was set last.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <utility>

#include "engine/core/rect_transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/image_fill.h"

namespace engine {

namespace {

// Canvas units per sprite pixel: sprites are laid out at 100 pixels per unit.
constexpr float ReferencePixelsPerUnit = 100.0f;

// A sprite with 50 pixels per unit gives 2 canvas units per sprite pixel.
float UnitsPerPixel(const Sprite& sprite) { return ReferencePixelsPerUnit / sprite.PixelsPerUnit(); }

}  // namespace

void Image::SetSprite(SpriteRef sprite) {
  _sprite = std::move(sprite);
  _texture.reset();
  _uv = _sprite ? _sprite->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
  SetVerticesDirty();
}

void Image::SetTexture(TextureRef texture, Rect uv) {
  _texture = std::move(texture);
  _sprite.reset();
  _uv = uv;
  SetVerticesDirty();
}

void Image::SetType(Type type) {
  _type = type;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  _fillMethod = method;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  amount = Mathf::Clamp01(amount);
  // Compared after clamping, so asking a full image for 1.2 becomes 1.0 and costs no rebuild.
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  _fillOrigin = origin;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
  _fillClockwise = clockwise;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
  _preserveAspect = on;
  SetVerticesDirty();
}

// A sprite wins over a texture. For a texture 256 pixels wide with a uv width of 0.25 the result
// is 64.
float Image::PreferredWidth() const {
  if (_sprite) return _sprite->PixelRect().width * UnitsPerPixel(*_sprite);
  return _texture ? static_cast<float>(_texture->Width()) * _uv.width : 0.0f;
}

float Image::PreferredHeight() const {
  if (_sprite) return _sprite->PixelRect().height * UnitsPerPixel(*_sprite);
  return _texture ? static_cast<float>(_texture->Height()) * _uv.height : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || (!_texture && !_sprite)) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredWidth());
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredHeight());
  SetVerticesDirty();
}

// A 200 by 100 picture (aspect 2) in a 100 by 100 rectangle becomes 50 high and moves up by 25. A
// plain colour has preferred size 0 and so fills the whole rectangle.
Rect Image::DrawnRect(const Rect& rect) const {
  float w = PreferredWidth();
  float h = PreferredHeight();
  if (!_preserveAspect || w <= 0.0f || h <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
  float pictureAspect = w / h;
  float rectAspect = rect.width / rect.height;
  Rect drawn = rect;
  if (pictureAspect > rectAspect) {
    drawn.height = rect.width / pictureAspect;
    drawn.y = rect.y + (rect.height - drawn.height) * 0.5f;
  } else {
    drawn.width = rect.height * pictureAspect;
    drawn.x = rect.x + (rect.width - drawn.width) * 0.5f;
  }
  return drawn;
}

// The origin number is read according to the method: for the strips 1 means right or top, and
// other numbers mean left or bottom.
void Image::FillTriangles(std::vector<Vector2>& triangles) const {
  switch (_fillMethod) {
    case FillMethod::Horizontal:
      ImageFill::Horizontal(_fillAmount, _fillOrigin == static_cast<int>(OriginHorizontal::Right), triangles);
      break;
    case FillMethod::Vertical:
      ImageFill::Vertical(_fillAmount, _fillOrigin == static_cast<int>(OriginVertical::Top), triangles);
      break;
    case FillMethod::Radial360:
      ImageFill::Radial360(_fillAmount, _fillOrigin, _fillClockwise, triangles);
      break;
  }
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect, float /*pixelsPerUnit*/) {
  Rect drawn = DrawnRect(rect);
  if (drawn.width == 0.0f || drawn.height == 0.0f) return;
  Color color = DrawColor();
  // The nine-slice path gets the full rectangle, not the aspect-fitted one. A sliced image without
  // a sprite or without borders falls through to the single quad.
  if (_type == Type::Sliced && _sprite && !_sprite->Border().IsZero()) {
    AddSliced(mesh, rect, color);
    return;
  }
  if (_type != Type::Filled || _fillAmount >= 1.0f) {
    mesh.AddQuad(Picture(), drawn, _uv, color);
    return;
  }
  // Both buffers are members so that an animated fill reuses their capacity.
  _scratch.clear();
  FillTriangles(_scratch);
  _vertices.clear();
  for (Vector2 p : _scratch) {
    Vector2 position{drawn.x + p.x * drawn.width, drawn.y + p.y * drawn.height};
    // The unit square has y up but v runs downward, so p.y = 0 must take the largest v.
    Vector2 uv{_uv.x + p.x * _uv.width, _uv.y + (1.0f - p.y) * _uv.height};
    _vertices.push_back({position, color, uv});
  }
  mesh.AddTriangles(Picture(), _vertices);
}

}  // namespace engine

namespace engine {

void Image::AddSliced(UiMesh& mesh, const Rect& rect, Color color) const {
  const SpriteBorder& border = _sprite->Border();
  Rect pixels = _sprite->PixelRect();
  float scale = UnitsPerPixel(*_sprite);
  float left = border.left * scale, right = border.right * scale;
  float bottom = border.bottom * scale, top = border.top * scale;
  // Too small a rectangle shrinks the borders together rather than overlapping them.
  if (left + right > rect.width && left + right > 0.0f) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5; the middle column
    // then has no width and is skipped below.
    float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0.0f) {
    float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  // Texture size of one sprite pixel. The unscaled border is multiplied by it, so a shrunken
  // border still shows its whole strip of the picture, only squeezed.
  float du = pixels.width > 0.0f ? _uv.width / pixels.width : 0.0f;
  float dv = pixels.height > 0.0f ? _uv.height / pixels.height : 0.0f;
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  const float us[4] = {_uv.x, _uv.x + border.left * du, _uv.x + _uv.width - border.right * du, _uv.x + _uv.width};
  // Texture rows run downward: the bottom edge of the picture is the largest v.
  float vBottom = _uv.y + _uv.height;
  const float vs[4] = {vBottom, vBottom - border.bottom * dv, _uv.y + border.top * dv, _uv.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
      // Rows go up while v falls, so vs[j + 1] is the cell's top edge in the texture and the
      // height comes out positive.
      mesh.AddQuad(Picture(), cell, {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, color);
    }
  }
}

}  // namespace engine
