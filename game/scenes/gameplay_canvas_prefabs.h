// The look of the play field's surroundings in the game scene: the two
// world-space panels under the top bar (strikes top-left, score top-right),
// the city on the horizon whose colour WorldController cycles, and the glowing
// lines that sink from the horizon towards the paddles (lineAnimator).
//
// Laid out for the portrait view of the play field: the camera looks along +z
// and shows about x -4.5..4.5 and y -8..8 at z 0, the top bar covers the top
// 1.5 units, circles fall from above y 8 down the tracks at x -2, 0 and 2 to
// the paddles near y -5.5. The falling objects pass under the panels (higher
// sorting order), which catch no pointers, so a finger on them still steers.
//
// Build makes the objects only; the scene binds them: the panels to
// WorldController's hooks (GamePlayCanvas::BindHooks), the city to its
// _citySpriteRenderer, the score label to a UIViewScore.
#pragma once

#include "engine/core/rect_transform.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/label.h"
#include "game/gameplay/game_play_canvas.h"
#include "game/gameplay/line_animator.h"

namespace game {

class GameplayCanvasPrefabs {
 public:
  static constexpr const char* kStrikesPanelName = "Strikes Game Canvas";
  static constexpr const char* kScorePanelName = "Score Game Canvas";
  static constexpr const char* kCityName = "City";
  static constexpr const char* kLinesName = "Background Lines";

  // Panel size in canvas units; one world unit is 100 of them.
  static constexpr float kPanelWidth = 400.0f;
  static constexpr float kPanelHeight = 230.0f;
  static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
  // World centres of the two panels: under the top bar, one on each side.
  static constexpr engine::Vector3 kStrikesPanelPosition{-2.3f, 5.2f, 0.0f};
  static constexpr engine::Vector3 kScorePanelPosition{2.3f, 5.2f, 0.0f};
  // Where the city stands and the lines start: the field's horizon.
  static constexpr engine::Vector3 kHorizon{0.0f, 0.79f, 0.0f};
  static constexpr int kLineCount = 8;

  // Drawing order among the world's drawables: the city and the lines behind the
  // falling objects (0 to 6), the panels in front of them.
  static constexpr int kCitySortingOrder = -30;
  static constexpr int kLinesSortingOrder = -20;
  static constexpr int kPanelSortingOrder = 10;

  struct Built {
    GamePlayCanvas& strikes;
    GamePlayCanvas& score;
    // The score panel's score, for a UIViewScore to write.
    engine::Label& scoreLabel;
    engine::SpriteRenderer& city;
    lineAnimator& lines;
  };

  // Everything above, in the active scene.
  static Built Build();

  // The strikes panel: title, three strike marks, the song's progress bar.
  static GamePlayCanvas& BuildStrikesPanel();
  // The score panel: title, score label, multiplier with its ring, the mission's progress bar.
  static GamePlayCanvas& BuildScorePanel();
  // The city skyline standing on the horizon, a dim grey, so that its tint gives it its hue.
  static engine::SpriteRenderer& BuildCity();
  // The line objects, already spread out as if they had been running a while.
  static lineAnimator& BuildLines();

 private:
  // A world-space canvas of panel size at `position`, with its border picture.
  struct Panel {
    engine::RectTransform& root;
    GamePlayCanvas& canvas;
  };
  static Panel BuildPanel(const char* name, engine::Vector3 position, GamePlayCanvas::GameplayCanvasType type);
  // The title and the tracking bar with its title, the same on both panels.
  static void BuildTitles(Panel& panel, const char* title, const char* trackingTitle);
};

}  // namespace game
