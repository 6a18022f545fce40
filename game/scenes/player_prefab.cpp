/*
 * Assembles the player object: two paddles side by side in the hierarchy, each a bar with a
 * trigger box, a glow behind it and a mark on top, all driven by one controller on the parent. The
 * parent stays inactive while the paddles and marks are made and handed to the controller, and is
 * switched on last. Both paddles share one bar picture and one glow picture, so what tells them
 * apart is their tag, their mark and the colour set on their renderers.
 */
#include "game/scenes/player_prefab.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/shape_canvas.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/paddle_glow.h"

namespace game {

using namespace engine;

namespace {

constexpr int kBarPixelsWide = 256;
// A quarter of the width, so 64 pixels. The collider takes its height from kPaddleSize instead, so
// picture and collider agree only while that size keeps the same 4 to 1 shape.
constexpr int kBarPixelsHigh = static_cast<int>(kBarPixelsWide * 0.25f);
// Makes the 256 pixels of the bar span exactly the paddle's width in world units. The glow uses
// the same scale, so its spread stays in proportion to the bar.
constexpr float kPixelsPerUnit = kBarPixelsWide / PlayerPrefab::kPaddleSize.x;
// The glow reaches this far past the bar on every side, pixels of the bar's picture.
constexpr int kGlowSpread = 40;
constexpr int kGlowLayers = 24;
// The bar over its glow, and both over the falling field's background.
constexpr int kGlowSortingOrder = 4;
constexpr int kBarSortingOrder = 5;
constexpr int kMarkSortingOrder = 6;

// Faint rounded bars, each a little smaller than the last, so the light thickens towards the bar.
SpriteRef SoftBarGlow() {
  // 256 + 80 by 64 + 80 gives a picture of 336 x 144, with the bar's area in its middle.
  constexpr int kWidth = kBarPixelsWide + 2 * kGlowSpread;
  constexpr int kHeight = kBarPixelsHigh + 2 * kGlowSpread;
  ShapeCanvas canvas(kWidth, kHeight);
  for (int i = 0; i < kGlowLayers; ++i) {
    // Grows by 40 / 24, about 1.67 pixels a layer: layer 0 fills the whole picture, and layer 23
    // is inset 38.3, leaving a height of 67.3, just outside the 64 of the bar. A radius of half
    // the height keeps the ends fully round at every layer.
    const float inset = static_cast<float>(kGlowSpread) * static_cast<float>(i) / kGlowLayers;
    const float height = static_cast<float>(kHeight) - 2.0f * inset;
    canvas.FillRoundedRect({inset, inset, static_cast<float>(kWidth) - 2.0f * inset, height}, height * 0.5f,
                           Color{1, 1, 1, 0.06f});
  }
  return Sprite::FromPixels(canvas.Finish(), {.name = "PaddleGlow", .pixelsPerUnit = kPixelsPerUnit});
}

}  // namespace

PlayerController& PlayerPrefab::Build(Transform* parent, Vector3 position) {
  GameObject& player = GameObject::Create("Player", parent);
  player.transform().SetPosition(position);
  // Switched off while it is put together, so that the controller wakes with its paddles set.
  player.SetActive(false);
  const Looks looks{.bar = ShapeSprites::RoundedBar(kBarPixelsWide, kBarPixelsHigh,
                                                    {.name = "Paddle", .pixelsPerUnit = kPixelsPerUnit}),
                    .glow = SoftBarGlow()};
  Transform& left = BuildPaddle(player.transform(), "Left Paddle", "LeftPaddle", looks);
  Transform& right = BuildPaddle(player.transform(), "Right Paddle", "RightPaddle", looks);
  GameObject& leftMark = BuildMark(left, MarkPictures::Kind::Left);
  GameObject& rightMark = BuildMark(right, MarkPictures::Kind::Right);
  auto& controller = player.AddComponent<PlayerController>();
  controller._leftPaddleTransform = left;
  controller._rightPaddleTransform = right;
  controller._leftPaddleSpriteRenderer = left.gameObject().GetComponent<SpriteRenderer>();
  controller._rightPaddleSpriteRenderer = right.gameObject().GetComponent<SpriteRenderer>();
  controller._leftPaddleMarkGameObject = leftMark;
  controller._rightPaddleMarkGameObject = rightMark;
  player.SetActive(true);
  return controller;
}

GameObject& PlayerPrefab::BuildMark(Transform& paddle, MarkPictures::Kind kind) {
  GameObject& mark = GameObject::Create("Mark", &paddle);
  auto& renderer = mark.AddComponent<SpriteRenderer>(MarkPictures::Paddle(kind, kPaddleSize));
  renderer.SetSortingOrder(kMarkSortingOrder);
  // Starts hidden by its own switch, so activating the player later does not show it; the
  // controller holds the object to turn it on.
  mark.SetActive(false);
  return mark;
}

Transform& PlayerPrefab::BuildPaddle(Transform& player, const char* name, const char* tag, const Looks& looks) {
  GameObject& paddle = GameObject::Create(name, &player);
  paddle.SetTag(tag);
  auto& bar = paddle.AddComponent<SpriteRenderer>(looks.bar);
  bar.SetSortingOrder(kBarSortingOrder);
  auto& collider = paddle.AddComponent<BoxCollider2D>();
  collider.SetSize(kPaddleSize);
  collider.SetIsTrigger(true);

  // A child of the paddle, so it moves with the bar without code of its own; the follower only has
  // to keep the colour in step.
  GameObject& glowObject = GameObject::Create("Glow", &paddle.transform());
  auto& glow = glowObject.AddComponent<SpriteRenderer>(looks.glow);
  glow.SetSortingOrder(kGlowSortingOrder);
  auto& follower = glowObject.AddComponent<PaddleGlow>();
  follower._barSpriteRenderer = bar;
  follower._glowSpriteRenderer = glow;
  return paddle.transform();
}

}  // namespace game
