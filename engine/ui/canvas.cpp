/*
 * Keeps the list of enabled canvases and, for the root of each tree, runs layout, hit tests and
 * drawing. A canvas joins the list and the render system when enabled and leaves both when
 * disabled; below another enabled canvas its own layout, hit test and draw return early. Draw
 * settles layout first, then the pixel density, and walks the nodes with the clip handed down by
 * value. The density inputs measured there stay in members, so PixelsPerUnit can answer between
 * draws. Each batch passes through the one _scratch buffer, which holds only the batch in hand.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Gives 1 when either number is zero or negative, so a minimised screen or flat parent never
// causes a division by zero: 1920 by 960 is 2, 1920 by 0 is 1.
float SafeRatio(float value, float by) { return by > 0.0f && value > 0.0f ? value / by : 1.0f; }

// Rectangles that only touch do not overlap: spans 0..10 and 10..20 give width 0 and false. `out`
// is written either way.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  float x0 = std::max(a.x, b.x);
  float y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width);
  float y1 = std::min(a.y + a.height, b.y + b.height);
  out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return out.width > 0.0f && out.height > 0.0f;
}

}  // namespace

// A view of the list itself, not a copy: enabling or disabling a canvas while holding it can leave
// it dangling.
std::span<Canvas* const> Canvas::ActiveCanvases() { return Registry(); }

void Canvas::ForceUpdateCanvases() {
  // Over a snapshot, so that a canvas enabled or disabled meanwhile does not upset
  // the walk. This runs every frame: the snapshot's storage is kept, and only a
  // nested call (an update asked for from inside one) takes a copy of its own.
  static std::vector<Canvas*> snapshot;
  static bool walking = false;
  if (walking) {
    std::vector<Canvas*> canvases = Registry();
    for (Canvas* canvas : canvases) canvas->UpdateCanvas();
    return;
  }
  // The destructor resets the flag and empties the snapshot however the walk ends; clear() keeps
  // the storage for the next frame.
  struct Walk {
    Walk() {
      walking = true;
      snapshot.assign(Registry().begin(), Registry().end());
    }
    ~Walk() {
      snapshot.clear();
      walking = false;
    }
  } walk;
  for (Canvas* canvas : snapshot) canvas->UpdateCanvas();
}

void Canvas::Awake() {
  // Pointer events exist wherever there is UI.
  EventSystem::Current();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  RenderSystem::Get().Register(*this);
  _registered = true;
  UpdateCanvas();
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  // The flag pairs each Unregister with an earlier Register.
  if (_registered) RenderSystem::Get().Unregister(*this);
  _registered = false;
}

Camera* Canvas::WorldCamera() const {
  if (Camera* camera = _worldCamera.Get()) return camera;
  return Camera::Main();
}

// Only enabled canvases above count, so disabling an outer canvas component makes this one a root.
bool Canvas::IsRootCanvas() const {
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* above = t->gameObject().GetComponent<Canvas>(); above && above->Enabled()) return false;
  return true;
}

// Keeps overwriting `root` on the way up, so the last match, the outermost, wins; with none above,
// it is this canvas.
Canvas& Canvas::RootCanvas() const {
  auto* root = const_cast<Canvas*>(this);
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* above = t->gameObject().GetComponent<Canvas>(); above && above->Enabled()) root = above;
  return *root;
}

float Canvas::ScaleFactor() const {
  Canvas& root = RootCanvas();
  if (root._mode != RenderMode::ScreenSpaceOverlay) return 1.0f;
  auto* scaler = root.GetComponent<CanvasScaler>();
  if (!scaler || !scaler->IsActiveAndEnabled()) return 1.0f;
  return scaler->ComputeScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

// On an overlay canvas, factor 1.5 on an output with 2 pixels per screen pixel gives 3. A
// world-space root has no measured density before its first draw, so its x scale stands in until
// then.
float Canvas::PixelsPerUnit() const {
  Canvas& root = RootCanvas();
  if (root._mode == RenderMode::ScreenSpaceOverlay) return ScaleFactor() * root._outputPixelsPerScreenPixel;
  if (root._worldPixelsPerUnit > 0.0f) return root._worldPixelsPerUnit;
  return std::max(root.transform().LossyScale().x, 1e-4f);
}

// 100 pixels per world unit at a scale of 0.01 give 1. The absolute value keeps a mirrored canvas
// positive, and the floor keeps the density above zero.
float Canvas::ComputePixelsPerUnit(const DrawContext& context) const {
  const Transform& t = transform();
  return std::max(context.PixelsPerUnitAt(t.Position()) * std::fabs(t.LossyScale().x), 1e-4f);
}

// On a 1920x1080 screen with factor 2 the rectangle is 960x540 at scale 2, covering the screen
// exactly. Dividing by the parent's scale cancels it, and centring the middle pivot on the screen
// puts the bottom-left corner at the origin.
void Canvas::FitRootToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float factor = ScaleFactor();
  auto width = static_cast<float>(Screen::Width());
  auto height = static_cast<float>(Screen::Height());
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({width / factor, height / factor});
  Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3{1.0f, 1.0f, 1.0f};
  rt->SetLocalScale(
      {SafeRatio(factor, parentScale.x), SafeRatio(factor, parentScale.y), SafeRatio(1.0f, parentScale.z)});
  rt->SetLocalEulerAngles({});
  rt->SetPosition({width * 0.5f, height * 0.5f, 0.0f});
}

void Canvas::UpdateCanvas() {
  RectTransform* rt = rectTransform();
  if (!rt || !IsRootCanvas()) return;
  // Fitting comes before the layout pass, which works from the root's rectangle.
  if (_mode == RenderMode::ScreenSpaceOverlay) FitRootToScreen();
  _layout.Rebuild(*rt);
}

bool Canvas::ScreenToWorld(Vector2 screenPoint, Vector3& world) const {
  float z = transform().Position().z;
  if (RootCanvas()._mode == RenderMode::ScreenSpaceOverlay) {
    world = {screenPoint.x, screenPoint.y, z};
    return true;
  }
  Camera* camera = RootCanvas().WorldCamera();
  if (!camera) return false;
  // Depth is measured along z alone: a camera at z -10 sees a canvas at z 0 at depth 10.
  float depth = z - camera->transform().Position().z;
  if (depth <= 0.0f) return false;
  world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
  return true;
}

void Canvas::Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) const {
  RectTransform* rt = rectTransform();
  if (!rt || !IsRootCanvas() || !IsActiveAndEnabled()) return;
  Vector3 world;
  if (!ScreenToWorld(screenPoint, world)) return;
  // Collected in drawing order straight into `hits`, then turned topmost first.
  auto first = static_cast<std::ptrdiff_t>(hits.size());
  _targets.Collect(*rt, world.xy(), hits);
  // Only the part added here is turned, so hits from canvases tested earlier keep their places: A
  // on entry, then B and C collected, ends as A, C, B.
  std::reverse(hits.begin() + first, hits.end());
}

DrawSpace Canvas::Space() const {
  return _mode == RenderMode::ScreenSpaceOverlay ? DrawSpace::Overlay : DrawSpace::World;
}

float Canvas::Depth() const { return transform().Position().z; }

// Overlay world space is screen pixels with y up, while canvas pixels run y down. With a screen
// 1080 high and an output 540 high, y 1080 maps to 0 and y 0 to 540.
Vector2 Canvas::Project(Vector3 world, const DrawContext& context) const {
  if (_mode == RenderMode::WorldSpace) return context.WorldToCanvas(world);
  auto screenWidth = static_cast<float>(Screen::Width());
  auto screenHeight = static_cast<float>(Screen::Height());
  float sx = SafeRatio(static_cast<float>(context.canvasWidth), screenWidth);
  float sy = SafeRatio(static_cast<float>(context.canvasHeight), screenHeight);
  return {world.x * sx, (screenHeight - world.y) * sy};
}

// The upright box around the projected corners, so a rotated mask clips to its bounds, not to its
// slanted shape.
Rect Canvas::ProjectedBounds(const RectTransform& node, const DrawContext& context) const {
  auto corners = node.GetWorldCorners();
  Vector2 first = Project(corners[0], context);
  float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
  for (const Vector3& corner : corners) {
    Vector2 p = Project(corner, context);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::Draw(Renderer& renderer, const DrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt || !IsRootCanvas()) return;
  // Stored before UpdateCanvas, so that a density asked for during layout already belongs to this
  // output.
  if (_mode == RenderMode::ScreenSpaceOverlay)
    _outputPixelsPerScreenPixel =
        SafeRatio(static_cast<float>(context.canvasWidth), static_cast<float>(Screen::Width()));
  UpdateCanvas();
  if (_mode == RenderMode::WorldSpace) _worldPixelsPerUnit = ComputePixelsPerUnit(context);
  const float pixelsPerUnit = PixelsPerUnit();
  // Labels shown later (a line that appears during a song) are laid out now, while allocating is fine.
  if (pixelsPerUnit != _readiedPixelsPerUnit) {
    // The remembered density starts at 0, so the first draw gets here with any positive density.
    ReadyLabels(*rt, pixelsPerUnit);
    _readiedPixelsPerUnit = pixelsPerUnit;
  }
  DrawNode(*rt, renderer, context, Clip{}, pixelsPerUnit);
}

void Canvas::ReadyLabels(Transform& node, float pixelsPerUnit) {
  for (const auto& component : node.gameObject().Components())
    if (auto* label = dynamic_cast<Label*>(component.get())) {
      label->Ready(pixelsPerUnit);
      _scratch.reserve(label->ReservedBytes() * 4);  // a quad per byte, four corners each
    }
  for (int i = 0; i < node.ChildCount(); ++i) ReadyLabels(*node.GetChild(i), pixelsPerUnit);
}

void Canvas::DrawNode(RectTransform& node, Renderer& renderer, const DrawContext& context, Clip clip,
                      float pixelsPerUnit) {
  GameObject& object = node.gameObject();
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->IsActiveAndEnabled()) DrawGraphic(*graphic, node, renderer, context, pixelsPerUnit);
  }
  // The node's own graphics were drawn above under the inherited clip; its mask affects only the
  // children.
  auto* mask = object.GetComponent<RectMask>();
  bool masked = mask && mask->IsActiveAndEnabled();
  Clip inner = clip;
  if (masked) {
    Rect bounds = ProjectedBounds(node, context);
    // Under an outer clip, Intersect also fills inner.rect; otherwise only the size of the bounds
    // matters. Returning here precedes SetClipRect, so there is nothing to restore.
    if (clip.active ? !Intersect(clip.rect, bounds, inner.rect) : (bounds.width <= 0.0f || bounds.height <= 0.0f))
      return;  // nothing below can show
    if (!clip.active) inner.rect = bounds;
    inner.active = true;
    renderer.SetClipRect(inner.rect);
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    if (auto* child = RectTransform::Of(node.GetChild(i))) DrawNode(*child, renderer, context, inner, pixelsPerUnit);
  // Puts back the clip this node was given, since the siblings drawn next rely on it.
  if (masked) {
    if (clip.active)
      renderer.SetClipRect(clip.rect);
    else
      renderer.ClearClipRect();
  }
}

void Canvas::DrawGraphic(Graphic& graphic, RectTransform& node, Renderer& renderer, const DrawContext& context,
                         float pixelsPerUnit) {
  const UiMesh& mesh = graphic.GetMesh(pixelsPerUnit);
  if (mesh.Empty()) return;
  // Only rotation about z and scale place UI, so local to world is affine.
  Vector3 origin = node.TransformPoint({0.0f, 0.0f, 0.0f});
  // The images of the unit vectors place every vertex without a full transform: origin (100, 50)
  // at scale 2 puts (3, 4) at (106, 58).
  Vector3 axisX = node.TransformPoint({1.0f, 0.0f, 0.0f}) - origin;
  Vector3 axisY = node.TransformPoint({0.0f, 1.0f, 0.0f}) - origin;
  for (const UiBatch& batch : mesh.Batches()) {
    bool drawable = true;
    const Texture* texture = batch.picture.Resolve(renderer, drawable);
    // `drawable` decides, not the pointer: a null texture alone does not skip the batch.
    if (!drawable) continue;
    _scratch.clear();
    for (const Vertex& v : batch.vertices) {
      Vector3 world = origin + axisX * v.position.x + axisY * v.position.y;
      _scratch.push_back({Project(world, context), v.color, v.uv});
    }
    // DrawPrepared rewrites _scratch only once it is sure to draw, so after a false the projected
    // quad is still intact for the ordinary path below.
    if (mesh.Batches().size() == 1 && graphic.KeepsItsPicture() && renderer.PrefersPreparedPictures() &&
        DrawPrepared(graphic, batch, renderer))
      continue;
    renderer.DrawGeometry(texture, _scratch, batch.indices);
  }
}

// One quad showing a whole sprite, upright, in one colour: drawn from a picture
// prepared at its pixel size and colour (see PreparedPicture). _scratch holds
// the quad's corners in canvas pixels, in UiMesh's order (top-left first).
bool Canvas::DrawPrepared(Graphic& graphic, const UiBatch& batch, Renderer& renderer) {
  const Sprite* sprite = batch.picture.sprite.get();
  if (!sprite || !sprite->Pixels() || _scratch.size() != 4 || batch.indices.size() != 6) return false;
  const Vertex &topLeft = _scratch[0], &topRight = _scratch[1], &bottomRight = _scratch[2], &bottomLeft = _scratch[3];
  const Rect uv = sprite->UvRect();
  // Canvas y grows downwards, so the bottom must have the larger y. Rotated, mirrored or empty
  // quads fail, and the exact comparisons merely send a slightly skewed one down the ordinary
  // path.
  const bool upright = topLeft.position.y == topRight.position.y && topLeft.position.x == bottomLeft.position.x &&
                       bottomRight.position.x == topRight.position.x &&
                       bottomRight.position.y == bottomLeft.position.y && bottomRight.position.x > topLeft.position.x &&
                       bottomRight.position.y > topLeft.position.y;
  const bool wholeSprite =
      topLeft.uv == Vector2{uv.x, uv.y} && bottomRight.uv == Vector2{uv.x + uv.width, uv.y + uv.height};
  const bool oneColour =
      topLeft.color == topRight.color && topLeft.color == bottomRight.color && topLeft.color == bottomLeft.color;
  if (!upright || !wholeSprite || !oneColour) return false;
  // The corner snaps to a whole pixel, but the size is rounded from the unsnapped edges: 10.4 to
  // 30.6 gives left 10 and width 20, where rounding both edges would give 21. The size thus does
  // not depend on where the quad sits.
  const float left = std::floor(topLeft.position.x + 0.5f), top = std::floor(topLeft.position.y + 0.5f);
  const int width = static_cast<int>(std::lround(bottomRight.position.x - topLeft.position.x));
  const int height = static_cast<int>(std::lround(bottomRight.position.y - topLeft.position.y));
  const PreparedPicture::Drawn picture =
      graphic.Prepared().For(renderer, batch.picture.sprite, width, height, topLeft.color);
  if (!picture.texture) return false;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float u0 = picture.uv.x, v0 = picture.uv.y, u1 = u0 + picture.uv.width, v1 = v0 + picture.uv.height;
  // White, because the prepared picture already carries the colour and a tint here would apply it
  // twice.
  _scratch[0] = {{left, top}, Color::White(), {u0, v0}};
  _scratch[1] = {{left + w, top}, Color::White(), {u1, v0}};
  _scratch[2] = {{left + w, top + h}, Color::White(), {u1, v1}};
  _scratch[3] = {{left, top + h}, Color::White(), {u0, v1}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  renderer.DrawGeometry(picture.texture, _scratch, kQuad);
  return true;
}

}  // namespace engine
