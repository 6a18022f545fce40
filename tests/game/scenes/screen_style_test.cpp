// The skin in use reaches every screen: the game scene built with a style whose
// every colour differs from the game's own shows its labels only in that
// style's colours, and no picture keeps a colour of the game's own skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/screen_style.h"
#include "game/util/color_extension.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Color;
using game::ScreenStyle;

// Every colour a style holds, its text styles' included.
void ForEachColor(ScreenStyle& s, const std::function<void(Color&)>& visit) {
  // A colour added to the style belongs in this list too. One left out keeps the game's own value
  // in TestStyle and is missing from what ColorsOf returns, so a label drawn in it would count as
  // foreign to the style.
  for (Color* color : {&s.PanelColor,
                       &s.PanelEdgeColor,
                       &s.TitleColor,
                       &s.BodyColor,
                       &s.DimColor,
                       &s.PrimaryColor,
                       &s.SecondaryColor,
                       &s.CoinColor,
                       &s.LeftAccent,
                       &s.RightAccent,
                       &s.TrackColor,
                       &s.DialogBackdropColor,
                       &s.TopBarColor,
                       &s.TopBarEdgeColor,
                       &s.StripColor,
                       &s.TaglineBackingColor,
                       &s.ResultShadeColor,
                       &s.CreditsPillColor,
                       &s.SettingsScreenColor,
                       &s.ProgressionScreenColor,
                       &s.LockedColor,
                       &s.LockedSolidColor,
                       &s.CannotAffordColor,
                       &s.RippleColor,
                       &s.RecordColor,
                       &s.RecordGrooveColor,
                       &s.FieldColor,
                       &s.FieldTextColor,
                       &s.PlaceholderColor,
                       &s.ListColor,
                       &s.FormBackdropColor,
                       &s.LinkColor,
                       &s.GameplayFrameColor,
                       &s.GameplayInteriorColor,
                       &s.GameplayTroughColor,
                       &s.GameplayCaptionColor,
                       &s.StrikeColor,
                       &s.MultiplierColor,
                       &s.MissionBarColor,
                       &s.GameplayLineColor,
                       &s.CityStartColor,
                       &s.SplashBackgroundColor,
                       &s.SplashHaloColor,
                       &s.FieldBackgroundColor,
                       &s.GameEnderLineColor,
                       &s.JoystickBaseColor,
                       &s.JoystickKnobColor,
                       &s.Headline.TextColor,
                       &s.ScreenTitle.TextColor,
                       &s.DialogTitle.TextColor,
                       &s.PageTitle.TextColor,
                       &s.Body.TextColor,
                       &s.DialogBody.TextColor,
                       &s.ListBody.TextColor,
                       &s.FormBody.TextColor,
                       &s.FormField.TextColor,
                       &s.Small.TextColor,
                       &s.FormSmall.TextColor,
                       &s.Caption.TextColor,
                       &s.Number.TextColor,
                       &s.PanelTitle.TextColor,
                       &s.PanelScore.TextColor,
                       &s.PanelMultiplier.TextColor,
                       &s.PanelTracking.TextColor})
    visit(*color);
  for (Color& color : s.CountdownLightColors) visit(color);
  for (Color& color : s.RecordLabelColors) visit(color);
}

// Takes the style by value because ForEachColor hands out references that can be written to; the
// caller's style stays as it was.
std::vector<Color> ColorsOf(ScreenStyle style) {
  std::vector<Color> colors;
  ForEachColor(style, [&](Color& color) { colors.push_back(color); });
  return colors;
}

// A skin of its own: every colour a shade no colour of the game's skin has, keeping its opacity.
ScreenStyle TestStyle() {
  ScreenStyle style = ScreenStyle::Default();
  // The running number picks the shade: the 1st colour gets red 0.011 and green 0.513, the 30th
  // red 0.33 and green 0.513 again. As 37 and 29 share no factor, a pair of red and green returns
  // only after 1073 colours, and both stay below 1.
  int next = 0;
  ForEachColor(style, [&](Color& color) {
    ++next;
    color =
        Color{0.011f * static_cast<float>(next % 37), 0.5f + 0.013f * static_cast<float>(next % 29), 0.321f, color.a};
  });
  return style;
}

// Alike but for opacity, which the screens' fades change.
bool SameShade(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The comparison is exact, which works for colours copied from the style unchanged; one blended or
// tinted on its way to a label matches nothing here.
bool HasShade(const std::vector<Color>& colors, Color color) {
  return std::any_of(colors.begin(), colors.end(), [&](Color c) { return SameShade(c, color); });
}

// Points the data folder at a temporary one, so that the game scene neither reads nor writes the
// data of the machine the tests run on.
class ScreenStyleTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::DataFolder::SetOverride(_folder.Path()); }
  // Runs before the fixture's members are destroyed, so the override is gone before the folder it
  // names.
  void TearDown() override { engine::DataFolder::SetOverride({}); }

  testsupport::TempFolder _folder;
};

// The style and the privacy screen each hold this colour, one as a Color and one as hex text; the
// two must be changed together.
TEST_F(ScreenStyleTest, TheGamesOwnFieldTextIsThePickedMonthsColour) {
  EXPECT_EQ(ScreenStyle::Default().FieldTextColor,
            game::ColorExtension::HexToColor(game::UIPrivacyController::kPickedMonthColor));
}

// The scene test below rests on this: if a test shade equalled one of the game's own, a label
// still in the old skin could pass for one in the new.
TEST_F(ScreenStyleTest, TheTestStyleSharesNoShadeWithTheGamesOwn) {
  const std::vector<Color> own = ColorsOf(ScreenStyle::Default());
  for (Color color : ColorsOf(TestStyle())) EXPECT_FALSE(HasShade(own, color));
}

// What the scene's build made, as it left it: before any Awake, where the
// controllers set colours of their own (a picked month's, a pool's texts).
struct Drawn {
  std::string name;
  std::string text;
  Color color;
};

TEST_F(ScreenStyleTest, EveryScreenOfTheGameSceneTakesTheStyleInUse) {
  engine::Engine engine(
      engine::EngineConfig{.randomSeed = 3, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  const ScreenStyle style = TestStyle();
  // Comes before the scene is loaded, because the build takes its colours from the style in use at
  // that moment.
  ScreenStyle::Use(style);
  std::vector<Drawn> labels;
  std::vector<Drawn> images;
  engine::SceneDefinition definition = game::GameScene::Definition();
  // The capture copies the original build before the assignment replaces it; calling
  // definition.build from inside would make the wrapper call itself. The two lists are captured by
  // reference and are filled when the scene is built, not here.
  definition.build = [build = definition.build, &labels, &images](engine::Scene& scene) {
    build(scene);
    std::vector<engine::Label*> madeLabels;
    // Inactive objects count as well, or the screens that start hidden would go unchecked.
    engine::GameObject::FindObjectsOfType(madeLabels, /*includeInactive=*/true);
    // Name, text and colour are copied out, since the objects may change or go once the scene
    // wakes.
    for (const engine::Label* label : madeLabels)
      labels.push_back({label->gameObject().Name(), std::string(label->Text()), label->GetColor()});
    std::vector<engine::Image*> madeImages;
    engine::GameObject::FindObjectsOfType(madeImages, /*includeInactive=*/true);
    for (const engine::Image* image : madeImages) images.push_back({image->gameObject().Name(), "", image->GetColor()});
  };
  engine::SceneManager::Register(std::move(definition));
  engine::SceneManager::LoadScene(game::GameScene::Name);
  engine.Step(1.0 / 60.0);
  ASSERT_NE(engine::GameObject::Find(game::GameScene::kTopBarName), nullptr) << "the game scene is built";

  const std::vector<Color> ours = ColorsOf(style);
  // The shades that would betray the old skin: the game's own, less any the test style also has
  // and less white.
  std::vector<Color> left = ColorsOf(ScreenStyle::Default());
  // Untinted pictures are white whatever the skin.
  left.erase(std::remove_if(left.begin(), left.end(),
                            [&](Color c) { return HasShade(ours, c) || SameShade(c, Color::White()); }),
             left.end());

  // A floor on the count, because the loop below would pass over an empty list without a word.
  EXPECT_GT(labels.size(), 40u) << "every screen's labels";
  for (const Drawn& label : labels)
    EXPECT_TRUE(HasShade(ours, label.color))
        << label.name << " (\"" << label.text << "\") is not in a colour of the style in use: " << label.color.r << " "
        << label.color.g << " " << label.color.b;
  EXPECT_GT(images.size(), 40u) << "every screen's pictures";
  // Pictures get a looser check than labels: a picture may have a colour that is in neither skin,
  // such as the white of an untinted one, so only the game's own shades are refused.
  for (const Drawn& image : images)
    EXPECT_FALSE(HasShade(left, image.color))
        << image.name << " keeps a colour of the game's own skin: " << image.color.r << " " << image.color.g << " "
        << image.color.b;
  // Ends the engine while the lists still exist; they are declared after it and would otherwise be
  // destroyed first, with the registered build still referring to them.
  engine.Shutdown();
}

}  // namespace
