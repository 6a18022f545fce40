// A player for scripted runs: answers, once a frame, where a finger should rest
// so that the paddles catch the falling circles. The run's driver holds a
// finger (or the mouse) down at that x, and PlayerController's own per-frame
// rule moves the paddles, so the bot steers through the same input a person
// does and the game cannot tell the two apart.
//
// It aims for the lowest circle it means to catch, putting a paddle of the
// circle's colour (either one for HitAny) under it in the arrangement the
// paddles will have when it arrives (anywhere the paddle takes it surely, on
// the side towards the circle to catch after it, to save a trip), and keeps
// the paddles off Avoid circles and off the circles it has chosen to let go,
// waiting for each where the next few leave room to get past them in time.
// A share of the circles (the miss share) is let go on purpose, decided once
// per circle with engine::Random, so a seeded run repeats. Because the pair
// eases towards the finger, the finger is put beyond the aim when a circle is
// close, far enough to arrive in time, and as far as it goes for a move that
// takes much of the time left. When every way past the circles to keep off is
// a little late by its reckoning, it takes the one nearest in time: it reckons
// a circle's reach for its whole passage as wide as when level with the
// paddles, and entering and leaving their height a circle reaches less far.
//
// Main thread only; a frame allocates nothing (the decisions live in fixed arrays).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "game/gameplay/play_field_types.h"
#include "game/gameplay/world_controller.h"

namespace engine {
class Camera;
}

namespace game {

class PlayerController;

class PaddleBot {
 public:
  // As many circles as the play loop keeps in play; more are not looked at.
  static constexpr std::size_t kCapacity = WorldController::kListCapacity;

  // Along x, a paddle touches a circle whose centre is nearer than this to its
  // own: half a paddle's width plus a circle's radius, world units.
  float _touchReach = 1.4f;
  // Along y, the same above the paddle line: half a paddle's height plus a radius.
  float _touchHeight = 0.7f;
  // A paddle this near a circle's x takes it surely, world units.
  float _catchTolerance = 1.2f;
  // Circles closer than this in height pass the paddles together (a chord).
  float _sameRowHeight = 1.0f;
  // How far the paddles stay clear of the reach of a circle they dodge, world units.
  float _dodgeMargin = 0.1f;
  // The paddles should be in place this long before a circle arrives, seconds.
  float _arrivalLead = 0.1f;
  // A move needing more than this share of the time before its circle is made at full speed.
  float _hurryShare = 0.5f;
  // The finger stays within -reach..reach world x, the width the camera shows.
  float _fingerReach = 4.5f;

  // The share of catchable circles let go on purpose, 0 to 1; taken into that range.
  void SetMissShare(float share);
  float MissShare() const { return _missShare; }
  // What becomes of a circle let go: kept off (the default: each one a strike,
  // as the script's `bot miss` wants), or merely not reached for, as a player's
  // lapse is: the paddles may still meet it on their way to the next one.
  enum class LetGoType { Dodged = 0, Ignored = 1 };
  void SetLetGo(LetGoType letGo) { _letGo = letGo; }
  LetGoType LetGo() const { return _letGo; }
  // Forgets every decision (a new run).
  void Reset();

  // Where the finger should be this frame, world x; nothing while no song is
  // being played (the driver lifts the finger then). Decides on the circles it
  // has not seen before.
  std::optional<float> FingerX(const WorldController& world, const PlayerController& player);
  // FingerX as the screen point a driver presses: on the paddle line, as a
  // player's thumb rests, kept inside the screen; pixels.
  std::optional<engine::Vector2> FingerScreenPoint(const WorldController& world, const PlayerController& player,
                                                   const engine::Camera& camera);

  // Read-outs of the last FingerX, for tests and tools: the x the player
  // should stand at, and whether a circle in play is one the bot lets go.
  float AimX() const { return _aimX; }
  bool LetsGo(const engine::GameObject& circle) const;
  // Catchable circles decided on since the last Reset, and how many of them were let go.
  int CirclesDecided() const { return _circlesDecided; }
  int CirclesLetGo() const { return _circlesLetGo; }

 private:
  struct Decision {
    engine::Handle<engine::GameObject> circle;
    float lastY = 0.0f;
    bool letGo = false;
  };
  // A circle in play as the bot reads it.
  struct Seen {
    float x = 0.0f;
    float y = 0.0f;
    CircleType type = CircleType::HitAny;
    bool letGo = false;
    bool Hazard() const { return type == CircleType::Avoid || letGo; }
  };
  // What a frame's choice is made from.
  struct Field {
    const WorldController* world = nullptr;
    const PlayerController* player = nullptr;
    float playerX = 0.0f;
    float lineY = 0.0f;
    float fallSpeed = 0.0f;
    std::span<const Seen> circles;
  };
  // The x range, inside the field, where no paddle comes within reach of a circle.
  struct Danger {
    float low[2] = {0.0f, 0.0f};
    float high[2] = {0.0f, 0.0f};
    int count = 0;
    bool Contains(float x) const;
    bool Crosses(float from, float to) const;
  };

  // Circles to keep off that are planned for at once, nearest first.
  static constexpr std::size_t kPlannedHazards = 4;
  // The aim, where the paddles are, and both edges of each planned circle's path (two at most).
  static constexpr std::size_t kWaitPoints = 2 + kPlannedHazards * 4;
  struct Plan {
    std::array<const Seen*, kPlannedHazards> hazards{};
    std::size_t count = 0;
    std::array<float, kWaitPoints> points{};
    std::size_t pointCount = 0;
  };

  void Observe(std::span<const WorldController::FallingObject> circles);
  Decision Decide(const WorldController::FallingObject& circle, float y);
  bool RollLetGo();
  std::size_t ReadCircles(std::span<const WorldController::FallingObject> circles, float lineY);
  // The arrangement the paddles will have when a circle at height `y` reaches them.
  PaddleStateType StateAt(const Field& field, float y) const;
  // The offsets of the paddles that may take `circle` in the arrangement it meets; how many there are.
  int PaddlesFor(const Field& field, const Seen& circle, float (&offsets)[2]) const;
  // The x that puts the nearest paddle that takes `circle` right under it.
  float CatchCentre(const Field& field, const Seen& circle) const;
  // Where to stand for `target`: in its window, nearest `toward` (right under it
  // without), clear of what lies beside it.
  float CatchX(const Field& field, const Seen& target, std::optional<float> toward) const;
  int Conflicts(const Field& field, const Seen& target, float playerX) const;
  bool Touches(const Field& field, const Seen& circle, float playerX) const;
  Danger DangerOf(const Field& field, const Seen& hazard) const;
  // Where to wait while the first circle to keep off in `ahead` passes: on the
  // shortest way past it and the few after it to the aim that can be made in time.
  float PlanPast(const Field& field, std::span<const Seen> ahead, const Seen* target, float aim) const;
  void CollectWaitPoints(const Field& field, float aim, Plan& plan) const;
  // Inside the field and clear of the circle's path, in the arrangement it meets.
  bool WaitsClear(const Field& field, const Seen& hazard, float x) const;
  // The length of a move, made dear when it cannot be made in `seconds`.
  float Travel(const Field& field, float from, float to, float seconds) const;
  // The shortest time the pair takes from `from` to `to` through the finger.
  float SecondsToMove(const Field& field, float from, float to) const;
  float SecondsBetween(const Field& field, const Seen& earlier, const Seen& later) const;
  float Dodge(const Field& field, const Seen& hazard, float preferred) const;
  float SafePoint(const Danger& danger, float x, float lowest, float highest) const;
  float SecondsUntil(const Field& field, const Seen& circle) const;
  float FingerFor(const Field& field, float aim, float seconds) const;

  float _missShare = 0.0f;
  LetGoType _letGo = LetGoType::Dodged;
  float _aimX = 0.0f;
  int _circlesDecided = 0;
  int _circlesLetGo = 0;
  std::size_t _decisionCount = 0;
  std::array<Decision, kCapacity> _decisions{};
  std::array<Decision, kCapacity> _nextDecisions{};
  std::array<Seen, kCapacity> _seen{};
};

}  // namespace game
