// Text through SDL2_ttf: widths, white runs to be tinted, one font object per
// size and style, the bounded run cache, and a missing font file.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/asset_folder.h"
#include "engine/render/font_library.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sdl_font.h"
#include "render_fixture.h"

using namespace engine;

namespace {
FontLibrary& Fonts() { return Engine::Current().Service<FontLibrary>(); }
}  // namespace

TEST_F(RenderTest, WidthsGrowWithTextSizeAndWeight) {
  Font& regular = Fonts().Get(24);
  Font& bold = Fonts().Get(24, true);
  Font& large = Fonts().Get(48);
  EXPECT_EQ(regular.PixelSize(), 24);
  EXPECT_TRUE(bold.Bold());
  EXPECT_EQ(regular.MeasureWidth(""), 0);
  int chroma = regular.MeasureWidth("Chroma");
  EXPECT_GT(chroma, 24 * 2);
  EXPECT_GT(regular.MeasureWidth("Chroma Catch"), chroma);
  EXPECT_GT(bold.MeasureWidth("Chroma"), chroma);
  EXPECT_NEAR(large.MeasureWidth("Chroma"), 2 * chroma, 4);
  EXPECT_GT(regular.LineHeight(), 24);
  EXPECT_GT(regular.Ascent(), 12);
  EXPECT_LT(regular.Ascent(), regular.LineHeight());
  EXPECT_GT(regular.MeasureWidth("Größe ✓"), 0) << "UTF-8";
}

TEST_F(RenderTest, OneFontPerSizeAndStyleWithSaneSizes) {
  EXPECT_EQ(&Fonts().Get(20), &Fonts().Get(20));
  EXPECT_NE(&Fonts().Get(20), &Fonts().Get(20, true));
  EXPECT_NE(&Fonts().Get(20), &Fonts().Get(21));
  EXPECT_EQ(Fonts().Get(1).PixelSize(), 4);
  EXPECT_EQ(Fonts().Get(100000).PixelSize(), 512);
  EXPECT_EQ(Fonts().OpenFontCount(), 5u);
}

TEST_F(RenderTest, RunsAreWhiteAndTakeTheVertexColour) {
  Font& font = Fonts().Get(32, true);
  TextureRef run = font.RenderRun("HI");
  ASSERT_TRUE(run);
  EXPECT_NEAR(run->Width(), font.MeasureWidth("HI"), 2);
  EXPECT_GE(run->Height(), 32);
  EXPECT_EQ(font.RenderRun(""), nullptr);

  renderer().BeginFrame(Color::Black());
  QuadBatch batch(1);
  batch.AddRect({0.0f, 0.0f, static_cast<float>(run->Width()), static_cast<float>(run->Height())}, {0.0f, 0.0f, 1.0f, 1.0f},
                Color{0.0f, 1.0f, 0.0f, 1.0f});
  batch.Draw(renderer(), run.get());
  renderer().EndFrame();
  PixelBuffer frame = renderer().ReadPixels();
  int lit = 0;
  for (int y = 0; y < run->Height(); ++y)
    for (int x = 0; x < run->Width(); ++x) {
      Rgba p = PixelAt(frame, x, y);
      EXPECT_EQ(p[0], 0);
      EXPECT_EQ(p[2], 0);
      if (p[1] > 200) ++lit;
    }
  EXPECT_GT(lit, 100) << "the letters show in the tint";
}

TEST_F(RenderTest, RunCacheKeepsRecentTextWithinItsBound) {
  SdlFont font(FontLibrary::FontPath(false), 16, false, /*cacheLimit=*/3);
  ASSERT_TRUE(font.Loaded());
  TextureRef a = font.RenderRun(renderer(), "a");
  TextureRef b = font.RenderRun(renderer(), "b");
  TextureRef c = font.RenderRun(renderer(), "c");
  EXPECT_EQ(font.RenderRun(renderer(), "a"), a) << "cached";
  TextureRef d = font.RenderRun(renderer(), "d");  // evicts b, the least recently used
  EXPECT_EQ(font.CachedRuns(), 3u);
  EXPECT_EQ(font.RenderRun(renderer(), "c"), c);
  EXPECT_NE(font.RenderRun(renderer(), "b"), b) << "drawn again";
  EXPECT_EQ(font.CachedRuns(), 3u);
  EXPECT_NE(font.RenderRun(renderer(), "a"), a) << "a was the oldest when b came back";

  // A run cached on a renderer that is gone is drawn again on the new one.
  auto other = SdlRenderer::Offscreen(8, 8);
  TextureRef moved = font.RenderRun(*other, "c");
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, c);
  EXPECT_TRUE(moved->Valid());
}

TEST_F(RenderTest, WithoutARendererTextMeasuresButDoesNotDraw) {
  RenderSystem::Get().SetRenderer(nullptr);
  Font& font = Fonts().Get(18);
  EXPECT_GT(font.MeasureWidth("score"), 0);
  EXPECT_EQ(font.RenderRun("score"), nullptr);
}

TEST_F(RenderTest, MissingFontFileIsLoggedAndDrawsNothing) {
  std::vector<std::string> errors;
  auto id = Log::Subscribe([&](std::string_view message, std::string_view, LogType type) {
    if (type == LogType::Error) errors.emplace_back(message);
  });
  AssetFolder::SetPath("/nonexistent/assets");
  Font& font = Fonts().Get(30);
  AssetFolder::SetPath("");
  Log::Unsubscribe(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/assets/fonts/DejaVuSans.ttf"), std::string::npos) << errors[0];
  EXPECT_EQ(font.MeasureWidth("text"), 0);
  EXPECT_EQ(font.RenderRun("text"), nullptr);
  EXPECT_GT(font.LineHeight(), 0) << "layout still has a line height";
}

TEST(AssetFolderTest, SetterThenEnvironmentThenBuildFolder) {
  AssetFolder::SetPath("");
  ::unsetenv("CHROMA_ASSET_DIR");
  EXPECT_EQ(AssetFolder::Path(), CHROMA_ASSET_DIR);
  ::setenv("CHROMA_ASSET_DIR", "/opt/chroma/share", 1);
  EXPECT_EQ(AssetFolder::Path(), "/opt/chroma/share");
  EXPECT_EQ(AssetFolder::Resolve("fonts/a.ttf"), "/opt/chroma/share/fonts/a.ttf");
  AssetFolder::SetPath("/usr/share/chroma/");
  EXPECT_EQ(AssetFolder::Resolve("fonts/a.ttf"), "/usr/share/chroma/fonts/a.ttf");
  AssetFolder::SetPath("");
  ::unsetenv("CHROMA_ASSET_DIR");
}
