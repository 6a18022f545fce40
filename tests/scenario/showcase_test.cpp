// The engine showcase, run headless as the program runs it: a click on its Play
// button is heard and bursts particles, and the drawn frame has the button, the
// title text and the filled bar where they belong.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/scenes/showcase_controller.h"
#include "game/scenes/showcase_scene.h"
#include "tests/scenario/showcase_run.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

class ShowcaseTest : public ::testing::Test, protected ShowcaseRun {
 protected:
  void SetUp() override { StartShowcase(3); }
  void TearDown() override { StopShowcase(); }

  Rgb PixelAt(Vector2 screenPoint) {
    PixelBuffer frame = _frontEnd->Capture();
    int x = static_cast<int>(std::lround(screenPoint.x));
    int y = frame.height - 1 - static_cast<int>(std::lround(screenPoint.y));
    const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  void Click(Vector2 at) {
    _pointer = at;
    _pressed = true;
    _frontEnd->RunFrames(2);
    _pressed = false;
    _frontEnd->RunFrames(1);
  }
};

bool Near(Rgb a, Rgb b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(ShowcaseTest, ClickingPlayIsHeardAndBurstsParticles) {
  auto* showcase = GameObject::Find("Showcase");
  ASSERT_NE(showcase, nullptr);
  auto* sound = showcase->GetComponent<AudioSource>();
  auto* burst = GameObject::Find("Burst")->GetComponent<ParticleSystem>();
  ASSERT_FALSE(sound->IsPlaying());
  ASSERT_EQ(burst->ParticleCount(), 0u);

  Click(PointIn("Play Button"));

  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_GT(burst->ParticleCount(), 0u);
  _frontEnd->RunSeconds(1.0);
  EXPECT_FALSE(sound->IsPlaying()) << "the click sound is an eighth of a second long";
}

TEST_F(ShowcaseTest, FrameShowsButtonTitleAndFilledBar) {
  const Rgb accent{0, 204, 255};
  EXPECT_TRUE(Near(PixelAt(PointIn("Play Button", {0.1f, 0.5f})), accent)) << "the button's face";

  // The word "Chroma" is drawn in the accent colour somewhere along the title's left half.
  bool titleInk = false;
  for (float f = 0.05f; f < 0.5f && !titleInk; f += 0.005f)
    for (float g = 0.3f; g < 0.7f && !titleInk; g += 0.05f) titleInk = Near(PixelAt(PointIn("Title", {f, g})), accent, 40);
  EXPECT_TRUE(titleInk);

  // The bar starts filled to 15%: green at its left end, the empty track at its right.
  auto* fill = GameObject::Find("Fill")->GetComponent<Image>();
  ASSERT_LT(fill->FillAmount(), 0.3f);
  const Rgb green{50, 205, 50};
  EXPECT_TRUE(Near(PixelAt(PointIn("Progress", {0.08f, 0.5f})), green));
  EXPECT_FALSE(Near(PixelAt(PointIn("Progress", {0.9f, 0.5f})), green));
}
