// The splash's pictures painted ahead on other threads, while a window opens,
// look the same as those the splash paints itself, and are taken once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/scenes/splash_scene.h"
#include "tests/engine/core/engine_fixture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class SplashSceneTest : public EngineTest {
 protected:
  // Opens the splash and returns the pixels of its halo and logo.
  std::vector<std::vector<std::uint8_t>> OpenAndLook() {
    SceneManager::Register(game::SplashScene::Definition());
    SceneManager::LoadScene(game::SplashScene::Name);
    Step();
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const char* name : {"Halo", "Velmora Logo"}) {
      GameObject* object = GameObject::Find(name);
      EXPECT_NE(object, nullptr) << name;
      const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
      const engine::PixelBuffer* pixels = image && image->Sprite() ? image->Sprite()->Pixels() : nullptr;
      EXPECT_NE(pixels, nullptr) << name;
      pictures.push_back(pixels ? pixels->rgba : std::vector<std::uint8_t>{});
    }
    return pictures;
  }
};

}  // namespace

TEST_F(SplashSceneTest, PicturesPaintedAheadLookTheSameAndAreTakenOnce) {
  const auto paintedInPlace = OpenAndLook();
  game::SplashScene::PaintAhead();
  const auto paintedAhead = OpenAndLook();
  ASSERT_EQ(paintedAhead.size(), 2u);
  EXPECT_FALSE(paintedAhead[0].empty());
  EXPECT_EQ(paintedAhead, paintedInPlace);
  const auto paintedAgain = OpenAndLook();
  EXPECT_EQ(paintedAgain, paintedInPlace) << "taken once: the next splash paints its own";
}
