/*
 * Turns the score of a finished game into a signed step on the saved modifier. Awake sizes _base
 * once, in the instance that claims the singleton, and AdjustFairness raises it to the length of
 * the current run. The sign of _consecutiveGamesCounter tells which way the run goes, its size is
 * the exponent.
 */
#include "game/gameplay/fairness_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "game/services/save/save_game_controller.h"

namespace game {

FairnessController* FairnessController::Instance = nullptr;

namespace {

// The sizing of the base is in steps of this, whatever _delta is.
constexpr float kBaseStep = 0.1f;
constexpr float kSizingDelta = 0.001f;

float SumOfPowers(float base, int highestPower) {
  float sum = 0.0f;
  for (int power = highestPower; power >= 0; --power) sum += std::pow(base, static_cast<float>(power));
  return sum;
}

}  // namespace

void FairnessController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  _base = CalculateBase(_maximumConsecutiveGames, _maximumFairnessModifier);
}

void FairnessController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

float FairnessController::CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier) {
  if (maximumConsecutiveGames <= 0 || maximumFairnessModifier <= 0.0f) return 0.0f;
  float base = 0.0f;
  while (true) {
    const float next = base + kBaseStep;
    if (next == base) {
      // A base this large no longer moves by a step: the maximum is out of reach.
      engine::Log::Warning(fmt::format("FairnessController - no base reaches {} in {} games; using {}",
                                       maximumFairnessModifier, maximumConsecutiveGames, base));
      return base;
    }
    base = next;
    const float sum = SumOfPowers(base, maximumConsecutiveGames);
    // For 7 games and 0.2 the powers must sum to 200: base 1.9 gives about 188, base 2.0 gives
    // 255, so about 2.0 is returned. The infinity test ends the loop when the sum overflows.
    if (kSizingDelta * sum >= maximumFairnessModifier || std::isinf(sum)) return base;
  }
}

void FairnessController::AdjustFairness() {
  if (_targetScore <= 0) return;
  SaveGameController* save = SaveGameController::Instance;
  if (save == nullptr) {
    engine::Log::Error("FairnessController - no save record to adjust; the game is not counted");
    return;
  }
  SaveGameData& record = save->SaveGameData();
  if (record.Score < _targetScore) {
    // A change of direction restarts at 0, not 1, so its first step is _delta times 1. The first
    // game after launch already counts from 0 to 1, or to -1 below.
    _consecutiveGamesCounter = _consecutiveGamesCounter >= 0 ? _consecutiveGamesCounter + 1 : 0;
    _recentPerformanceDirection = 1;
  } else {
    _consecutiveGamesCounter = _consecutiveGamesCounter <= 0 ? _consecutiveGamesCounter - 1 : 0;
    _recentPerformanceDirection = -1;
  }
  // With _delta 0.001 and base 2, weak games after a good run add 0.001, 0.002, then 0.004; good
  // games subtract in the same way.
  const float step = _delta * static_cast<float>(_recentPerformanceDirection) *
                     std::pow(_base, static_cast<float>(std::abs(_consecutiveGamesCounter)));
  // Not std::clamp: a negative maximum from the scene must give 0, not undefined behaviour.
  record.AlphaModifier = std::max(0.0f, std::min(record.AlphaModifier + step, _maximumFairnessModifier));
  save->SaveGame();
}

}  // namespace game
