// Keeps the save record's fairness modifier (AlphaModifier) following the
// player's recent results: a game that falls short of the target score raises
// it, one that reaches the target lowers it, and runs of games the same way move
// it in growing, geometric steps. Clamped to 0 .. _maximumFairnessModifier and
// saved after every adjustment. The run length lives in memory only, so it
// starts at 0 with every launch.
//
// A game-wide singleton; the game-over screen calls AdjustFairness once per game,
// after it has stored the score. Main thread only.
#pragma once

#include "engine/core/component.h"

namespace game {

class FairnessController : public engine::Component {
 public:
  // The live controller, or nullptr.
  static FairnessController* Instance;

  // Set by the scene before Awake.
  // Separates a weak game (below) from a good one; 0 or less switches the controller off.
  int _targetScore = 0;
  float _maximumFairnessModifier = 0.2f;
  // The run length that the step base is sized for.
  int _maximumConsecutiveGames = 7;
  // The first step.
  float _delta = 0.001f;

  // One step from the save record's Score of the game just ended, then a save.
  void AdjustFairness();

  // The smallest multiple of 0.1 whose powers n, n-1, ..., 0 sum, times 0.001, to
  // at least m: steps from 0.001 up to a run of n games then add up to about m.
  // 0 when n or m is not positive. Where single precision cannot get there (the
  // sum outgrows it or 0.1 no longer moves the base), the last base tried.
  static float CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Positive: weak games in a row; negative: good games in a row.
  int _consecutiveGamesCounter = 0;
  float _base = 0.0f;
  // +1 after a weak game, -1 after a good one.
  int _recentPerformanceDirection = 0;
};

}  // namespace game
