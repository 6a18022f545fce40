// The developer overlay: the corner table and its swaps, containers active
// only while they hold a panel, the on-screen log's rolling four entries, the
// FPS panel's arithmetic, colours and number formats, and its device sections.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/debug/debug_controller.h"
#include "game/debug/debug_fps.h"
#include "game/debug/debug_screen.h"

namespace {

using game::DebugController;
using game::DebugFPS;
using game::DebugScreen;
using Anchor = DebugController::AnchorType;

// Each test gets its own engine and builds its debug object asleep: DebugObject adds the
// controller, the test adds panels and sets their fields, and Start switches the object on so that
// everything wakes with those settings. Frame then advances the engine by a sixtieth of a second,
// which is when queued panel moves and destroyed objects take effect. A field such as _anchor has
// to be set before Start to count as the panel's starting corner.
class DebugOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  }

  // The debug object as the scene makes it: a canvas below it and the overlay root below that.
  engine::GameObject& DebugObject() {
    engine::GameObject& object = engine::GameObject::Create("Debug");
    // Switched off before any component is added, so that nothing wakes until _debugGO is set and
    // the test has finished its own setup.
    object.SetActive(false);
    engine::GameObject& canvas = engine::GameObject::CreateUI("Debug Canvas", &object.transform());
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& overlay = engine::GameObject::CreateUI("Debug", &canvas.transform());
    auto& controller = object.AddComponent<DebugController>();
    controller._debugGO = overlay;
    return object;
  }
  // Activation is what wakes the components, so call this once the fields are in place.
  static void Start(engine::GameObject& object) { object.SetActive(true); }
  void Frame() { _engine->Step(1.0 / 60); }

  std::unique_ptr<engine::Engine> _engine;
};

// A swap changes the side and keeps the row. The two centres have no opposite side and map to
// themselves, which makes a tap there harmless.
TEST(DebugCornerTable, LeftAndRightSwapAndTheCentresStay) {
  struct Case {
    Anchor from, to;
  } cases[] = {{Anchor::TopLeft, Anchor::TopRight},       {Anchor::TopRight, Anchor::TopLeft},
               {Anchor::BottomLeft, Anchor::BottomRight}, {Anchor::BottomRight, Anchor::BottomLeft},
               {Anchor::TopCenter, Anchor::TopCenter},    {Anchor::BottomCenter, Anchor::BottomCenter}};
  // The anchor is printed as its number because the enum itself has no text form here.
  for (const Case& c : cases) EXPECT_EQ(DebugController::Swapped(c.from), c.to) << static_cast<int>(c.from);
}

TEST(DebugCornerTable, TheCentreCornersAlignTheirTextOppositeWays) {
  using Alignment = engine::Label::HorizontalAlignment;
  EXPECT_EQ(DebugController::TextAlignment(Anchor::TopCenter), Alignment::Right);
  EXPECT_EQ(DebugController::TextAlignment(Anchor::BottomCenter), Alignment::Left);
  EXPECT_EQ(DebugController::ContainerName(Anchor::BottomRight), "Bottom Right");
  // A value cast from outside the table gives an empty name instead of failing.
  EXPECT_EQ(DebugController::ContainerName(static_cast<Anchor>(9)), "");
}

// Follows the FPS panel from one container to another and checks both ends: the one it leaves
// switches off once empty, the one it enters switches on.
TEST_F(DebugOverlayTest, AContainerIsActiveExactlyWhileItHoldsAPanel) {
  engine::GameObject& object = DebugObject();
  object.AddComponent<DebugScreen>();
  auto& fps = object.AddComponent<DebugFPS>();
  fps._anchor = Anchor::BottomRight;
  Start(object);
  auto& controller = *object.GetComponent<DebugController>();
  // The screen's anchor was not set, so this also pins its default corner, the top left.
  EXPECT_TRUE(controller.Container(Anchor::TopLeft)->ActiveSelf());
  EXPECT_TRUE(controller.Container(Anchor::BottomRight)->ActiveSelf());
  EXPECT_FALSE(controller.Container(Anchor::TopRight)->ActiveSelf());

  // The request is remembered and carried out at the next frame, so the parent has to be checked
  // both before and after Frame().
  fps.ChangeAnchorPosition();
  EXPECT_EQ(fps.Panel()->Parent(), controller.Container(Anchor::BottomRight)->rectTransform())
      << "the panel moves at the next frame";
  Frame();
  EXPECT_EQ(fps.Panel()->Parent(), controller.Container(Anchor::BottomLeft)->rectTransform());
  EXPECT_FALSE(controller.Container(Anchor::BottomRight)->ActiveSelf());
  EXPECT_TRUE(controller.Container(Anchor::BottomLeft)->ActiveSelf());

  controller.SetAnchorPosition(static_cast<Anchor>(42), *fps.Panel());
  EXPECT_EQ(fps.Panel()->Parent(), controller.Container(Anchor::BottomLeft)->rectTransform())
      << "a code outside the table places the panel nowhere";
}

// One top and one bottom corner are enough, since the order depends on the row. The nearest place
// to the edge is the first child in a top corner and the last child in a bottom one.
TEST_F(DebugOverlayTest, SharingACornerTheFPSPanelIsNearerTheEdge) {
  for (Anchor corner : {Anchor::TopRight, Anchor::BottomLeft}) {
    engine::GameObject& object = DebugObject();
    object.AddComponent<DebugScreen>()._anchor = corner;
    object.AddComponent<DebugFPS>()._anchor = corner;
    Start(object);
    const engine::Transform& container = *object.GetComponent<DebugController>()->Container(corner)->rectTransform();
    const int fpsIndex = object.GetComponent<DebugFPS>()->Panel()->GetSiblingIndex();
    EXPECT_EQ(fpsIndex, DebugController::IsTopCorner(corner) ? 0 : container.ChildCount() - 1);
    // The frame after Destroy lets the old overlay go before the next corner builds its own.
    engine::GameObject::Destroy(object);
    Frame();
  }
}

// The top centre swaps with itself. A frame is run before the checks because a move would show
// only then; without it the test would pass even with a move still waiting.
TEST_F(DebugOverlayTest, TappingAPanelInTheTopCentreDoesNothing) {
  engine::GameObject& object = DebugObject();
  auto& screen = object.AddComponent<DebugScreen>();
  screen._anchor = Anchor::TopCenter;
  Start(object);
  screen.ChangeAnchorPosition();
  Frame();
  EXPECT_EQ(screen.Anchor(), Anchor::TopCenter);
  EXPECT_EQ(screen.Panel()->Parent(),
            object.GetComponent<DebugController>()->Container(Anchor::TopCenter)->rectTransform());
}

// The limit is left at its default of four. "one" and "five" share the exception colour, so what
// drops out is decided by age and not by level. No frame is run: the label is rewritten as entries
// arrive.
TEST_F(DebugOverlayTest, TheFifthEntryPushesTheFirstOut) {
  engine::GameObject& object = DebugObject();
  auto& screen = object.AddComponent<DebugScreen>();
  Start(object);
  screen.LogException("one");
  screen.Log("two");
  screen.LogWarning("three");
  screen.LogError("four");
  screen.LogException("five");
  EXPECT_EQ(screen.Text()->Text(),
            "<#FFFFFFFF>two</color>\n<#ECE058FF>three</color>\n<#F95B5BFF>four</color>\n<#E35BF9FF>five</color>\n");
}

// Disabled before the object starts, the screen never makes its label, so logging has to cope with
// a null Text() and must not store the entry for later.
TEST_F(DebugOverlayTest, ADisabledScreenBuildsNothingAndIgnoresEntries) {
  engine::GameObject& object = DebugObject();
  object.AddComponent<DebugScreen>().SetEnabled(false);
  Start(object);
  auto& screen = *object.GetComponent<DebugScreen>();
  screen.LogException("lost");
  EXPECT_EQ(screen.Text(), nullptr);
  EXPECT_TRUE(screen.Entries().empty());
}

// CountFrame takes the current time, and the interval began at 0. The two refreshes differ in rate
// and colour, and between them show how the running average is formed.
TEST_F(DebugOverlayTest, FiftyNineFramesOverNinetyEightHundredthsShowSixty) {
  engine::GameObject& object = DebugObject();
  auto& fps = object.AddComponent<DebugFPS>();
  fps._updateInterval = 0.5f;
  Start(object);
  // The time equals the 0.5 s interval exactly, which does not close it; the time has to pass it.
  // These 58 frames are still counted towards the next figure.
  for (int frame = 0; frame < 58; ++frame) ASSERT_FALSE(fps.CountFrame(0.5));
  ASSERT_TRUE(fps.CountFrame(0.98)) << "the frame that closes the interval is counted: 59";
  EXPECT_NEAR(fps.LastFigures().fps, 59 / 0.98, 1e-9);
  // 59 / 0.98 = 60.2 frames a second, shown as 60, with 1000 / 60.2 = 16.61 ms. The average is cut
  // to the whole number 60 before its own time is worked out, hence 1000 / 60 = 16.67.
  EXPECT_EQ(fps.PanelText().rfind("<b><#5BF96FFF>FPS: 60 [16.61 MS]\n<#5BF96FFF>AVG: 60 [16.67 MS]\n", 0), 0u)
      << fps.PanelText();
  EXPECT_EQ(fps.Text()->Text(), fps.PanelText());

  // 9 frames over the next second: 9 fps, and the run's average cut to (60.2 + 9) / 2 = 34.
  for (int frame = 0; frame < 8; ++frame) fps.CountFrame(1.2);
  ASSERT_TRUE(fps.CountFrame(1.98));
  // The new interval runs from 0.98 to 1.98. 9 fps is below 10 and takes the error colour, while
  // the average of 34 keeps the good one, so each line is coloured by its own figure; 1000 / 34 =
  // 29.41.
  EXPECT_EQ(fps.PanelText().rfind("<b><#F95B5BFF>FPS: 9 [111.11 MS]\n<#5BF96FFF>AVG: 34 [29.41 MS]\n", 0), 0u)
      << fps.PanelText();
}

// The scales run in opposite directions: a high frame rate is good, high memory use is bad. A
// frame rate exactly on a limit belongs to the better band: 10 is already a warning rather than an
// error, and 30 is already good.
TEST_F(DebugOverlayTest, FrameRatesAndMemoryTakeTheirColoursAtTheThresholds) {
  DebugFPS fps;
  // The colours are references to the panel's own fields, so the table follows a change of palette
  // but must not outlive fps.
  struct Case {
    double value;
    const std::string& fpsColour;
    const std::string& memoryColour;
  } cases[] = {{9.99, fps._errorColor, fps._goodColor},      {10, fps._warningColor, fps._goodColor},
               {20, fps._warningColor, fps._goodColor},      {26, fps._warningColor, fps._warningColor},
               {29.9, fps._warningColor, fps._warningColor}, {30, fps._goodColor, fps._warningColor},
               {50, fps._goodColor, fps._errorColor},        {60, fps._goodColor, fps._errorColor}};
  for (const Case& c : cases) {
    EXPECT_EQ(fps.FrameRateColor(c.value), c.fpsColour) << c.value;
    EXPECT_EQ(fps.MemoryColor(c.value), c.memoryColour) << c.value;
  }
  // The rate is held at 0.00001 or more before dividing, so a rate of 0 gives a huge but finite
  // 100,000,000 ms.
  EXPECT_EQ(DebugFPS::FrameTimeMs(0), 1000.0 / 0.00001) << "no division by zero";
}

// Both lines take the colour of the total: 0.5 MB allocated would be good by itself, yet it is
// shown as a warning because the total is 26. Numbers have no leading zero and no idle decimals.
// With _fontAsset set, the bold tags are left out.
TEST_F(DebugOverlayTest, TheMemoryLinesShowMegabytesInTheirColour) {
  DebugFPS fps;
  fps._fpsData = false;
  std::string text;
  fps.BuildText({.totalMemoryMb = 26, .allocatedMemoryMb = 0.5}, text);
  EXPECT_EQ(text, "<b><#ECE058FF>MEM TOTAL: 26 MB\n<#ECE058FF>MEM ALLOC: .5 MB\n<#C3C3C3FF><size=4.5></b>");
  fps._fontAsset = true;
  // The same string is passed again and must be replaced, not appended to. 60.125 rounds up to
  // 60.13.
  fps.BuildText({.totalMemoryMb = 60.125, .allocatedMemoryMb = 0.004}, text);
  EXPECT_EQ(text, "<#F95B5BFF>MEM TOTAL: 60.13 MB\n<#F95B5BFF>MEM ALLOC:  MB\n<#C3C3C3FF><size=4.5>")
      << "0.004 rounds to nothing in the two-decimal form";
}

// First every section is on, then some are switched off and some figures are missing, to tell a
// section that is off from one that has nothing to show.
TEST_F(DebugOverlayTest, TheDeviceSectionsFollowTheirSwitches) {
  DebugFPS fps;
  fps._fpsData = fps._memory = false;
  fps._fontAsset = true;
  fps._platform = fps._cpuModel = fps._gpuModel = fps._gpuApi = fps._gpuSpec = fps._ramSize = fps._screenData =
      fps._deviceModel = true;
  engine::DisplayFacts display{.graphicsDeviceName = "Mesa Intel(R) UHD",
                               .graphicsApiName = "opengl",
                               .graphicsApiVersion = "SDL 2.26.5 (opengl)",
                               .shaderLevel = 45,
                               .displayWidth = 1920,
                               .displayHeight = 1080,
                               .refreshRate = 60,
                               .windowWidth = 540,
                               .windowHeight = 960,
                               .dpi = 96};
  DebugFPS::Figures figures{.operatingSystem = "Debian (Linux 6.1 x86_64)",
                            .runtimePlatform = "Android",
                            .processorType = "Ryzen 5",
                            .processorCount = 12,
                            .systemMemoryMb = 16000,
                            .deviceModel = "Desktop",
                            .display = &display};
  std::string text;
  fps.BuildText(figures, text);
  EXPECT_EQ(text,
            "<#C3C3C3FF><size=4.5>OS: Debian (Linux 6.1 x86_64) [Android]\nCPU: Ryzen 5 [12 cores]\n"
            "GPU: Mesa Intel(R) UHD\nGPU: SDL 2.26.5 (opengl) [opengl]\nGPU: SM: 4.5, VRAM: N/A\n"
            "RAM: 16000 MB\nSCR: 1920x1080@60Hz [window size: 540x960, DPI: 96]\nModel: Desktop\n");

  // figures holds a pointer to display, so these changes reach the second text without setting it
  // again. Video memory now replaces "N/A", a DPI of 0 drops out of the screen line, and a RAM
  // size of 0 drops its whole line although _ramSize is still on.
  display.graphicsMemoryMb = 2048;
  display.dpi = 0;
  figures.systemMemoryMb = 0;
  fps._platform = fps._cpuModel = fps._gpuModel = fps._gpuApi = fps._deviceModel = false;
  fps.BuildText(figures, text);
  EXPECT_EQ(text, "<#C3C3C3FF><size=4.5>GPU: SM: 4.5, VRAM: 2048 MB\nSCR: 1920x1080@60Hz [window size: 540x960]\n");
}

// The tens digit is the major version and the units digit the minor one, so 45 reads 4.5 and 10
// reads 1.0. Values below 10 or above 99 do not fit that form.
TEST(DebugShaderLevel, OnlyTwoDigitLevelsAreShown) {
  struct Case {
    int level;
    const char* text;
  } cases[] = {{45, "4.5"}, {10, "1.0"}, {99, "9.9"}, {5, "N/A"}, {100, "N/A"}, {0, "N/A"}};
  for (const Case& c : cases) EXPECT_EQ(DebugFPS::ShaderLevelText(c.level), c.text) << c.level;
}

// Hides the overlay for 90 frames, 1.5 seconds, then shows it for 62, just over a second and
// enough for a refresh at the default interval. Counting has to start afresh when shown, or the
// hidden 1.5 seconds would be divided among the first visible frames and give a very low rate.
TEST_F(DebugOverlayTest, TheOverlayTogglesAndAHiddenPanelCountsNothing) {
  engine::GameObject& object = DebugObject();
  auto& fps = object.AddComponent<DebugFPS>();
  Start(object);
  auto& controller = *object.GetComponent<DebugController>();
  EXPECT_TRUE(controller.Shown());
  controller.ToggleShown();
  EXPECT_FALSE(controller.Shown());
  for (int frame = 0; frame < 90; ++frame) Frame();
  EXPECT_TRUE(fps.PanelText().empty()) << "hidden, the panel neither counts nor refreshes";

  controller.ToggleShown();
  for (int frame = 0; frame < 62; ++frame) Frame();
  EXPECT_NE(fps.PanelText().find("FPS: 60 ["), std::string::npos)
      << "the time spent hidden is not taken for slow frames: " << fps.PanelText();
}

}  // namespace
