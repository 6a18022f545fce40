// Viewport edges in world space for a known camera, and the cached main camera.
#include "game/util/camera_extension.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"

namespace game {
namespace {

using engine::Camera;
using engine::Vector3;

// Compares the eight viewport edge points with values worked out by trigonometry, and follows the
// main camera lookup while cameras are created and destroyed. MakeCamera gives each camera the
// same tag, position and lens, and the fixture's engine lasts for one test.
class CameraExtensionTest : public ::testing::Test {
 protected:
  engine::Engine engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};

  static Camera& MakeCamera(const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    // Both cameras of the second test carry this tag, so the second can take over when the first
    // is gone.
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    camera.SetNearClipPlane(0.3f);
    return camera;
  }
};

TEST_F(CameraExtensionTest, ViewportPointsLieOnTheNearPlane) {
  // Fixes the aspect at 540 / 960 = 0.5625, which the horizontal half extent below depends on.
  engine::Screen::SetSize(540, 960);
  Camera& camera = MakeCamera("camera");
  // At 0.3 in front: height 2 * 0.3 * tan(30 deg), width height * 540 / 960.
  const float halfH = 0.3f * std::tan(30.0f * 3.14159265f / 180.0f);  // 0.1732
  const float halfW = halfH * 540.0f / 960.0f;                         // 0.0974
  struct Case {
    const char* name;
    Vector3 (*point)(const Camera&);
    float x, y;
  };
  using C = CameraExtension;
  const Case cases[] = {
      {"TopLeft", C::ViewportTopLeftToWorldPoint, -halfW, halfH},
      {"TopRight", C::ViewportTopRightToWorldPoint, halfW, halfH},
      {"BottomRight", C::ViewportBottomRightToWorldPoint, halfW, -halfH},
      {"BottomLeft", C::ViewportBottomLeftToWorldPoint, -halfW, -halfH},
      {"MiddleTop", C::ViewportMiddleTopToWorldPoint, 0, halfH},
      {"MiddleRight", C::ViewportMiddleRightToWorldPoint, halfW, 0},
      {"MiddleBottom", C::ViewportMiddleBottomToWorldPoint, 0, -halfH},
      {"MiddleLeft", C::ViewportMiddleLeftToWorldPoint, -halfW, 0},
  };
  for (const Case& c : cases) {
    Vector3 p = c.point(camera);
    EXPECT_NEAR(p.x, c.x, 1e-5f) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-5f) << c.name;
    // The camera stands at z = -10 and the near plane is 0.3 in front of it, hence -9.7.
    EXPECT_NEAR(p.z, -9.7f, 1e-5f) << c.name;
  }
  // Holds the expected values themselves to literals, independent of the formula above.
  EXPECT_NEAR(halfH, 0.173205f, 1e-5f);
  EXPECT_NEAR(halfW, 0.097428f, 1e-5f);
}

TEST_F(CameraExtensionTest, MainIsKeptUntilThatCameraIsFreed) {
  // This null is not kept: the next call finds the camera made in between.
  EXPECT_EQ(CameraExtension::Main(), nullptr);
  Camera& first = MakeCamera("first");
  EXPECT_EQ(CameraExtension::Main(), &first);
  Camera& second = MakeCamera("second");
  EXPECT_EQ(CameraExtension::Main(), &first);  // taken once, not looked up again

  engine::GameObject::Destroy(first.gameObject());
  // A frame runs between Destroy and the lookup, so that the first camera is really gone when Main
  // is asked again.
  engine.Step(1.0 / 60);
  EXPECT_EQ(CameraExtension::Main(), &second);
}

}  // namespace
}  // namespace game
