// Text through SDL2_ttf: widths, white glyphs to be tinted, one font object per
// size and style, the glyph atlas (shared by the fonts, each glyph drawn once,
// grown or started again when full, made again on a new renderer), and a missing
// font file.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/asset_folder.h"
#include "engine/render/backend/sdl/sdl_font.h"
#include "engine/render/font_library.h"
#include "engine/render/quad_batch.h"
#include "render_fixture.h"

using namespace engine;

namespace {
// Checks text measuring, glyph placing and atlas upkeep against the offscreen renderer that
// RenderTest attaches before each test. Fonts come in two ways: from the library service of the
// current engine, or as an SdlFont built on the spot where a test needs its counters or a chosen
// atlas side. A glyph's uv is a fraction of the atlas side, so growth changes it while the glyph's
// pixel size stays; the atlas stamp changes with it, and quads built under an older stamp no
// longer fit. Several tests therefore copy glyphs and stamps first, force a change, then compare.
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
  // Twice the size should give about twice the width; the 4 pixels of slack cover advances that do
  // not scale exactly.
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
  // Requested sizes are clamped to 4..512, so 1 opens a 4 px font and 100000 a 512 px one.
  EXPECT_EQ(Fonts().Get(1).PixelSize(), 4);
  EXPECT_EQ(Fonts().Get(100000).PixelSize(), 512);
  // Five different fonts were asked for: 20, 20 bold, 21, and the clamped 4 and 512. The repeated
  // calls for 20 must not add to the count.
  EXPECT_EQ(Fonts().OpenFontCount(), 5u);
}

TEST_F(RenderTest, GlyphsAreWhiteInTheAtlasAndTakeTheVertexColour) {
  Font& font = Fonts().Get(32, true);
  // Held as a copy, so the numbers stay put whatever later GlyphFor calls do to the stored glyph.
  const Glyph h = *font.GlyphFor(U'H');
  EXPECT_GT(h.width, 10.0f);
  EXPECT_GT(h.height, 20.0f);
  EXPECT_LT(h.height, 32.0f) << "trimmed to the ink";
  // offsetY runs from the top of the line to the top of the ink, so adding the height gives the
  // foot of the letter, which for an H is the baseline.
  EXPECT_NEAR(h.offsetY + h.height, font.Ascent(), 2.0f) << "the letter stands on the baseline";
  EXPECT_GE(h.advance, h.width);
  const Glyph space = *font.GlyphFor(U' ');
  EXPECT_EQ(space.width, 0.0f) << "a space is blank";
  EXPECT_GT(space.advance, 0.0f);
  // Text width is the sum of the advances, not of the ink widths, so the blank space counts too;
  // the cast drops the fraction.
  EXPECT_EQ(font.MeasureWidth("H H"), static_cast<int>(h.advance * 2 + space.advance));

  TextureRef atlas = font.Atlas();
  ASSERT_TRUE(atlas);
  renderer().BeginFrame(Color::Black());
  QuadBatch batch(1);
  // The quad has the glyph's own pixel size and sits at the origin, so one texel lands on about
  // one canvas pixel. A green tint multiplies red and blue away and leaves the glyph's own
  // strength in the green channel.
  batch.AddRect({0.0f, 0.0f, h.width, h.height}, h.uv, Color{0.0f, 1.0f, 0.0f, 1.0f});
  batch.Draw(renderer(), atlas.get());
  renderer().EndFrame();
  PixelBuffer frame = renderer().ReadPixels();
  int lit = 0;
  for (int y = 0; y < static_cast<int>(h.height); ++y)
    for (int x = 0; x < static_cast<int>(h.width); ++x) {
      Rgba p = PixelAt(frame, x, y);
      EXPECT_EQ(p[0], 0);
      EXPECT_EQ(p[2], 0);
      // Only nearly solid ink passes 200; the soft edge pixels are left out of the count.
      if (p[1] > 200) ++lit;
    }
  EXPECT_GT(lit, 100) << "the letter shows in the tint";
}

TEST_F(RenderTest, EachGlyphIsDrawnOnceAndTheAtlasIsRefreshedNotRemade) {
  SdlFont font(FontLibrary::FontPath(false), 16, false);
  ASSERT_TRUE(font.Loaded());
  // Measuring alone draws the glyphs. The text has s, c, o, r, e, the space and ten digits: 16
  // different characters.
  font.MeasureWidth("score 0123456789");
  const std::size_t drawn = font.GlyphsDrawn();
  EXPECT_EQ(drawn, 16u) << "one per different character, the space too";
  TextureRef atlas = font.AtlasOn(renderer());
  const unsigned stamp = font.AtlasStamp();
  const std::size_t textures = renderer().LiveTextureCount();
  // 72 scores from 0 to 497, all spelled with the 16 characters already drawn.
  for (int score = 0; score < 500; score += 7) font.MeasureWidth("score " + std::to_string(score));
  EXPECT_EQ(font.GlyphsDrawn(), drawn) << "known glyphs are not drawn again";
  font.MeasureWidth("Zz");
  EXPECT_EQ(font.GlyphsDrawn(), drawn + 2);
  EXPECT_EQ(font.AtlasOn(renderer()), atlas) << "new glyphs refresh the same texture";
  EXPECT_EQ(renderer().LiveTextureCount(), textures);
  EXPECT_EQ(font.AtlasStamp(), stamp) << "glyph places stay";

  // On another renderer the atlas is made there, and quads made before are out of date.
  auto other = SdlRenderer::Offscreen(8, 8);
  TextureRef moved = font.AtlasOn(*other);
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, atlas);
  EXPECT_TRUE(moved->Valid());
  EXPECT_NE(font.AtlasStamp(), stamp);
}

TEST_F(RenderTest, AFullAtlasStartsAgainAndKeepsDrawing) {
  // With the largest side equal to the starting side the atlas cannot grow, so starting again is
  // the only way to make room.
  SdlFont font(FontLibrary::FontPath(false), 24, false, /*atlasSide=*/64, /*largestAtlasSide=*/64);
  ASSERT_TRUE(font.Loaded());
  const unsigned stamp = font.AtlasStamp();
  // Each fresh start raises the stamp and forgets the glyphs placed before it, which is why
  // GlyphCount ends below 26.
  for (char32_t c = U'A'; c <= U'Z'; ++c) font.GlyphFor(c);
  EXPECT_GT(font.AtlasStamp(), stamp) << "26 capitals of 24 px do not fit 64 x 64";
  EXPECT_LT(font.GlyphCount(), 26u);
  const Glyph z = *font.GlyphFor(U'Z');
  EXPECT_GT(z.width, 0.0f) << "the glyph that did not fit is in the new atlas";
  EXPECT_LE(z.uv.x + z.uv.width, 1.0f);
  EXPECT_LE(z.uv.y + z.uv.height, 1.0f);
  SdlFont tiny(FontLibrary::FontPath(false), 200, false, /*atlasSide=*/64, /*largestAtlasSide=*/64);
  const Glyph* huge = tiny.GlyphFor(U'W');
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->width, 0.0f) << "larger than the atlas: blank, but it still advances";
  EXPECT_GT(huge->advance, 0.0f);
}

TEST_F(RenderTest, AnAtlasLeftToItsOwnSizeGrowsAndKeepsItsGlyphs) {
  // Only the starting side is given here, so the atlas may grow, unlike the 64 px limit in the
  // test above.
  SdlFont font(FontLibrary::FontPath(false), 24, false, /*atlasSide=*/64);
  ASSERT_TRUE(font.Loaded());
  const int startSide = font.AtlasSide();
  const Glyph a = *font.GlyphFor(U'A');
  TextureRef before = font.AtlasOn(renderer());
  const unsigned stamp = font.AtlasStamp();
  // '!' to '~' is 0x21 to 0x7E, 94 characters. 'A' is among them and was drawn already, so it is
  // not counted twice.
  for (char32_t c = U'!'; c <= U'~'; ++c) font.GlyphFor(c);
  ASSERT_GT(font.AtlasSide(), startSide) << "the printable ASCII of 24 px do not fit 64 x 64";
  EXPECT_EQ(font.GlyphCount(), 94u) << "growing keeps what was drawn: nothing starts again";
  EXPECT_NE(font.AtlasStamp(), stamp) << "places moved, so quads are made again";
  // Glyphs keep their pixel place when the side grows, so each uv shrinks by old side over new
  // side. Going from 64 to 128, for example, would turn a uv.x of 0.5 into 0.25.
  const float shrink = static_cast<float>(startSide) / static_cast<float>(font.AtlasSide());
  const Glyph moved = *font.GlyphFor(U'A');
  EXPECT_FLOAT_EQ(moved.uv.x, a.uv.x * shrink);
  EXPECT_FLOAT_EQ(moved.uv.width, a.uv.width * shrink);
  EXPECT_EQ(moved.width, a.width);
  TextureRef after = font.AtlasOn(renderer());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Width(), font.AtlasSide()) << "the texture is made again at the new side";
  EXPECT_NE(after, before);
}

// Fonts of every size and style draw into one atlas: one texture, no glyph over
// another, and a growth that one font causes moves the others' places with it.
TEST_F(RenderTest, FontsWithoutAnAtlasOfTheirOwnShareOneThatGrowsForAll) {
  Font& small = Fonts().Get(18);
  Font& bold = Fonts().Get(30, true);
  SdlFont own(FontLibrary::FontPath(false), 18, false, /*atlasSide=*/64);
  ASSERT_EQ(small.Atlas(), bold.Atlas());
  EXPECT_NE(own.AtlasOn(renderer()), small.Atlas()) << "a font given a side keeps its own";
  std::vector<Glyph> glyphs;
  // Gathers the inked glyphs of both fonts, 15 each; the space has no width and so no area to
  // overlap. The copies can be compared only while the atlas keeps its side, because their uvs are
  // fractions of it.
  for (Font* font : {&small, &bold})
    for (char32_t c : std::u32string(U"Score 0123456789"))
      if (const Glyph* glyph = font->GlyphFor(c); glyph && glyph->width > 0) glyphs.push_back(*glyph);
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
      const Rect &a = glyphs[i].uv, &b = glyphs[j].uv;
      // Two rectangles are apart when one ends at or before the start of the other on either axis;
      // touching edges are allowed.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
    }

  const Glyph s = *small.GlyphFor(U'S');
  TextureRef before = small.Atlas();
  const unsigned stamp = small.AtlasStamp();
  SdlFont large(FontLibrary::FontPath(true), 160, true);
  ASSERT_EQ(large.AtlasOn(renderer()), before) << "made without a side, it joins the shared atlas";
  for (char32_t c = U'A'; c <= U'Z'; ++c) large.GlyphFor(c);
  ASSERT_GT(large.AtlasSide(), GlyphAtlas::kSharedSide) << "26 capitals of 160 px do not fit the shared atlas";
  EXPECT_NE(small.AtlasStamp(), stamp) << "every font's quads are made again";
  // The old side is kSharedSide because s was copied before the large font made the shared atlas
  // grow.
  const float shrink = static_cast<float>(GlyphAtlas::kSharedSide) / static_cast<float>(large.AtlasSide());
  const Glyph moved = *small.GlyphFor(U'S');
  EXPECT_FLOAT_EQ(moved.uv.x, s.uv.x * shrink);
  EXPECT_FLOAT_EQ(moved.uv.y, s.uv.y * shrink);
  EXPECT_FLOAT_EQ(moved.uv.width, s.uv.width * shrink);
  EXPECT_EQ(moved.width, s.width);
  TextureRef after = small.Atlas();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Width(), large.AtlasSide());
  EXPECT_EQ(after, bold.Atlas());
}

TEST_F(RenderTest, WithoutARendererTextMeasuresButDoesNotDraw) {
  // Measuring needs only the font file, whereas an atlas texture needs a renderer to live on, so
  // Atlas() gives null here.
  RenderSystem::Get().SetRenderer(nullptr);
  Font& font = Fonts().Get(18);
  EXPECT_GT(font.MeasureWidth("score"), 0);
  EXPECT_EQ(font.Atlas(), nullptr);
}

TEST_F(RenderTest, MissingFontFileIsLoggedAndDrawsNothing) {
  std::vector<std::string> errors;
  // Subscribed before the font is asked for, since the error is logged while it opens. The
  // callback writes to the local vector, so it must be unsubscribed before that vector goes.
  auto id = Log::Subscribe([&](std::string_view message, std::string_view, LogType type) {
    if (type == LogType::Error) errors.emplace_back(message);
  });
  AssetFolder::SetPath("/nonexistent/assets");
  Font& font = Fonts().Get(30);
  // The folder is put back and the log let go before the first ASSERT, which returns at once on
  // failure and would otherwise leave the wrong folder to later tests.
  AssetFolder::SetPath("");
  Log::Unsubscribe(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/assets/fonts/DejaVuSans.ttf"), std::string::npos) << errors[0];
  EXPECT_EQ(font.MeasureWidth("text"), 0);
  // A font that did not load gives null, whereas a glyph too large for its atlas gives a blank one
  // with an advance.
  EXPECT_EQ(font.GlyphFor(U't'), nullptr);
  EXPECT_EQ(font.Atlas(), nullptr);
  EXPECT_GT(font.LineHeight(), 0) << "layout still has a line height";
}

TEST(AssetFolderTest, SetterThenEnvironmentThenBuildFolder) {
  // An empty path means none was set, so the lookup falls through to the environment and then to
  // the folder named by the build's macro.
  AssetFolder::SetPath("");
  ::unsetenv("CHROMA_ASSET_DIR");
  EXPECT_EQ(AssetFolder::Path(), CHROMA_ASSET_DIR);
  ::setenv("CHROMA_ASSET_DIR", "/opt/chroma/share", 1);
  EXPECT_EQ(AssetFolder::Path(), "/opt/chroma/share");
  EXPECT_EQ(AssetFolder::Resolve("fonts/a.ttf"), "/opt/chroma/share/fonts/a.ttf");
  // Set while the environment variable still holds another folder, to show that the setter wins.
  // The trailing slash must not be doubled when a name is joined on.
  AssetFolder::SetPath("/usr/share/chroma/");
  EXPECT_EQ(AssetFolder::Resolve("fonts/a.ttf"), "/usr/share/chroma/fonts/a.ttf");
  AssetFolder::SetPath("");
  ::unsetenv("CHROMA_ASSET_DIR");
}
