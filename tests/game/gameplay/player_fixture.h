// The play field with the player on it: the play loop's fixture, a main camera
// as the game scene has it (field of view from the portrait screen), and the
// player built by its prefab on the paddle line, its hooks bound into the play
// loop. Helpers hold a finger or the mouse at a world x on the paddle line.
// PlayingPlayerTest starts a song with quiet waves and the player slid in.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/player_prefab.h"
#include "tests/game/gameplay/world_fixture.h"

class PlayerTest : public WorldTest {
 protected:
  using Player = game::PlayerController;
  static constexpr float CameraZ = -27.5f;

  void SetUp() override {
    WorldTest::SetUp();
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, CameraZ});
    _camera = &cameraObject.AddComponent<engine::Camera>();
    _camera->SetFieldOfView(7.0f * (960.0f / 540.0f) + 20.0f);
    _player = &game::PlayerPrefab::Build(nullptr, {0.5f, PaddleLine, 0});
    Player::BindHooks(_world->hooks);
  }

  float X() const { return _player->transform().Position().x; }
  void SetX(float x) {
    const engine::Vector3 p = _player->transform().Position();
    _player->transform().SetPosition({x, p.y, p.z});
  }
  engine::Transform& LeftPaddle() const { return *_player->_leftPaddleTransform.Get(); }
  engine::Transform& RightPaddle() const { return *_player->_rightPaddleTransform.Get(); }

  // The screen point of a world x on the paddle line.
  engine::Vector2 ScreenAt(float worldX) const { return _camera->WorldToScreenPoint({worldX, PaddleLine, 0}).xy(); }
  void TouchAt(float worldX, int finger = 0) {
    engine::Input::FeedTouch(finger, engine::TouchPhase::Began, ScreenAt(worldX));
  }
  void MouseAt(float worldX) {
    engine::Input::FeedMousePosition(ScreenAt(worldX));
    engine::Input::FeedMouseButton(0, true);
  }

  engine::Camera* _camera = nullptr;
  Player* _player = nullptr;
};

// A song in play with quiet waves and the player slid in to x 0.
class PlayingPlayerTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    PlayQuietly(_script);
    Step();  // the slide-in of length 0 ends in the tween pass
    ASSERT_FLOAT_EQ(X(), 0.0f);
  }
  engine::ScriptedRandomSource _script;
};
