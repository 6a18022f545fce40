// Two headless runs of the showcase with the same seed and the same input go
// the same way, frame by frame; another seed does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/frontend/headless/frame_state_hash.h"
#include "tests/scenario/showcase_run.h"

namespace {

class DeterminismTest : public ::testing::Test, protected ShowcaseRun {
 protected:
  static constexpr int kFrames = 240;

  // The frame hashes of one run: Play is pressed on frames 60 and 61, the
  // volume slider dragged over frames 120 to 130.
  std::vector<std::uint64_t> Run(std::uint32_t seed) {
    StartShowcase(1, seed);
    std::vector<std::uint64_t> hashes;
    hashes.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
      _pressed = frame == 60 || (frame >= 120 && frame <= 130);
      if (frame >= 59 && frame <= 62) _pointer = PointIn("Play Button");
      if (frame >= 119 && frame <= 131) {
        const float along = 0.9f - 0.7f * static_cast<float>(frame - 119) / 12.0f;
        _pointer = PointIn("Slider", {along, 0.5f});
      }
      _frontEnd->RunFrames(1);
      hashes.push_back(engine::FrameStateHash::Current());
    }
    _draws = engine::Random::DrawCount();
    StopShowcase();
    return hashes;
  }

  std::uint64_t _draws = 0;

  static int FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
  }
};

TEST_F(DeterminismTest, TheSameSeedGivesTheSameStateEveryFrame) {
  const std::vector<std::uint64_t> first = Run(11);
  const std::vector<std::uint64_t> second = Run(11);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(FirstDifference(first, second), -1) << "the runs part at that frame";
  EXPECT_NE(first.front(), first.back()) << "the scene moves: the hash follows it";
  EXPECT_GT(_draws, 0u) << "the click on Play drew random numbers";
}

TEST_F(DeterminismTest, AnotherSeedPartsTheRuns) {
  const std::vector<std::uint64_t> first = Run(11);
  const std::vector<std::uint64_t> other = Run(12);
  EXPECT_NE(FirstDifference(first, other), -1) << "the hash must see what the random draws change";
}

}  // namespace
