/*
 * Turns a sprite, a texture or a plain colour into quads or triangles over a rectangle. The
 * setters store settings and mark the vertices dirty; the base class later calls PopulateMesh,
 * which picks one of three paths: nine-slice cells, a single quad, or a partial fill built from
 * unit-square triangles. The sprite and the texture exclude each other, and uv_ always describes
 * the one in use, so the three must change together.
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

// A sprite made at 50 pixels per unit gives 100 / 50 = 2, so each of its pixels covers two canvas
// units.
float UnitsPerPixel(const Sprite& sprite) { return ReferencePixelsPerUnit / sprite.PixelsPerUnit(); }

}  // namespace

void Image::SetSprite(SpriteRef sprite) {
  sprite_ = std::move(sprite);
  texture_.reset();
  // Without a sprite uv_ returns to the full range, so no part of an earlier picture lingers.
  uv_ = sprite_ ? sprite_->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
  SetVerticesDirty();
}

void Image::SetTexture(TextureRef texture, Rect uv) {
  texture_ = std::move(texture);
  sprite_.reset();
  uv_ = uv;
  SetVerticesDirty();
}

void Image::SetType(Type type) {
  type_ = type;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamping comes before the comparison, so setting 1.2 on a full image counts as no change and
  // costs no rebuild.
  amount = Mathf::Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}

float Image::PreferredWidth() const {
  if (sprite_) return sprite_->PixelRect().width * UnitsPerPixel(*sprite_);
  return texture_ ? static_cast<float>(texture_->Width()) * uv_.width : 0.0f;
}

float Image::PreferredHeight() const {
  if (sprite_) return sprite_->PixelRect().height * UnitsPerPixel(*sprite_);
  return texture_ ? static_cast<float>(texture_->Height()) * uv_.height : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  // Without a picture both preferred sizes are 0, and applying them would collapse the rectangle.
  if (!rt || (!texture_ && !sprite_)) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredWidth());
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredHeight());
  SetVerticesDirty();
}

Rect Image::DrawnRect(const Rect& rect) const {
  float w = PreferredWidth();
  float h = PreferredHeight();
  // The early return also keeps the two divisions below away from zero heights.
  if (!preserveAspect_ || w <= 0.0f || h <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
  float pictureAspect = w / h;
  float rectAspect = rect.width / rect.height;
  Rect drawn = rect;
  // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1, so the width is kept, the
  // height becomes 50 and y moves up by 25 to centre it.
  if (pictureAspect > rectAspect) {
    drawn.height = rect.width / pictureAspect;
    drawn.y = rect.y + (rect.height - drawn.height) * 0.5f;
  } else {
    drawn.width = rect.height * pictureAspect;
    drawn.x = rect.x + (rect.width - drawn.width) * 0.5f;
  }
  return drawn;
}

void Image::FillTriangles(std::vector<Vector2>& triangles) const {
  // fillOrigin_ is a bare number whose meaning depends on the method: 1 is right for horizontal
  // and radial fills but top for vertical ones. In the two strip fills any other number means left
  // or bottom.
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      ImageFill::Horizontal(fillAmount_, fillOrigin_ == static_cast<int>(OriginHorizontal::Right), triangles);
      break;
    case FillMethod::Vertical:
      ImageFill::Vertical(fillAmount_, fillOrigin_ == static_cast<int>(OriginVertical::Top), triangles);
      break;
    case FillMethod::Radial360:
      ImageFill::Radial360(fillAmount_, fillOrigin_, fillClockwise_, triangles);
      break;
  }
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect, float /*pixelsPerUnit*/) {
  Rect drawn = DrawnRect(rect);
  if (drawn.width == 0.0f || drawn.height == 0.0f) return;
  Color color = DrawColor();
  // Nine-slicing needs a sprite with a border; otherwise a sliced image falls through to the
  // single quad. The cells cover the whole rectangle, not the aspect-fitted one.
  if (type_ == Type::Sliced && sprite_ && !sprite_->Border().IsZero()) {
    AddSliced(mesh, rect, color);
    return;
  }
  if (type_ != Type::Filled || fillAmount_ >= 1.0f) {
    mesh.AddQuad(Picture(), drawn, uv_, color);
    return;
  }
  // Both scratch vectors are members so that a fill animated every frame can reuse their capacity.
  scratch_.clear();
  FillTriangles(scratch_);
  vertices_.clear();
  for (Vector2 p : scratch_) {
    // The same unit-square point drives position and uv, so a partial fill uncovers the picture
    // instead of squeezing it. v is flipped because p.y runs up and texture rows run down: p.y = 1
    // lands on uv_.y.
    Vector2 position{drawn.x + p.x * drawn.width, drawn.y + p.y * drawn.height};
    Vector2 uv{uv_.x + p.x * uv_.width, uv_.y + (1.0f - p.y) * uv_.height};
    vertices_.push_back({position, color, uv});
  }
  mesh.AddTriangles(Picture(), vertices_);
}

}  // namespace engine

namespace engine {

void Image::AddSliced(UiMesh& mesh, const Rect& rect, Color color) const {
  const SpriteBorder& border = sprite_->Border();
  Rect pixels = sprite_->PixelRect();
  float scale = UnitsPerPixel(*sprite_);
  float left = border.left * scale, right = border.right * scale;
  float bottom = border.bottom * scale, top = border.top * scale;
  // Too small a rectangle shrinks the borders together rather than overlapping them.
  if (left + right > rect.width && left + right > 0.0f) {
    // With borders of 30 and 30 in a width of 40, k is 2/3 and each becomes 20, which leaves the
    // middle column no room.
    float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0.0f) {
    float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  // Texture coordinates per sprite pixel. The uv cuts use the unscaled borders, so a shrunken
  // border still shows its whole art.
  float du = pixels.width > 0.0f ? uv_.width / pixels.width : 0.0f;
  float dv = pixels.height > 0.0f ? uv_.height / pixels.height : 0.0f;
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  const float us[4] = {uv_.x, uv_.x + border.left * du, uv_.x + uv_.width - border.right * du, uv_.x + uv_.width};
  // Texture rows run downward: the bottom edge of the picture is the largest v.
  float vBottom = uv_.y + uv_.height;
  const float vs[4] = {vBottom, vBottom - border.bottom * dv, uv_.y + border.top * dv, uv_.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Absent borders and a squeezed-out middle give empty cells, which add no quad.
      if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
      // Rows go upward while v falls, so the cell's top edge vs[j + 1] is the smaller v and starts
      // the uv rectangle.
      mesh.AddQuad(Picture(), cell, {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, color);
    }
  }
}

}  // namespace engine
