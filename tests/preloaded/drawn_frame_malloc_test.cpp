// A drawn frame in the software renderer makes no heap allocation of the process
// once its pictures are prepared and its glyphs drawn: sprites of several tints,
// labels with white and coloured runs on one glyph atlas, still images and
// filled bars. SDL allocates inside its drawing calls when it has to set a blit
// up again, so this counts malloc, not only new: it runs with the counting shim
// preloaded (tests/support/allocation/preload) and skips without it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/format/number_format.h"
#include "engine/render/backend/sdl/sdl_font.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/picture_atlas.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

using namespace engine;

namespace {

using MallocCount = unsigned long long (*)();

MallocCount PreloadedMallocCount() { return reinterpret_cast<MallocCount>(dlsym(RTLD_DEFAULT, "chroma_malloc_count")); }

RectTransform& Place(Transform& parent, Vector2 topLeft, Vector2 size) {
  RectTransform& r = *GameObject::CreateUI("Element", &parent).rectTransform();
  r.SetAnchors({0, 1}, {0, 1});
  r.SetPivot({0, 1});
  r.SetAnchoredPosition(topLeft);
  r.SetSizeDelta(size);
  return r;
}

// The camera every world scene here looks through.
void MakeCamera() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -30.0f});
  cameraObject.AddComponent<Camera>().SetFieldOfView(40.0f);
}

void MakeWorld() {
  MakeCamera();
  const SpriteRef shapes[] = {ShapeSprites::Disc(64, {.pixelsPerUnit = 64.0f}),
                              ShapeSprites::Coin(64, {.pixelsPerUnit = 64.0f})};
  for (int i = 0; i < 12; ++i) {
    GameObject& object = GameObject::Create("Sprite");
    object.transform().SetPosition(
        {-3.0f + static_cast<float>(i % 4) * 2.0f, -4.0f + static_cast<float>(i / 4) * 2.0f, 0.0f});
    const Color tint = i % 3 == 0 ? Color::White() : Color{1.0f, 0.3f + 0.05f * static_cast<float>(i), 0.2f, 1.0f};
    object.AddComponent<SpriteRenderer>(shapes[i % 2], tint);
  }
}

void MakeInterface() {
  GameObject& canvasObject = GameObject::CreateUI("Canvas");
  canvasObject.AddComponent<Canvas>();
  Transform& root = canvasObject.transform();
  SpriteRef bar = ShapeSprites::RoundedBar(128, 32);
  SpriteRef star = ShapeSprites::Star(64);
  for (int i = 0; i < 6; ++i) {
    auto& image = Place(root, {20.0f + static_cast<float>(i % 3) * 170.0f, -700.0f - static_cast<float>(i / 3) * 80.0f},
                        {150, 60})
                      .gameObject()
                      .AddComponent<Image>();
    image.SetSprite(i % 2 == 0 ? bar : star);
    image.SetColor({0.3f, 0.8f, 1.0f, 0.9f});
    if (i % 2 == 0) {
      image.SetType(Image::Type::Filled);
      image.SetFillMethod(Image::FillMethod::Horizontal);
      image.SetFillAmount(0.3f + 0.1f * static_cast<float>(i));
    }
  }
  for (int i = 0; i < 8; ++i) {
    auto& label =
        Place(root, {20.0f, -20.0f - static_cast<float>(i) * 50.0f}, {500, 44}).gameObject().AddComponent<Label>();
    label.SetFontSize(28.0f);
    label.SetText("Score <#FFD700FF>" + std::to_string(1000 * (i + 1)) + "</color> <color=#FFFFFF80>best</color>");
  }
}

}  // namespace

TEST(DrawnFrameMallocTest, SteadyDrawnFramesMakeNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  auto renderer = SdlRenderer::Offscreen(540, 960);
  RenderSystem::Get().SetRenderer(renderer.get());
  MakeWorld();
  MakeInterface();
  // Glyphs drawn, pictures prepared (they hold still for a few frames first), copies made.
  for (int warm = 0; warm < 20; ++warm) RenderSystem::Get().Tick();
  constexpr int kFrames = 20;
  const unsigned long long before = mallocCount();
  for (int frame = 0; frame < kFrames; ++frame) RenderSystem::Get().Tick();
  const unsigned long long made = mallocCount() - before;
  RenderSystem::Get().SetRenderer(nullptr);
  // A few are allowed for the process's other threads; one per draw would be hundreds.
  EXPECT_LE(made, 5u) << "heap allocations over " << kFrames << " drawn frames";
}

namespace {

struct PlainShape {
  const char* what;
  std::vector<Vertex> corners;  // a fan: (0, 1, 2), (0, 2, 3), ...
  Color color;
};

std::vector<int> FanIndices(std::size_t corners) {
  std::vector<int> indices;
  for (std::size_t i = 1; i + 1 < corners; ++i)
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  return indices;
}

Vertex At(float x, float y, Color color) { return Vertex{{x, y}, color, {0.0f, 0.0f}}; }

}  // namespace

// Plain-coloured geometry (panels, bars, turned shapes) drawn in software:
// SDL fills a triangle that is not half of an upright rectangle, and copies a
// picture scaled past the canvas's edge, through a surface made for that draw.
TEST(DrawnFrameMallocTest, PlainColouredShapesMakeNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  auto renderer = SdlRenderer::Offscreen(540, 960);
  const Color see{0.2f, 0.6f, 0.9f, 0.7f};
  const Color solid{0.9f, 0.3f, 0.1f, 1.0f};
  const PlainShape shapes[] = {
      {"upright panel", {At(20, 20, see), At(220, 20, see), At(220, 120, see), At(20, 120, see)}, see},
      {"turned panel", {At(100, 200, see), At(200, 250, see), At(150, 350, see), At(50, 300, see)}, see},
      {"opaque triangle", {At(300, 300, solid), At(400, 320, solid), At(320, 420, solid)}, solid},
      {"panel across the left edge", {At(-40, 500, see), At(100, 500, see), At(100, 560, see), At(-40, 560, see)}, see},
      {"panel across the bottom right corner",
       {At(480, 900, solid), At(600, 900, solid), At(600, 1000, solid), At(480, 1000, solid)},
       solid},
      {"panel wholly outside", {At(600, 10, see), At(700, 10, see), At(700, 50, see), At(600, 50, see)}, see},
  };
  for (const PlainShape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    const std::vector<int> indices = FanIndices(shape.corners.size());
    auto frame = [&] {
      renderer->BeginFrame(Color::Black());
      renderer->DrawGeometry(nullptr, shape.corners, indices);
      renderer->EndFrame();
    };
    for (int warm = 0; warm < 3; ++warm) frame();
    const unsigned long long before = mallocCount();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(mallocCount() - before, 0u);
  }
}

// Cut to the canvas, a panel across the edge still covers the same pixels inside it.
TEST(DrawnFrameMallocTest, PanelAcrossTheEdgeCoversItsPixelsInside) {
  auto renderer = SdlRenderer::Offscreen(100, 100);
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  const std::vector<Vertex> panel = {At(-50, 10, red), At(30, 10, red), At(30, 40, red), At(-50, 40, red)};
  renderer->BeginFrame(Color::Black());
  renderer->DrawGeometry(nullptr, panel, FanIndices(panel.size()));
  renderer->EndFrame();
  const PixelBuffer pixels = renderer->ReadPixels();
  struct Probe {
    int x, y;
    bool red;
  };
  const Probe probes[] = {{0, 10, true},   {29, 39, true}, {15, 25, true},
                          {30, 25, false}, {0, 40, false}, {0, 9, false}};
  for (const Probe& p : probes) {
    const std::uint8_t* px = &pixels.rgba[(static_cast<std::size_t>(p.y) * 100 + static_cast<std::size_t>(p.x)) * 4];
    EXPECT_EQ(px[0] > 200 && px[1] < 50, p.red) << p.x << "," << p.y;
  }
}

// Pictures that change size every frame (a pulse, a growing bar, a picture
// mirrored or turned half round) are never prepared: SDL's software renderer
// would stretch each through surfaces made for that one draw.
TEST(DrawnFrameMallocTest, PicturesChangingSizeEveryFrameMakeNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  auto renderer = SdlRenderer::Offscreen(540, 960);
  std::vector<std::uint8_t> rgba(64 * 64 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
  TextureRef picture = renderer->CreateTexture(64, 64, rgba.data());
  ASSERT_TRUE(picture);
  const struct {
    const char* what;
    Rect uv;
    Color tint;
  } kinds[] = {{"white", {0, 0, 1, 1}, Color::White()},
               {"tinted", {0, 0, 1, 1}, {1.0f, 0.4f, 0.2f, 1.0f}},
               {"translucent", {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 0.5f}},
               {"mirrored", {1, 0, -1, 1}, {0.3f, 0.9f, 1.0f, 0.8f}},
               {"turned half round", {1, 1, -1, -1}, Color::White()}};
  QuadBatch batch(1);
  auto frame = [&](int step) {
    renderer->BeginFrame(Color::Black());
    renderer->SetClipRect(Rect{0.0f, 0.0f, 540.0f, 900.0f});
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
      const float side = 40.0f + static_cast<float>((step * 3 + static_cast<int>(k) * 11) % 90);
      batch.Clear();
      batch.AddRect({20.0f + static_cast<float>(k) * 100.0f, 100.0f, side, side * 1.5f}, kinds[k].uv, kinds[k].tint);
      batch.Draw(*renderer, picture.get());
    }
    renderer->ClearClipRect();
    renderer->EndFrame();
  };
  for (int warm = 0; warm < 40; ++warm) frame(warm);  // the scratch picture grows to the largest
  const long long stretchedBefore = renderer->StretchedCopies();
  const unsigned long long before = mallocCount();
  for (int step = 0; step < 30; ++step) frame(step);
  EXPECT_EQ(mallocCount() - before, 0u);
  EXPECT_EQ(renderer->StretchedCopies() - stretchedBefore, static_cast<long long>(30 * std::size(kinds)));
}

// A pooled sprite taken again at another tint settles, and its picture is made
// again at that tint: in the place the old one had, with nothing allocated.
TEST(DrawnFrameMallocTest, APreparedPictureRemadeAtANewTintMakesNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  auto renderer = SdlRenderer::Offscreen(540, 960);
  RenderSystem::Get().SetRenderer(renderer.get());
  MakeCamera();
  SpriteRenderer& sprite = GameObject::Create("Circle").AddComponent<SpriteRenderer>(
      ShapeSprites::Disc(64, {.pixelsPerUnit = 64.0f}), Color::White());
  const Color coral{1.0f, 0.44f, 0.38f, 1.0f};
  // Drawn at both tints before (directly while settling, then prepared): what the first draws make is made.
  for (const Color tint : {coral, Color::White()}) {
    sprite.SetColor(tint);
    for (int warm = 0; warm < 3 * PreparedPicture::kStillFrames; ++warm) RenderSystem::Get().Tick();
  }
  const std::size_t textures = renderer->LiveTextureCount();
  sprite.SetColor(coral);
  const unsigned long long before = mallocCount();
  for (int frame = 0; frame < 3 * PreparedPicture::kStillFrames; ++frame) RenderSystem::Get().Tick();
  EXPECT_EQ(mallocCount() - before, 0u);
  EXPECT_EQ(renderer->LiveTextureCount(), textures);
  const PixelBuffer frame = renderer->ReadPixels();
  const auto middle = frame.Pixel(frame.width / 2, frame.height / 2);
  EXPECT_GT(middle[0], 230) << "drawn at the new tint";
  EXPECT_LT(middle[1], 140);
  RenderSystem::Get().SetRenderer(nullptr);
}

namespace {

// An overlay canvas with one label on it, drawn in software.
struct LabelScene {
  Engine engine{EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false}};
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Offscreen(540, 960);
  Label* label = nullptr;

  explicit LabelScene(Vector2 size) {
    RenderSystem::Get().SetRenderer(renderer.get());
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    canvasObject.AddComponent<Canvas>();
    label = &Place(canvasObject.transform(), {20.0f, -40.0f}, size).gameObject().AddComponent<Label>();
    label->SetFontSize(40.0f);
    label->SetBold(true);
    // Earlier frames of a game drew more than this label will: the renderer's own buffers have grown.
    _busy = &Place(canvasObject.transform(), {0.0f, -300.0f}, {540, 600}).gameObject().AddComponent<Label>();
    _busy->SetFontSize(60.0f);
    _busy->SetText("Warm up: WWWW MMMM QQQQ\nWWWW MMMM QQQQ WWWW\nMMMM QQQQ WWWW MMMM");
  }
  // Draws the busy frames, then leaves the label alone on the canvas.
  void WarmUp() {
    for (const float scale : {1.0f, 1.3f, 1.6f, 2.0f, 1.6f}) {
      _busy->gameObject().rectTransform()->SetLocalScale({scale, scale, 1.0f});
      Frame();
    }
    _busy->gameObject().SetActive(false);
    for (int warm = 0; warm < 3; ++warm) Frame();
  }
  ~LabelScene() { RenderSystem::Get().SetRenderer(nullptr); }
  void Frame() { RenderSystem::Get().Tick(); }

 private:
  Label* _busy = nullptr;
};

}  // namespace

// A score that counts up through every digit, a separator and every length,
// its label punched bigger and back, once the label has its room and glyphs.
TEST(DrawnFrameMallocTest, AScoreGrowingThroughItsDigitsAndPunchingMakesNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  LabelScene scene({500, 60});
  Label& score = *scene.label;
  score.ReserveText(14);
  score.ReserveGlyphs("-0123456789,");
  score.SetText("");
  scene.WarmUp();
  // Written before counting: the texts, as the game writes them into kept room.
  std::vector<std::string> totals;
  for (long long value = 1; value <= 2'000'000'000LL; value = value * 10 + value % 9 + 1)
    totals.push_back(NumberFormat::WithThousands(value));
  ASSERT_GE(totals.size(), 9u);
  const std::size_t glyphsBefore = static_cast<SdlFont&>(Label::GetFont(40, true)).GlyphsDrawn();
  RectTransform& rect = *score.gameObject().rectTransform();
  const unsigned long long before = mallocCount();
  for (std::size_t i = 0; i < totals.size(); ++i) {
    score.SetText(totals[i]);
    for (int punch = 0; punch < 6; ++punch) {
      const float scale = 1.0f + 0.3f * static_cast<float>(punch % 3) / 2.0f;
      rect.SetLocalScale({scale, scale, 1.0f});
      scene.Frame();
    }
  }
  EXPECT_EQ(mallocCount() - before, 0u);
  EXPECT_EQ(static_cast<SdlFont&>(Label::GetFont(40, true)).GlyphsDrawn(), glyphsBefore) << "no glyph drawn anew";
  EXPECT_EQ(score.Text(), totals.back());
}

// A line that grows word by word to wrap over more lines, within the room its label keeps.
TEST(DrawnFrameMallocTest, ALabelsTextGrowingWithinItsRoomMakesNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  LabelScene scene({300, 400});
  Label& line = *scene.label;
  const std::string full = "Catch 14 notes in a row, then get 38 points before the third strike!";
  line.ReserveText(full.size());
  line.ReserveGlyphs(full);
  line.SetText("Go");
  scene.WarmUp();
  std::vector<std::string> texts;
  for (std::size_t end = full.find(' '); end != std::string::npos; end = full.find(' ', end + 1))
    texts.push_back(full.substr(0, end));
  texts.push_back(full);
  const unsigned long long before = mallocCount();
  for (const std::string& text : texts) {
    line.SetText(text);
    scene.Frame();
  }
  EXPECT_EQ(mallocCount() - before, 0u);
  EXPECT_GE(line.Lines(1.0f).size(), 3u) << "the full line wraps";
}

// Sprites prepared before the song at one size: one is drawn at a size it
// never had, another first shows (a pooled object taken for the first time).
TEST(DrawnFrameMallocTest, APictureFirstPreparedAtANewSizeDuringASongMakesNoHeapAllocation) {
  const MallocCount mallocCount = PreloadedMallocCount();
  if (!mallocCount) GTEST_SKIP() << "needs the malloc-counting shim preloaded (LD_PRELOAD)";
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  auto renderer = SdlRenderer::Offscreen(540, 960);
  RenderSystem::Get().SetRenderer(renderer.get());
  MakeCamera();
  const SpriteRef disc = ShapeSprites::Disc(64, {.pixelsPerUnit = 64.0f});
  GameObject& growing = GameObject::Create("Growing");
  growing.AddComponent<SpriteRenderer>(disc, Color::White());
  GameObject& later = GameObject::Create("Later");
  later.transform().SetPosition({3.0f, 3.0f, 0.0f});
  later.AddComponent<SpriteRenderer>(disc, Color{0.3f, 0.9f, 1.0f, 1.0f});
  for (int warm = 0; warm < 3 * PreparedPicture::kStillFrames; ++warm) RenderSystem::Get().Tick();
  later.SetActive(false);
  RenderSystem::Get().Tick();
  PictureAtlas::Shared().KeepRoom(*renderer);  // the song's set-up
  growing.transform().SetLocalScale({1.7f, 1.7f, 1.0f});
  later.SetActive(true);
  const std::size_t textures = renderer->LiveTextureCount();
  const unsigned long long before = mallocCount();
  for (int frame = 0; frame < 3 * PreparedPicture::kStillFrames; ++frame) RenderSystem::Get().Tick();
  EXPECT_EQ(mallocCount() - before, 0u);
  EXPECT_EQ(renderer->LiveTextureCount(), textures);
  const PixelBuffer frame = renderer->ReadPixels();
  const auto middle = frame.Pixel(frame.width / 2, frame.height / 2);
  EXPECT_GT(middle[0], 230) << "the grown disc is drawn";
  RenderSystem::Get().SetRenderer(nullptr);
}
