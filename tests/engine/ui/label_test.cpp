// Labels: line layout, alignment, colour runs and the layout cache.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/label.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/recording_renderer.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;
using ui_test::RecordingRenderer;

class LabelTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _canvas = &MakeCanvas();
  }
  Label& MakeLabel(Vector2 size, const std::string& text, float fontSize = 20.0f) {
    RectTransform& rt = MakeRect(_canvas->transform(), "Label", {0.0f, 0.0f}, size);
    Label& label = rt.gameObject().AddComponent<Label>();
    label.SetFontSize(fontSize);
    label.SetText(text);
    return label;
  }
  void Draw() {
    _renderer.BeginFrame(Color::Black());
    _canvas->Draw(_renderer, DrawContext{nullptr, 540, 960});
  }

  Canvas* _canvas = nullptr;
  RecordingRenderer _renderer{540, 960};
};

// Font size 20: 10 px per character, lines 25 px apart.
TEST_F(LabelTest, WrapsAtSpacesWithinTheWidth) {
  Label& label = MakeLabel({100.0f, 200.0f}, "aaa bbb ccc dddddddddddd e");
  const auto& lines = label.Lines(1.0f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].segments[0].text, "aaa bbb");  // "aaa bbb ccc" would be 110 px
  EXPECT_EQ(lines[1].segments[0].text, "ccc");
  EXPECT_EQ(lines[2].segments[0].text, "dddddddddddd");  // too long for any line: it overflows alone
  EXPECT_EQ(lines[3].segments[0].text, "e");
  EXPECT_FLOAT_EQ(lines[0].width, 70.0f);
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 100.0f);

  label.SetWordWrap(false);
  EXPECT_EQ(label.Lines(1.0f).size(), 1u);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 260.0f);
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 25.0f);
}

TEST_F(LabelTest, BreaksAtNewlinesAndKeepsStylesInOneLine) {
  Label& label = MakeLabel({400.0f, 200.0f}, "ab<b>cd</b>\n<size=40>x</size>y");
  const auto& lines = label.Lines(1.0f);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].segments[1].x, 20.0f);
  EXPECT_FLOAT_EQ(lines[0].width, 20.0f + 24.0f);  // bold characters are 12 px
  EXPECT_FLOAT_EQ(lines[1].height, 50.0f);          // the tallest font of the line
  EXPECT_FLOAT_EQ(label.PreferredHeight(), 25.0f + 50.0f);
}

TEST_F(LabelTest, AlignsLinesInTheRectangle) {
  // The rectangle spans x 220..320 and y 430..530 on the screen (canvas y down: 430..530).
  Label& label = MakeLabel({100.0f, 100.0f}, "ab");
  struct Case {
    Label::HorizontalAlignment h;
    Label::VerticalAlignment v;
    float left;
    float top;
  };
  const Case cases[] = {
      {Label::HorizontalAlignment::Left, Label::VerticalAlignment::Top, 220.0f, 430.0f},
      {Label::HorizontalAlignment::Center, Label::VerticalAlignment::Middle, 260.0f, 467.5f},
      {Label::HorizontalAlignment::Right, Label::VerticalAlignment::Bottom, 300.0f, 505.0f},
  };
  for (const Case& c : cases) {
    label.SetAlignment(c.h, c.v);
    Draw();
    ASSERT_EQ(_renderer.draws.size(), 1u);
    Rect quad = RecordingRenderer::Bounds(_renderer.draws[0]);
    EXPECT_FLOAT_EQ(quad.x, c.left);
    EXPECT_FLOAT_EQ(quad.y, c.top);
    EXPECT_FLOAT_EQ(quad.width, 20.0f);
    EXPECT_FLOAT_EQ(quad.height, 25.0f);
  }
}

TEST_F(LabelTest, ColourTagsTintTheirRunsWithTheLabelAlpha) {
  Label& label = MakeLabel({400.0f, 100.0f}, "<#FF0000FF>red</color> plain");
  label.SetColor({0.0f, 0.0f, 1.0f, 0.5f});
  Draw();
  ASSERT_EQ(_renderer.draws.size(), 1u) << "every glyph of one font is on one atlas";
  const auto& vertices = _renderer.draws[0].vertices;
  ASSERT_EQ(vertices.size(), 8u * 6u) << "a quad per letter, none for the space";
  EXPECT_EQ(vertices.front().color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_EQ(vertices[3 * 6 - 1].color, (Color{1.0f, 0.0f, 0.0f, 0.5f})) << "the last letter of the tag";
  EXPECT_EQ(vertices[3 * 6].color, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
  EXPECT_EQ(vertices.back().color, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
}

TEST_F(LabelTest, TruncateDropsLinesThatDoNotFit) {
  Label& label = MakeLabel({100.0f, 60.0f}, "one\ntwo\nthree");
  auto quads = [&] { return _renderer.draws.empty() ? 0u : _renderer.draws[0].vertices.size() / 6; };
  Draw();
  EXPECT_EQ(quads(), 11u);
  label.SetOverflow(Label::OverflowMode::Truncate);
  Draw();
  EXPECT_EQ(quads(), 6u);  // 2 x 25 px fit in 60: "one" and "two"
}

TEST_F(LabelTest, UnchangedLabelsAreNotLaidOutAgain) {
  Label& label = MakeLabel({200.0f, 100.0f}, "<b>score</b> 100");
  Draw();
  int passes = label.LayoutPasses();
  int renders = _fonts.Renders();
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(label.LayoutPasses(), passes);
  EXPECT_EQ(_fonts.Renders(), renders);

  // A colour change recolours the quads only.
  label.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
  Draw();
  EXPECT_EQ(label.LayoutPasses(), passes);
  EXPECT_EQ(_renderer.draws.back().vertices[0].color, (Color{1.0f, 1.0f, 0.0f, 1.0f}));

  // New text, size or wrap width lay it out again.
  label.SetText("<b>score</b> 200");
  Draw();
  EXPECT_EQ(label.LayoutPasses(), passes + 1);
  label.SetFontSize(30.0f);
  Draw();
  EXPECT_EQ(label.LayoutPasses(), passes + 2);
  label.rectTransform()->SetSizeDelta({300.0f, 100.0f});
  Draw();
  EXPECT_EQ(label.LayoutPasses(), passes + 3);
  // Moving it does not.
  label.rectTransform()->SetAnchoredPosition({40.0f, 40.0f});
  Draw();
  EXPECT_EQ(label.LayoutPasses(), passes + 3);
}

// Glyph quads point into the atlas: when it starts again, a label that did not
// change makes its quads again rather than keep showing the old places.
TEST_F(LabelTest, QuadsAreMadeAgainWhenTheAtlasStartsAgain) {
  Label& label = MakeLabel({200.0f, 100.0f}, "12");
  Draw();
  ASSERT_EQ(label.GetMesh(1.0f).TriangleCount(), 4u);
  int passes = label.LayoutPasses();
  auto& font = static_cast<ui_test::FixedFont&>(_fonts.Get(20, false));
  font.StartAtlasAgain();
  EXPECT_TRUE(label.MeshOutdated());
  Draw();
  EXPECT_FALSE(label.MeshOutdated()) << "rebuilt under the new stamp";
  EXPECT_EQ(label.LayoutPasses(), passes) << "the lines stay; only the quads are made again";
}

TEST_F(LabelTest, TextIsDrawnAtTheCanvasPixelDensity) {
  // A 1080 x 1920 screen with a 540 x 960 reference: one unit is two pixels,
  // so 20-unit text is set in a 40-pixel font and measures the same in units.
  Screen::SetSize(1080, 1920);
  auto& scaler = _canvas->gameObject().AddComponent<CanvasScaler>();
  scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({540.0f, 960.0f});
  Label& label = MakeLabel({200.0f, 100.0f}, "abcd");
  _renderer = RecordingRenderer(1080, 1920);
  _renderer.BeginFrame(Color::Black());
  _canvas->Draw(_renderer, DrawContext{nullptr, 1080, 1920});
  ASSERT_EQ(_renderer.draws.size(), 1u);
  EXPECT_EQ(label.Lines(2.0f)[0].segments[0].pixelSize, 40);
  EXPECT_FLOAT_EQ(RecordingRenderer::Bounds(_renderer.draws[0]).width, 80.0f);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 40.0f);
}

}  // namespace
