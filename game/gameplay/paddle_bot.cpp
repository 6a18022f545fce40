#include "game/gameplay/paddle_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/gameplay/player_controller.h"

namespace game {

namespace {

// After a strike the fall stops for a moment; times are reckoned as if it crept on.
constexpr float kSlowestFall = 0.1f;
// The finger never asks for more than this share of the distance per frame's worth of lead.
constexpr float kShortestLead = 0.05f;
// Objects only fall: one seen higher than last frame went back to its pool and is a new note.
constexpr float kRiseTolerance = 0.01f;
constexpr float kNever = std::numeric_limits<float>::infinity();

float Height(const engine::Handle<engine::GameObject>& object) {
  const engine::GameObject* live = object.Get();
  return live != nullptr ? live->transform().Position().y : 0.0f;
}

}  // namespace

void PaddleBot::SetMissShare(float share) { _missShare = std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 1.0f); }

void PaddleBot::Reset() {
  _decisionCount = 0;
  _circlesDecided = 0;
  _circlesLetGo = 0;
  _aimX = 0.0f;
}

bool PaddleBot::LetsGo(const engine::GameObject& circle) const {
  for (std::size_t i = 0; i < _decisionCount; ++i)
    if (_decisions[i].circle.Get() == &circle) return _decisions[i].letGo;
  return false;
}

std::optional<float> PaddleBot::FingerX(const WorldController& world, const PlayerController& player) {
  if (!world.IsPlaying()) return std::nullopt;
  Observe(world.ActiveCircles());
  const std::size_t count = ReadCircles(world.ActiveCircles(), world.PlayerYPos());
  const Field field{.world = &world,
                    .player = &player,
                    .playerX = player.transform().Position().x,
                    .lineY = world.PlayerYPos(),
                    .fallSpeed = std::max(world.CurrentSpeed(), kSlowestFall),
                    .circles = std::span<const Seen>(_seen.data(), count)};

  // The lowest circle to catch, and the one to catch after it.
  const Seen* target = nullptr;
  const Seen* next = nullptr;
  for (const Seen& circle : field.circles) {
    if (circle.Hazard()) continue;
    if (target != nullptr) {
      next = &circle;
      break;
    }
    target = &circle;
  }
  // The circles to keep off that arrive before the target; one beside it is weighed with the target.
  std::size_t before = field.circles.size();
  if (target != nullptr)
    while (before > 0 && field.circles[before - 1].y >= target->y - _sameRowHeight) --before;
  const std::span<const Seen> ahead = field.circles.first(before);
  const Seen* hazard = nullptr;
  for (const Seen& circle : ahead)
    if (circle.Hazard()) {
      hazard = &circle;
      break;
    }

  const PaddleStateType now = player.CurrentPaddleState();
  const std::optional<float> toward = next != nullptr ? std::optional<float>(CatchCentre(field, *next)) : std::nullopt;
  float aim =
      target != nullptr ? CatchX(field, *target, toward) : std::clamp(0.0f, player.LowestX(now), player.HighestX(now));
  float seconds = target != nullptr ? SecondsUntil(field, *target) : kNever;
  if (hazard != nullptr) {
    aim = Dodge(field, *hazard, PlanPast(field, ahead, target, aim));
    seconds = SecondsUntil(field, *hazard);
  }
  _aimX = aim;
  return FingerFor(field, aim, seconds);
}

std::optional<engine::Vector2> PaddleBot::FingerScreenPoint(const WorldController& world,
                                                            const PlayerController& player,
                                                            const engine::Camera& camera) {
  const std::optional<float> x = FingerX(world, player);
  if (!x) return std::nullopt;
  const engine::Vector3 paddles = player.transform().Position();
  const engine::Vector3 screen = camera.WorldToScreenPoint({*x, paddles.y, paddles.z});
  return engine::Vector2{std::clamp(screen.x, 0.0f, static_cast<float>(engine::Screen::Width())),
                         std::clamp(screen.y, 0.0f, static_cast<float>(engine::Screen::Height()))};
}

void PaddleBot::Observe(std::span<const WorldController::FallingObject> circles) {
  // Both lists keep spawn order, so the search for each circle starts after the last one found.
  std::size_t next = 0;
  std::size_t from = 0;
  for (const WorldController::FallingObject& circle : circles) {
    if (next == kCapacity) break;
    const float y = Height(circle.object);
    std::size_t found = from;
    while (found < _decisionCount && !(_decisions[found].circle == circle.object)) ++found;
    if (found < _decisionCount && y <= _decisions[found].lastY + kRiseTolerance) {
      Decision kept = _decisions[found];
      kept.lastY = y;
      _nextDecisions[next++] = kept;
      from = found + 1;
    } else {
      _nextDecisions[next++] = Decide(circle, y);
    }
  }
  std::copy_n(_nextDecisions.begin(), next, _decisions.begin());
  _decisionCount = next;
}

PaddleBot::Decision PaddleBot::Decide(const WorldController::FallingObject& circle, float y) {
  Decision decision{.circle = circle.object, .lastY = y, .letGo = false};
  if (circle.circle == CircleType::Avoid) return decision;
  decision.letGo = RollLetGo();
  ++_circlesDecided;
  if (decision.letGo) ++_circlesLetGo;
  return decision;
}

bool PaddleBot::RollLetGo() {
  // The certain cases draw nothing, so a bot that never misses leaves the game's draws alone.
  if (_missShare <= 0.0f) return false;
  if (_missShare >= 1.0f) return true;
  return engine::Random::Value() < _missShare;
}

std::size_t PaddleBot::ReadCircles(std::span<const WorldController::FallingObject> circles, float lineY) {
  std::size_t count = 0;
  const std::size_t known = std::min(circles.size(), _decisionCount);
  for (std::size_t i = 0; i < known; ++i) {
    const engine::GameObject* live = circles[i].object.Get();
    if (live == nullptr) continue;
    const engine::Vector3 position = live->transform().Position();
    // Past the paddles, a circle can no longer be touched.
    if (position.y < lineY - _touchHeight) continue;
    // A circle ignored is neither aimed at nor kept off: the bot does not see it.
    if (_decisions[i].letGo && _letGo == LetGoType::Ignored) continue;
    _seen[count++] = {.x = position.x, .y = position.y, .type = circles[i].circle, .letGo = _decisions[i].letGo};
  }
  return count;
}

PaddleStateType PaddleBot::StateAt(const Field& field, float y) const {
  PaddleStateType state = field.player->CurrentPaddleState();
  // A changer below the circle passes the paddle line first and sets the arrangement it meets.
  for (const WorldController::FallingObject& changer : field.world->ActivePaddleChangers()) {
    const engine::GameObject* live = changer.object.Get();
    if (live == nullptr) continue;
    if (live->transform().Position().y >= y) break;
    state = changer.newPaddleState;
  }
  return state;
}

int PaddleBot::PaddlesFor(const Field& field, const Seen& circle, float (&offsets)[2]) const {
  const PaddleStateType state = StateAt(field, circle.y);
  offsets[0] = field.player->LeftPaddleOffset(state);
  offsets[1] = field.player->RightPaddleOffset(state);
  if (circle.type == CircleType::HitLeft) return 1;
  if (circle.type == CircleType::HitRight) {
    offsets[0] = offsets[1];
    return 1;
  }
  return 2;
}

float PaddleBot::CatchCentre(const Field& field, const Seen& circle) const {
  float offsets[2];
  const int count = PaddlesFor(field, circle, offsets);
  float best = circle.x - offsets[0];
  for (int i = 1; i < count; ++i)
    if (std::abs(circle.x - offsets[i] - field.playerX) < std::abs(best - field.playerX)) best = circle.x - offsets[i];
  return best;
}

float PaddleBot::CatchX(const Field& field, const Seen& target, std::optional<float> toward) const {
  const PlayerController& player = *field.player;
  const PaddleStateType state = StateAt(field, target.y);
  const float lowest = player.LowestX(state);
  const float highest = player.HighestX(state);
  float offsets[2];
  const int count = PaddlesFor(field, target, offsets);

  float best = field.playerX;
  int bestConflicts = std::numeric_limits<int>::max();
  float bestCost = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    const float centre = target.x - offsets[i];
    // Anywhere in the window takes the circle; its edge towards the next one saves a trip.
    const float low = std::max(centre - _catchTolerance, lowest);
    const float high = std::min(centre + _catchTolerance, highest);
    // With nothing to catch after it, right under it.
    const float lean = toward.value_or(centre);
    const float points[2] = {low <= high ? std::clamp(lean, low, high) : std::clamp(centre, lowest, highest),
                             std::clamp(centre, lowest, highest)};
    for (float x : points) {
      // A circle the field's edge keeps out of reach counts as badly as a dodge missed.
      const bool reaches = std::abs(x + offsets[i] - target.x) < _touchReach;
      const int conflicts = Conflicts(field, target, x) + (reaches ? 0 : 1);
      const float cost = std::abs(x - lean) + std::abs(x - field.playerX);
      if (conflicts < bestConflicts || (conflicts == bestConflicts && cost < bestCost)) {
        best = x;
        bestConflicts = conflicts;
        bestCost = cost;
      }
    }
  }
  return best;
}

int PaddleBot::Conflicts(const Field& field, const Seen& target, float playerX) const {
  int conflicts = 0;
  for (const Seen& circle : field.circles)
    if (circle.Hazard() && std::abs(circle.y - target.y) <= _sameRowHeight && Touches(field, circle, playerX))
      ++conflicts;
  return conflicts;
}

bool PaddleBot::Touches(const Field& field, const Seen& circle, float playerX) const {
  const PaddleStateType state = StateAt(field, circle.y);
  const float reach = _touchReach + _dodgeMargin;
  return std::abs(playerX + field.player->LeftPaddleOffset(state) - circle.x) < reach ||
         std::abs(playerX + field.player->RightPaddleOffset(state) - circle.x) < reach;
}

bool PaddleBot::Danger::Contains(float x) const {
  for (int i = 0; i < count; ++i)
    if (low[i] < x && x < high[i]) return true;
  return false;
}

bool PaddleBot::Danger::Crosses(float from, float to) const {
  const float lo = std::min(from, to);
  const float hi = std::max(from, to);
  for (int i = 0; i < count; ++i)
    if (low[i] < hi && high[i] > lo) return true;
  return Contains(from);
}

PaddleBot::Danger PaddleBot::DangerOf(const Field& field, const Seen& hazard) const {
  const PaddleStateType state = StateAt(field, hazard.y);
  const float reach = _touchReach + _dodgeMargin;
  float a = hazard.x - field.player->LeftPaddleOffset(state);
  float b = hazard.x - field.player->RightPaddleOffset(state);
  if (a > b) std::swap(a, b);
  Danger danger;
  if (b - a < 2.0f * reach) {
    danger.low[0] = a - reach;
    danger.high[0] = b + reach;
    danger.count = 1;
  } else {
    danger.low[0] = a - reach;
    danger.high[0] = a + reach;
    danger.low[1] = b - reach;
    danger.high[1] = b + reach;
    danger.count = 2;
  }
  return danger;
}

float PaddleBot::SafePoint(const Danger& danger, float x, float lowest, float highest) const {
  x = std::clamp(x, lowest, highest);
  for (int i = 0; i < danger.count; ++i) {
    if (!(danger.low[i] < x && x < danger.high[i])) continue;
    const bool lowFits = danger.low[i] >= lowest;
    const bool highFits = danger.high[i] <= highest;
    if (lowFits && (!highFits || x - danger.low[i] <= danger.high[i] - x)) return danger.low[i];
    if (highFits) return danger.high[i];
    return x;  // no room on either side: the field is too narrow to dodge
  }
  return x;
}

float PaddleBot::PlanPast(const Field& field, std::span<const Seen> ahead, const Seen* target, float aim) const {
  Plan plan;
  for (const Seen& circle : ahead) {
    if (plan.count == kPlannedHazards) break;
    if (circle.Hazard()) plan.hazards[plan.count++] = &circle;
  }
  CollectWaitPoints(field, aim, plan);

  // cost[p]: the cheapest way, so far, to be at point p while the circle in hand passes;
  // first[p]: the point that way waits at for the nearest one, the answer if it wins.
  std::array<float, kWaitPoints> cost{};
  std::array<std::size_t, kWaitPoints> first{};
  std::array<float, kWaitPoints> nextCost{};
  std::array<std::size_t, kWaitPoints> nextFirst{};
  const float firstSeconds = SecondsUntil(field, *plan.hazards[0]) - _arrivalLead;
  for (std::size_t p = 0; p < plan.pointCount; ++p) {
    cost[p] = WaitsClear(field, *plan.hazards[0], plan.points[p])
                  ? Travel(field, field.playerX, plan.points[p], firstSeconds)
                  : kNever;
    first[p] = p;
  }
  for (std::size_t k = 1; k < plan.count; ++k) {
    const float seconds = SecondsBetween(field, *plan.hazards[k - 1], *plan.hazards[k]);
    for (std::size_t p = 0; p < plan.pointCount; ++p) {
      nextCost[p] = kNever;
      nextFirst[p] = p;
      if (!WaitsClear(field, *plan.hazards[k], plan.points[p])) continue;
      for (std::size_t q = 0; q < plan.pointCount; ++q) {
        const float through = cost[q] + Travel(field, plan.points[q], plan.points[p], seconds);
        if (through < nextCost[p]) {
          nextCost[p] = through;
          nextFirst[p] = first[q];
        }
      }
    }
    cost = nextCost;
    first = nextFirst;
  }

  const Seen& last = *plan.hazards[plan.count - 1];
  const float toAim = target != nullptr ? SecondsBetween(field, last, *target) : kNever;
  float best = kNever;
  float chosen = plan.points[0];
  for (std::size_t p = 0; p < plan.pointCount; ++p) {
    const float total = cost[p] + Travel(field, plan.points[p], aim, toAim);
    if (total < best) {
      best = total;
      chosen = plan.points[first[p]];
    }
  }
  return chosen;
}

void PaddleBot::CollectWaitPoints(const Field& field, float aim, Plan& plan) const {
  // Waiting anywhere else is never shorter: the edges of every path, the aim and where the paddles are.
  plan.points[plan.pointCount++] = aim;
  plan.points[plan.pointCount++] = field.playerX;
  for (std::size_t k = 0; k < plan.count; ++k) {
    const Danger danger = DangerOf(field, *plan.hazards[k]);
    for (int i = 0; i < danger.count; ++i) {
      plan.points[plan.pointCount++] = danger.low[i];
      plan.points[plan.pointCount++] = danger.high[i];
    }
  }
}

bool PaddleBot::WaitsClear(const Field& field, const Seen& hazard, float x) const {
  const PaddleStateType state = StateAt(field, hazard.y);
  constexpr float kEdge = 1e-4f;
  return x >= field.player->LowestX(state) - kEdge && x <= field.player->HighestX(state) + kEdge &&
         !DangerOf(field, hazard).Contains(x);
}

float PaddleBot::Travel(const Field& field, float from, float to, float seconds) const {
  // A move that cannot be made in time costs more than any that can, and the more the later:
  // among moves that are all a little late (the paths are reckoned at their full width, which a
  // circle only has at the paddles' height), the nearly-in-time one is the one to make.
  constexpr float kLate = 1000.0f;
  constexpr float kLatePerSecond = 1000.0f;
  const float distance = std::abs(to - from);
  const float late = SecondsToMove(field, from, to) - std::max(seconds, 0.0f);
  return late <= 0.0f ? distance : distance + kLate + kLatePerSecond * std::min(late, 1.0f);
}

float PaddleBot::SecondsToMove(const Field& field, float from, float to) const {
  // Quickest with the finger as far as it goes that way: the gap to it shrinks by the
  // follow rate each second. Counted a little slower, for the frames it is made in.
  constexpr float kSlower = 1.15f;
  constexpr float kSame = 1e-3f;
  if (std::abs(to - from) <= kSame) return 0.0f;
  const float slide = field.player->_slideSpeed;
  const float end = to > from ? _fingerReach : -_fingerReach;
  const float gapBefore = std::abs(end - from);
  const float gapAfter = std::abs(end - to);
  if (slide <= 0.0f || gapAfter <= 0.0f || (end - to) * (end - from) <= 0.0f) return kNever;
  return kSlower * std::log(gapBefore / gapAfter) / slide;
}

float PaddleBot::SecondsBetween(const Field& field, const Seen& earlier, const Seen& later) const {
  // From the earlier circle leaving the paddles' height to the later one reaching it.
  return (later.y - earlier.y - 2.0f * _touchHeight) / field.fallSpeed;
}

float PaddleBot::Dodge(const Field& field, const Seen& hazard, float preferred) const {
  const PlayerController& player = *field.player;
  const PaddleStateType state = StateAt(field, hazard.y);
  const float lowest = player.LowestX(state);
  const float highest = player.HighestX(state);
  const Danger danger = DangerOf(field, hazard);
  const float here = field.playerX;
  const float goal = SafePoint(danger, preferred, lowest, highest);
  if (!danger.Crosses(here, goal)) return goal;
  if (SecondsToMove(field, here, goal) < SecondsUntil(field, hazard) - _arrivalLead) return goal;
  if (danger.Contains(here)) return SafePoint(danger, here, lowest, highest);
  // Too late to cross: wait at the near edge of the circle's path until it has passed.
  float edge = goal;
  for (int i = 0; i < danger.count; ++i) {
    if (goal > here && danger.low[i] >= here) edge = std::min(edge, danger.low[i]);
    if (goal < here && danger.high[i] <= here) edge = std::max(edge, danger.high[i]);
  }
  return edge;
}

float PaddleBot::SecondsUntil(const Field& field, const Seen& circle) const {
  return std::max(0.0f, circle.y - field.lineY - _touchHeight) / field.fallSpeed;
}

float PaddleBot::FingerFor(const Field& field, float aim, float seconds) const {
  // The pair closes _slideSpeed of the distance per second: far from a circle the finger
  // rests on the aim; close to one it goes beyond, so the pair arrives at a steady pace in time.
  // A move that takes much of the time left is made as fast as the finger allows: the pair
  // is there early and waits, as a skilled player's thumb darts across and stops.
  const float slide = field.player->_slideSpeed;
  const float lead = std::max(seconds - _arrivalLead, kShortestLead);
  const float frame = engine::Time::DeltaTime();
  if (slide > 0.0f && frame > 0.0f && SecondsToMove(field, field.playerX, aim) > _hurryShare * lead) {
    const float finger = field.playerX + (aim - field.playerX) / (slide * frame);
    return std::clamp(finger, -_fingerReach, _fingerReach);
  }
  const float gain = slide > 0.0f && slide * lead < 1.0f ? 1.0f / (slide * lead) : 1.0f;
  const float finger = field.playerX + (aim - field.playerX) * gain;
  return std::clamp(finger, -_fingerReach, _fingerReach);
}

}  // namespace game
