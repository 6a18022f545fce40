/*
 * Draws the pictures of the things that fall and builds the object templates their pools are
 * filled from. Each painter fills a ShapeCanvas and turns it into a sprite whose pixels per unit
 * fix its size in the world. A template function then lays out child nodes, gives them renderers
 * or particle systems through setup callbacks, and where there is a gameplay component hands it
 * the nodes it switches or colours. ConfigurePools builds one template of each kind and stores it
 * with its pool size.
 */
#include "game/scenes/falling_object_prefabs.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/asset_ref.h"
#include "engine/math/mathf.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_canvas.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/falling_circle.h"
#include "game/gameplay/paddle_changer.h"
#include "game/scenes/mark_pictures.h"
#include "game/services/pool_controller.h"

namespace game {

using namespace engine;

namespace {

using Template = std::shared_ptr<const ObjectTemplate>;
using Mode = ShapeCanvas::Mode;

// Drawn in front of the city; the bursts in front of what they burst from.
constexpr int kGlowOrder = 3;
constexpr int kBodyOrder = 4;
constexpr int kDetailOrder = 5;
constexpr int kMarkOrder = 6;
constexpr int kParticleOrder = 6;

constexpr Color kWhite = Color::White();
constexpr Color kCoreColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color kAvoidBody{0.085f, 0.075f, 0.12f, 1.0f};
constexpr Color kAvoidRim{0.62f, 0.6f, 0.72f, 1.0f};
// Each spike takes two points of the outline, a tip and a valley, so the star has 24 points.
constexpr std::size_t kAvoidSpikes = 12;
constexpr Color kAvoidCross{0.96f, 0.96f, 1.0f, 1.0f};
constexpr Color kCoinGlow{1.0f, 0.82f, 0.3f, 0.55f};

// The circle's pictures reach past its edge for the glow: 1.6 units across.
constexpr int kCirclePixels = 208;
// 208 pixels over 1.6 units make 130 pixels to a unit; the centre is at pixel 104, 0.8 units from
// each side.
constexpr float kCirclePicture = 1.6f;
constexpr float kCirclePixelsPerUnit = kCirclePixels / kCirclePicture;

// A white glow fading outwards from `inner` to `outer` (pixels): stacked discs,
// each adding a little alpha, so the falloff has no seams.
void PaintGlow(ShapeCanvas& canvas, Vector2 centre, float inner, float outer, float alphaPerLayer) {
  // The radius shrinks by 2 pixels a step, so a point nearer the centre lies under more discs and
  // comes out brighter. From 47 down to 0 that is 24 discs (47, 45, ... 1). Everything inside
  // `inner` gets all the layers, so a caller that wants it clear has to cut it afterwards. Nothing
  // is drawn when `outer` is not larger than `inner`.
  for (float radius = outer; radius > inner; radius -= 2.0f)
    canvas.FillCircle(centre, radius, {1, 1, 1, alphaPerLayer});
}

// The size in the world is the canvas' pixels divided by `pixelsPerUnit`, so a change to a canvas
// size has to be matched here or the object grows with it.
SpriteRef Picture(ShapeCanvas& canvas, const char* name, float pixelsPerUnit) {
  return Sprite::FromPixels(canvas.Finish(), {.name = name, .pixelsPerUnit = pixelsPerUnit});
}

// White, for the renderer to tint: a soft outer glow, a solid ring at the
// circle's edge and a faint fill inside it.
SpriteRef HaloPicture() {
  ShapeCanvas canvas(kCirclePixels, kCirclePixels);
  const float half = kCirclePixels * 0.5f;
  const Vector2 centre{half, half};
  const float outer = FallingObjectPrefabs::kCircleDiameter * 0.5f * kCirclePixelsPerUnit;
  const float inner = outer * 0.8f;
  // The glow starts 2 pixels inside the ring's outer edge, so no gap opens between them, and ends
  // 1 pixel short of the picture's border, at 103, so that it is not clipped.
  PaintGlow(canvas, centre, outer - 2.0f, half - 1.0f, 0.045f);
  // The glow's discs are full discs and have piled up in the middle. Cutting them out first lets
  // the fill below have exactly its own faint alpha; the glow left between `inner` and `outer`
  // goes under the solid ring drawn last.
  canvas.FillCircle(centre, inner, kWhite, Mode::Cut);
  canvas.FillCircle(centre, inner, {1, 1, 1, 0.2f});
  canvas.FillRing(centre, inner, inner * 0.86f, {1, 1, 1, 0.3f});
  canvas.FillRing(centre, outer, inner, kWhite);
  return Picture(canvas, "Circle Halo", kCirclePixelsPerUnit);
}

// The four corners of a bar from `from` to `to`, `halfWidth` to each side.
std::array<Vector2, 4> Bar(Vector2 from, Vector2 to, float halfWidth) {
  // `from` and `to` must differ, since the length divides below. A bar from (0, 0) to (10, 0) with
  // a half width of 2 gets the side (0, 2) and the corners (0, 2), (10, 2), (10, -2), (0, -2):
  // once round the outline, so the polygon does not cross itself.
  const Vector2 along{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  const Vector2 side{-along.y / length * halfWidth, along.x / length * halfWidth};
  return {Vector2{from.x + side.x, from.y + side.y}, Vector2{to.x + side.x, to.y + side.y},
          Vector2{to.x - side.x, to.y - side.y}, Vector2{from.x - side.x, from.y - side.y}};
}

// In its own colours and its own shape: a dark disc in a ring of spikes, crossed
// by a white X, with only a faint grey glow. The catchable circles are smooth
// bright rings, so the spiked rim tells it apart before its colour or its cross does.
SpriteRef AvoidPicture() {
  ShapeCanvas canvas(kCirclePixels, kCirclePixels);
  const float half = kCirclePixels * 0.5f;
  const Vector2 c{half, half};
  // The spikes' tips reach the same radius as the outer edge of the catchable circles' ring, so
  // both kinds have the same size on the field.
  const float outer = FallingObjectPrefabs::kCircleDiameter * 0.5f * kCirclePixelsPerUnit;
  const float valley = outer * 0.8f;
  PaintGlow(canvas, c, valley, half - 8.0f, 0.02f);
  std::array<Vector2, 2 * kAvoidSpikes> star{};
  // Points lie 15 degrees apart, even ones on the tips and odd ones in the valleys. Point 0 is
  // straight along -y at `outer`, point 1 is 15 degrees on at `valley`, and the last, point 23, is
  // a valley that closes the outline.
  for (std::size_t i = 0; i < star.size(); ++i) {
    const float angle = static_cast<float>(i) * Mathf::Pi / static_cast<float>(kAvoidSpikes);
    const float radius = i % 2 == 0 ? outer : valley;
    star[i] = {c.x + radius * std::sin(angle), c.y - radius * std::cos(angle)};
  }
  canvas.FillPolygon(star, kWhite, Mode::Cut);
  canvas.FillPolygon(star, kAvoidRim);
  // Smaller than the valleys, so a thin band of rim colour stays visible between the spikes too.
  canvas.FillCircle(c, valley * 0.9f, kAvoidBody);
  // The arm is measured along x and y, so the cross reaches 0.4 x 1.41, about 0.57 of `outer`,
  // from the centre. The dark disc reaches 0.8 x 0.9 = 0.72 of it, so the cross stays on the dark.
  const float arm = outer * 0.4f;
  const float thickness = outer * 0.09f;
  for (const auto& corners : {Bar({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, thickness),
                              Bar({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, thickness)}) {
    canvas.FillPolygon(corners, kAvoidCross);
  }
  return Picture(canvas, FallingObjectPrefabs::kAvoidSpriteName, kCirclePixelsPerUnit);
}

// The swap sign: two arrows chasing each other round a circle, white.
SpriteRef SwapPicture() {
  constexpr int kPixels = 128;
  ShapeCanvas canvas(kPixels, kPixels);
  const Vector2 c{kPixels * 0.5f, kPixels * 0.5f};
  const float outer = 44.0f;
  const float inner = 33.0f;
  const float middle = (outer + inner) * 0.5f;
  canvas.FillRing(c, outer, inner, kWhite);
  // In radians, about 24 degrees to each side, so each gap is about 48 degrees wide.
  constexpr float kGapHalfAngle = 0.42f;
  auto at = [&](float angle, float radius) {
    return Vector2{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
  };
  // The two gaps lie opposite each other, half a turn apart, so cutting the second does not touch
  // the arrow head already drawn at the first.
  for (float gap : {-Mathf::Pi * 0.25f, Mathf::Pi * 0.75f}) {
    // The wedge runs from the centre to well past the ring's outer radius of 44, so it cuts clean
    // through the ring; the far point at 90 keeps its outer side bulging away from the ring.
    const std::array<Vector2, 4> wedge = {c, at(gap - kGapHalfAngle, 64), at(gap, 90), at(gap + kGapHalfAngle, 64)};
    canvas.FillPolygon(wedge, kWhite, Mode::Cut);
    // The head at the end of the arc, pointing on round the circle into the gap.
    const float end = gap - kGapHalfAngle;
    const Vector2 base = at(end, middle);
    // The direction in which the angle grows. The arc ends at the gap's lower angle, so this
    // points into the gap.
    const Vector2 tangent{-std::sin(end), std::cos(end)};
    const Vector2 radial{std::cos(end), std::sin(end)};
    // The tip is 20 pixels ahead of the arc's end. The gap is about 0.84 x 38.5 = 32 pixels long
    // at the ring's middle, so some 12 stay open before the other arc. The back corners sit 2
    // pixels behind the end, overlapping the arc so that no seam shows, and 28 pixels apart
    // against a ring 11 thick.
    const std::array<Vector2, 3> head = {
        Vector2{base.x + tangent.x * 20.0f, base.y + tangent.y * 20.0f},
        Vector2{base.x + radial.x * 14.0f - tangent.x * 2.0f, base.y + radial.y * 14.0f - tangent.y * 2.0f},
        Vector2{base.x - radial.x * 14.0f - tangent.x * 2.0f, base.y - radial.y * 14.0f - tangent.y * 2.0f}};
    canvas.FillPolygon(head, kWhite);
  }
  return Picture(canvas, "Swap Sign", kPixels / 0.72f);
}

// The changer's plate: a bright rim round a dim inside, white for the tint.
SpriteRef PlatePicture() {
  constexpr int kWidth = 320;
  constexpr int kHeight = 104;
  ShapeCanvas canvas(kWidth, kHeight);
  // Half the height of the rectangle drawn, 103 / 2 = 51.5, which makes the plate's ends full half
  // circles.
  const float radius = kHeight * 0.5f - 0.5f;
  canvas.FillRoundedRect({0.5f, 0.5f, kWidth - 1.0f, kHeight - 1.0f}, radius, kWhite);
  const Rect inside{7.0f, 7.0f, kWidth - 14.0f, kHeight - 14.0f};
  // The inside is 90 pixels high and its radius 51.5 - 6.5 = 45, again half the height, so the rim
  // is 6.5 pixels wide all round. Without the cut the dim fill would lie on solid white and not
  // show.
  canvas.FillRoundedRect(inside, radius - 6.5f, kWhite, Mode::Cut);
  canvas.FillRoundedRect(inside, radius - 6.5f, {1, 1, 1, 0.28f});
  // Makes the picture exactly kChangerWidth units wide; the height follows from the canvas, 104 /
  // 320 of the width.
  return Picture(canvas, "Changer Plate", kWidth / FallingObjectPrefabs::kChangerWidth);
}

SpriteRef SoftGlowPicture() {
  constexpr int kPixels = 96;
  ShapeCanvas canvas(kPixels, kPixels);
  // An inner radius of 0 leaves no flat middle: the glow keeps rising to the centre, and fades out
  // 1 pixel before the border.
  PaintGlow(canvas, {kPixels * 0.5f, kPixels * 0.5f}, 0.0f, kPixels * 0.5f - 1.0f, 0.04f);
  return Picture(canvas, "Soft Glow", kPixels / 1.4f);
}

auto Renderer(SpriteRef sprite, Color color, int sortingOrder) {
  // Captured by value, because the callback runs after this function has returned; the sprite
  // reference it holds keeps the picture at hand for the template.
  return [sprite = std::move(sprite), color, sortingOrder](SpriteRenderer& renderer) {
    renderer.SetSprite(sprite);
    renderer.SetColor(color);
    renderer.SetSortingOrder(sortingOrder);
  };
}

auto Particles(ParticleSystemSettings settings) {
  // Set here for every burst, over whatever the caller passed: a pooled burst must not go off by
  // itself when its object is made or woken, only when it is played.
  settings.playOnAwake = false;
  settings.sortingOrder = kParticleOrder;
  return [settings](ParticleSystem& system) { system.SetSettings(settings); };
}

AssetRef<ObjectTemplate> Ref(Template made) {
  // The name has to be read before `made` is moved on the next line, which leaves it empty.
  // Resolving with the template itself ties the reference to an object built in code.
  AssetRef<ObjectTemplate> ref(made->Settings(made->Root()).name);
  ref.Resolve(std::move(made));
  return ref;
}

}  // namespace

SpriteRef FallingObjectPrefabs::HaloSprite() { return HaloPicture(); }
// 96 pixels at 96 to a unit give a disc one unit wide, so the scale of the Core node is directly
// the core's width in units.
SpriteRef FallingObjectPrefabs::CoreSprite() { return ShapeSprites::Disc(96, {.pixelsPerUnit = 96.0f}); }
SpriteRef FallingObjectPrefabs::AvoidSprite() { return AvoidPicture(); }
SpriteRef FallingObjectPrefabs::PlateSprite() { return PlatePicture(); }
SpriteRef FallingObjectPrefabs::ArrowSprite() { return ShapeSprites::Arrow(128, 128, {.pixelsPerUnit = 128 / 0.6f}); }
SpriteRef FallingObjectPrefabs::SwapSprite() { return SwapPicture(); }
SpriteRef FallingObjectPrefabs::CoinSprite() { return ShapeSprites::Coin(128, {.pixelsPerUnit = 128 / kCoinDiameter}); }

Template FallingObjectPrefabs::Circle() {
  auto circle = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "Circle", .tag = "Circle"});
  // Two looks share one root: this one, with the halo, the core and the marks under it, and the
  // Avoid Circle beside it. Switching this node off hides all of its parts at once.
  const auto hit = circle->AddChild(circle->Root(), {.name = "Hit Circle"});
  const auto halo = circle->AddChild(hit, {.name = "Color Halo"});
  const auto coreNode = circle->AddChild(hit, {.name = "Core", .localScale = {kCoreScale, kCoreScale, 1}});
  // The three marks and the avoid look start switched off, so a fresh circle shows only halo and
  // core until FallingCircle or another user of these nodes turns one on.
  const auto leftMark = circle->AddChild(hit, {.name = "Dot Mark", .active = false});
  const auto rightMark = circle->AddChild(hit, {.name = "Stripe Mark", .active = false});
  const auto anyMark = circle->AddChild(hit, {.name = "Ring Mark", .active = false});
  const auto avoid = circle->AddChild(circle->Root(), {.name = "Avoid Circle", .active = false});
  circle->Add<SpriteRenderer>(halo, Renderer(HaloSprite(), kWhite, kBodyOrder));
  circle->Add<SpriteRenderer>(coreNode, Renderer(CoreSprite(), kCoreColor, kDetailOrder));
  using Kind = MarkPictures::Kind;
  circle->Add<SpriteRenderer>(leftMark, Renderer(MarkPictures::Circle(Kind::Left), kWhite, kMarkOrder));
  circle->Add<SpriteRenderer>(rightMark, Renderer(MarkPictures::Circle(Kind::Right), kWhite, kMarkOrder));
  circle->Add<SpriteRenderer>(anyMark, Renderer(MarkPictures::Circle(Kind::Any), kWhite, kMarkOrder));
  circle->Add<SpriteRenderer>(avoid, Renderer(AvoidSprite(), kWhite, kBodyOrder));
  // On the root, so one collider serves both looks. Its radius is that of the solid ring and the
  // spikes' tips; the glow around them does not count as a touch.
  circle->Add<CircleCollider2D>(circle->Root(), [](CircleCollider2D& collider) {
    collider.SetIsTrigger(true);
    collider.SetRadius(kCircleDiameter * 0.5f);
  });
  // The node handles are the template's; `i` turns them into the objects of the one instance being
  // made, so each circle gets its own parts. A node added above that FallingCircle needs has to be
  // handed over here as well.
  circle->Add<FallingCircle>(circle->Root(), [=](FallingCircle& c, const ObjectTemplate::Instance& i) {
    c._hitCircleParentGameObject = i.GameObjectOf(hit);
    c._avoidCircleParentGameObject = i.GameObjectOf(avoid);
    c._colorHaloSprite = i.Get<SpriteRenderer>(halo);
    c._leftMarkGameObject = i.GameObjectOf(leftMark);
    c._rightMarkGameObject = i.GameObjectOf(rightMark);
    c._anyMarkGameObject = i.GameObjectOf(anyMark);
  });
  return circle;
}

Template FallingObjectPrefabs::PaddleChanger() {
  auto changer = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "Paddle Changer"});
  const auto plate = changer->AddChild(changer->Root(), {.name = "Plate"});
  // The arrows' centres stand 0.31 of the width to each side of the middle, 0.62 apart, so they
  // keep their place on the plate when its width changes.
  const float arrowX = kChangerWidth * 0.31f;
  const auto left = changer->AddChild(changer->Root(), {.name = "Left Arrow", .localPosition = {-arrowX, 0, 0}});
  const auto right = changer->AddChild(changer->Root(), {.name = "Right Arrow", .localPosition = {arrowX, 0, 0}});
  const auto reverser = changer->AddChild(changer->Root(), {.name = "Reverser", .active = false});
  changer->Add<SpriteRenderer>(plate, Renderer(PlateSprite(), kChangerColor, kBodyOrder));
  // Painted once and shared by both renderers. Nothing here turns or mirrors either arrow; the
  // component gets both renderers below.
  const SpriteRef arrow = ArrowSprite();
  changer->Add<SpriteRenderer>(left, Renderer(arrow, kWhite, kDetailOrder));
  changer->Add<SpriteRenderer>(right, Renderer(arrow, kWhite, kDetailOrder));
  changer->Add<SpriteRenderer>(reverser, Renderer(SwapSprite(), kWhite, kDetailOrder));
  // Qualified, because inside this class the plain name PaddleChanger means this function and not
  // the component.
  changer->Add<game::PaddleChanger>(changer->Root(),
                                    [left, right, reverser](game::PaddleChanger& c, const ObjectTemplate::Instance& i) {
                                      c._reverserGameObject = i.GameObjectOf(reverser);
                                      c._leftArrowGameObject = i.GameObjectOf(left);
                                      c._rightArrowGameObject = i.GameObjectOf(right);
                                      c._leftArrowSpriteRenderer = i.Get<SpriteRenderer>(left);
                                      c._rightArrowSpriteRenderer = i.Get<SpriteRenderer>(right);
                                    });
  return changer;
}

Template FallingObjectPrefabs::GameCoin() {
  auto coin = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "Game Coin"});
  // Only pictures: this template has no collider and no gameplay component. The glow's lower
  // sorting order keeps it behind the face.
  const auto glow = coin->AddChild(coin->Root(), {.name = "Glow"});
  const auto face = coin->AddChild(coin->Root(), {.name = "Face"});
  coin->Add<SpriteRenderer>(glow, Renderer(SoftGlowPicture(), kCoinGlow, kGlowOrder));
  coin->Add<SpriteRenderer>(face, Renderer(CoinSprite(), kWhite, kBodyOrder));
  return coin;
}

// A coloured burst: quick sparks flung out and falling, round a slower puff.
Template FallingObjectPrefabs::CircleParticles() {
  auto burst = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "Circle Particles"});
  const auto puff = burst->AddChild(burst->Root(), {.name = "Puff"});
  // The sparks would fly 5.5 x 0.5, about 2.75 units, before spread and gravity. The duration of
  // 0.6 is a little longer than their lifetime, so a burst has faded when its system ends.
  burst->Add<ParticleSystem>(burst->Root(), Particles({.startSize = 0.16f,
                                                       .startSpeed = 5.5f,
                                                       .speedSpread = 0.6f,
                                                       .startLifetime = 0.5f,
                                                       .burstCount = 26,
                                                       .gravity = 5.0f,
                                                       .duration = 0.6f}));
  // A second system on a child, since each system has one set of settings. Its 10 large particles
  // move only 1.6 x 0.35, about 0.56 units, and are gone before the sparks; with these a burst is
  // 36 particles.
  burst->Add<ParticleSystem>(puff, Particles({.startSize = 0.34f,
                                              .startSpeed = 1.6f,
                                              .speedSpread = 0.4f,
                                              .startLifetime = 0.35f,
                                              .burstCount = 10,
                                              .duration = 0.4f}));
  return burst;
}

// Shards of a broken circle: small, fast and heavy, with a few larger bits.
Template FallingObjectPrefabs::XParticles() {
  auto burst = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "X Particles"});
  const auto chunks = burst->AddChild(burst->Root(), {.name = "Chunks"});
  // Faster than the coloured sparks and with more than twice their gravity (12 against 5), so the
  // shards drop sooner. A speed spread of 0.35 instead of 0.6 keeps them closer together.
  burst->Add<ParticleSystem>(burst->Root(), Particles({.startSize = 0.1f,
                                                       .startSpeed = 7.0f,
                                                       .speedSpread = 0.35f,
                                                       .startLifetime = 0.45f,
                                                       .burstCount = 18,
                                                       .gravity = 12.0f,
                                                       .duration = 0.5f}));
  // The larger bits are pulled down as well, unlike the puff of the coloured burst, which sets no
  // gravity. Here too the duration is just over the lifetime, 0.45 to 0.4.
  burst->Add<ParticleSystem>(chunks, Particles({.startSize = 0.22f,
                                                .startSpeed = 3.0f,
                                                .speedSpread = 0.5f,
                                                .startLifetime = 0.4f,
                                                .burstCount = 7,
                                                .gravity = 9.0f,
                                                .duration = 0.45f}));
  return burst;
}

// Paints every picture and builds all five templates in this call, so it is work for a load and
// not for a frame. Each assignment replaces the entry of its type, and entries of other types stay
// as they are. Both bursts use one pool size.
void FallingObjectPrefabs::ConfigurePools(PoolController& pools) {
  using PoolType = PoolController::PoolType;
  using PoolParticleType = PoolController::PoolParticleType;
  pools._poolDictionary[PoolType::Circle] = {.GameObjectPrefab = Ref(Circle()), .Amount = kCirclePoolSize};
  pools._poolDictionary[PoolType::PaddleChanger] = {.GameObjectPrefab = Ref(PaddleChanger()),
                                                    .Amount = kPaddleChangerPoolSize};
  pools._poolDictionary[PoolType::GameCoin] = {.GameObjectPrefab = Ref(GameCoin()), .Amount = kGameCoinPoolSize};
  pools._poolParticleDictionary[PoolParticleType::CircleParticles] = {.GameObjectPrefab = Ref(CircleParticles()),
                                                                      .Amount = kParticlePoolSize};
  pools._poolParticleDictionary[PoolParticleType::XParticles] = {.GameObjectPrefab = Ref(XParticles()),
                                                                 .Amount = kParticlePoolSize};
}

}  // namespace game
