// Nothing is created or destroyed during play: once the engine showcase has run
// for a while, its frames make no heap allocation, neither at rest nor while the
// song list is dragged, nor when a frame logs a line and saves the game. The scene runs headless as the program runs it (software
// drawing, loopback sound); this program counts operator new.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/transform_tween.h"
#include "engine/ui/event_system.h"
#include "game/debug/debug.h"
#include "game/debug/debug_file.h"
#include "engine/ui/label.h"
#include "game/scenes/showcase_scene.h"
#include "game/services/save/save_game_controller.h"
#include "tests/scenario/showcase_run.h"
#include "tests/support/allocation/counting_allocator.h"
#include "tests/support/temp_folder.h"

using namespace engine;
using alloc_test::AllocationScope;
using alloc_test::CountingAllocator;

namespace {

// A score that counts every frame, as the game's score and FPS figures do, and
// a camera shake started again every so often, as a strike does.
class CountingScore : public Component {
 public:
  static constexpr int kShakeEvery = 20;
  int frames = 0;
  int shakes = 0;

 protected:
  void Update() override {
    ++frames;
    auto written = fmt::format_to_n(_text, sizeof _text, "Score {:06}", frames * 37);
    GetComponent<Label>()->SetText(std::string_view(_text, written.size));
    if (frames % kShakeEvery == 0) {
      TransformTween::ShakePosition(Camera::Main()->transform(), 0.2f, 0.3f, 12);
      ++shakes;
    }
  }

 private:
  char _text[32] = {};
};

// Keeps the compiler from leaving out an allocation whose result is unused.
void Escape(void* p) { asm volatile("" : : "g"(p) : "memory"); }

constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 60;

class ShowcaseAllocationTest : public ::testing::Test, protected ShowcaseRun {
 protected:
  void SetUp() override { StartShowcase(kWarmUpFrames); }
  void TearDown() override { StopShowcase(); }

  // Runs frames, the pointer moving up by so many screen pixels before each.
  void RunFrames(int frames, int pixelsUpPerFrame = 0) {
    for (int i = 0; i < frames; ++i) {
      _pointer.y += static_cast<float>(pixelsUpPerFrame);
      _frontEnd->RunFrame();
    }
  }
  // The same, counting: the allocations they made (Report says where, on failure).
  std::size_t CountedFrames(int frames, int pixelsUpPerFrame = 0) {
    AllocationScope scope;
    RunFrames(frames, pixelsUpPerFrame);
    return scope.Stop();
  }

  RectTransform& Rect(const char* name) {
    GameObject* object = GameObject::Find(name);
    if (!object || !object->rectTransform()) throw std::runtime_error(std::string("no UI object named ") + name);
    return *object->rectTransform();
  }

};

}  // namespace

// The counter itself: if this program's operator new were not the one in use
// (a sanitizer's, say), the tests below would pass for nothing.
TEST(CountingAllocatorTest, CountsEveryKindOfNewOnTheArmedThread) {
  struct alignas(64) Aligned {
    char bytes[64];
  };
  auto before = std::make_unique<int>(1);  // not armed yet: not counted
  AllocationScope scope;
  auto single = std::make_unique<int>(7);
  std::vector<double> block(64);
  auto aligned = std::make_unique<Aligned>();
  auto array = std::make_unique<char[]>(16);
  Escape(single.get());
  Escape(block.data());
  Escape(aligned.get());
  Escape(array.get());
  before.reset();  // freeing is not allocating
  EXPECT_EQ(scope.Stop(), 4u);
  EXPECT_NE(CountingAllocator::Report().find("allocation 4:"), std::string::npos) << "each one's call stack is kept";
}

TEST_F(ShowcaseAllocationTest, SteadyFramesAllocateNothing) {
  std::uint64_t drawnBefore = RenderSystem::Get().FramesDrawn();
  std::size_t allocations = CountedFrames(kCountedFrames);
  EXPECT_EQ(allocations, 0u) << CountingAllocator::Report();
  EXPECT_EQ(RenderSystem::Get().FramesDrawn(), drawnBefore + kCountedFrames) << "every counted frame was drawn";
}

// The press, the drag threshold and the first frames of a drag may set things up
// once (a pointer record, a handler's state); after that, a pointer moving the
// list frame after frame allocates nothing, and neither do the release and the
// list coasting on after it.
TEST_F(ShowcaseAllocationTest, DraggingTheSongListAllocatesNothingOnceUnderWay) {
  constexpr int kDragWarmUpFrames = 6;
  constexpr int kDragFrames = 30;
  constexpr int kPixelsPerFrame = 3;
  RectTransform& content = Rect("Content");
  _pointer = PointIn("Song List");
  RunFrames(2);  // hover first: the press is a frame of its own
  _pressed = true;
  RunFrames(kDragWarmUpFrames, kPixelsPerFrame);  // the press and the start of the drag
  const PointerEventData* mouse = EventSystem::Current().FindPointer(-1);
  ASSERT_NE(mouse, nullptr);
  ASSERT_TRUE(mouse->dragging) << "the warm-up moved past the drag threshold";

  float before = content.AnchoredPosition().y;
  std::size_t dragging = CountedFrames(kDragFrames, kPixelsPerFrame);
  EXPECT_EQ(dragging, 0u) << CountingAllocator::Report();
  EXPECT_TRUE(EventSystem::Current().FindPointer(-1)->dragging);
  EXPECT_NEAR(content.AnchoredPosition().y - before, kDragFrames * kPixelsPerFrame / Rect("Canvas").LocalScale().y, 1.0f)
      << "the list followed the finger";

  _pressed = false;
  float released = content.AnchoredPosition().y;
  std::size_t coasting = CountedFrames(kDragFrames);
  EXPECT_EQ(coasting, 0u) << CountingAllocator::Report();
  EXPECT_FALSE(EventSystem::Current().FindPointer(-1)->dragging);
  EXPECT_NE(content.AnchoredPosition().y, released) << "the list kept moving after the release";
}

// The disk work goes to the background writer, whose thread is not counted; the
// frame itself only copies the record and the line.
TEST_F(ShowcaseAllocationTest, AFrameThatLogsALineAndSavesAllocatesNothing) {
  testsupport::TempFolder folder;
  DataFolder::SetOverride(folder.Path());
  GameObject& services = GameObject::Create("Services");
  services.AddComponent<game::DebugFile>();
  auto& save = services.AddComponent<game::SaveGameController>();
  auto frameThatLogsAndSaves = [&](int frame) {
    game::Debug::Log("WorldController - wave spawned");
    game::Debug::LogWarning(frame);
    save.SaveGameData().Score = frame;
    save.SaveGame();
    _frontEnd->RunFrame();
  };
  for (int frame = 0; frame < 30; ++frame) frameThatLogsAndSaves(frame);

  AllocationScope scope;
  for (int frame = 30; frame < 30 + kCountedFrames; ++frame) frameThatLogsAndSaves(frame);
  EXPECT_EQ(scope.Stop(), 0u) << CountingAllocator::Report();

  save.WaitUntilSaved();
  GameObject::Destroy(services);
  _frontEnd->RunFrame();  // gone before its folder is
  DataFolder::SetOverride({});
  auto saved = engine::TextFile::Read(folder / "GameData.dat");
  ASSERT_TRUE(saved.Ok()) << saved.Error();
  EXPECT_NE(saved.Value().find(fmt::format("\"Score\": {},", 30 + kCountedFrames - 1)), std::string::npos)
      << "the saves did reach the disk";
}

// A label whose text changes every frame and a camera shake every 20 frames:
// once the score's glyphs are in the atlas and the shakes' records are warm,
// such frames allocate nothing either, and the label's text is really new each time.
TEST_F(ShowcaseAllocationTest, CountingLabelAndShakesAllocateNothing) {
  GameObject& object = GameObject::CreateUI("Counting Score", &Rect("Canvas"));
  object.rectTransform()->SetSizeDelta({600.0f, 80.0f});
  Label& label = object.AddComponent<Label>();
  label.SetFontSize(48.0f);
  CountingScore& score = object.AddComponent<CountingScore>();
  RunFrames(kWarmUpFrames);

  const int shakesBefore = score.shakes;
  const std::string textBefore = label.Text();
  const int passesBefore = label.LayoutPasses();
  std::size_t allocations = CountedFrames(kCountedFrames);
  EXPECT_EQ(allocations, 0u) << CountingAllocator::Report();
  EXPECT_EQ(score.shakes - shakesBefore, kCountedFrames / CountingScore::kShakeEvery);
  EXPECT_NE(label.Text(), textBefore);
  EXPECT_EQ(label.LayoutPasses() - passesBefore, kCountedFrames) << "laid out anew every frame";
}

// A frame of play has all of these at once: the score counting, a strike's shake
// now and then, a log line and a save. Together they allocate nothing either.
TEST_F(ShowcaseAllocationTest, AFrameWithACountingLabelAShakeALogLineAndASaveAllocatesNothing) {
  testsupport::TempFolder folder;
  DataFolder::SetOverride(folder.Path());
  GameObject& services = GameObject::Create("Services");
  services.AddComponent<game::DebugFile>();
  auto& save = services.AddComponent<game::SaveGameController>();
  GameObject& object = GameObject::CreateUI("Counting Score", &Rect("Canvas"));
  object.rectTransform()->SetSizeDelta({600.0f, 80.0f});
  Label& label = object.AddComponent<Label>();
  label.SetFontSize(48.0f);
  CountingScore& score = object.AddComponent<CountingScore>();
  auto frameOfPlay = [&](int frame) {
    game::Debug::Log("WorldController - circle caught");
    save.SaveGameData().Score = frame;
    save.SaveGame();
    _frontEnd->RunFrame();
  };
  for (int frame = 0; frame < kWarmUpFrames; ++frame) frameOfPlay(frame);

  const int shakesBefore = score.shakes;
  const std::string textBefore = label.Text();
  AllocationScope scope;
  for (int frame = kWarmUpFrames; frame < kWarmUpFrames + kCountedFrames; ++frame) frameOfPlay(frame);
  EXPECT_EQ(scope.Stop(), 0u) << CountingAllocator::Report();
  EXPECT_EQ(score.shakes - shakesBefore, kCountedFrames / CountingScore::kShakeEvery);
  EXPECT_NE(label.Text(), textBefore);

  save.WaitUntilSaved();
  GameObject::Destroy(services);
  _frontEnd->RunFrame();  // gone before its folder is
  DataFolder::SetOverride({});
  auto saved = engine::TextFile::Read(folder / "GameData.dat");
  ASSERT_TRUE(saved.Ok()) << saved.Error();
  EXPECT_NE(saved.Value().find(fmt::format("\"Score\": {},", kWarmUpFrames + kCountedFrames - 1)),
            std::string::npos)
      << "the saves did reach the disk";
}
