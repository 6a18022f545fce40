/*
 * Queues short patterns of circles and paddle changers in the play loop, one pattern for each
 * SpawnPattern call. A pattern method rolls its variant, then queues it item by item through
 * Circle and Changer. The state it works with lives in the play loop: whether the game is won
 * shifts which variants can come up, and the arrangement last spawned and the two flip flags
 * decide which colours can be caught on which track. AdjustAndQueueChanger must run before the
 * circles it affects, since it sets those flags to suit the new arrangement.
 */
#include "game/gameplay/wave_generator.h"

#include "engine/core/random.h"
#include "game/debug/debug.h"
#include "game/util/random_extension.h"

namespace game {

namespace {

using engine::Random;
using Delay = WorldController::SpawnDelayType;
// Case matters in these short names: capitals L and R are tracks, small l and r are colours, so
// Circle(L, r) is a HitRight circle on the left track.
constexpr TrackType L = TrackType::Left;
constexpr TrackType C = TrackType::Center;
constexpr TrackType R = TrackType::Right;
constexpr CircleType a = CircleType::HitAny;
constexpr CircleType l = CircleType::HitLeft;
constexpr CircleType r = CircleType::HitRight;
constexpr CircleType x = CircleType::Avoid;
constexpr PaddleStateType NT = PaddleStateType::NormalTogether;
constexpr PaddleStateType NS = PaddleStateType::NormalSeparate;
constexpr PaddleStateType RT = PaddleStateType::ReversedTogether;
constexpr PaddleStateType RS = PaddleStateType::ReversedSeparate;
constexpr PaddleStateType TR = PaddleStateType::ToggleReverse;
constexpr PaddleStateType TS = PaddleStateType::ToggleSeperate;
// Changer rolls cover the four arrangements and ToggleReverse.
constexpr int kRolledChangerStates = 5;

bool Roll(float chance) { return RandomExtension::WeightedBool(chance); }

}  // namespace

// Takes a plain int, so a number outside WaveType can get here; it is logged and nothing is
// queued.
void WaveGenerator::SpawnPattern(int type) {
  switch (type) {
    case static_cast<int>(WaveType::ZigZag):
      ZigZag();
      break;
    case static_cast<int>(WaveType::PingPong):
      PingPong();
      break;
    case static_cast<int>(WaveType::WW):
      WW();
      break;
    case static_cast<int>(WaveType::Stairs):
      Stairs();
      break;
    case static_cast<int>(WaveType::Loops):
      Loops();
      break;
    default:
      Debug::Log(type);
      break;
  }
}

// Calls queue in the order written, also where the patterns join them with commas, since the comma
// operator runs its left side first.
void WaveGenerator::Circle(TrackType track, CircleType kind, SpawnDelayType delay) {
  _world.QueueCircle(track, kind, delay);
}

void WaveGenerator::Changer(PaddleStateType state, SpawnDelayType delay) { _world.QueueChanger(state, delay); }

// Asks about the arrangement last spawned, not the one the paddles hold now: a changer takes
// effect only at the paddle line, so the two can differ while it falls.
bool WaveGenerator::Separated() const { return WorldController::IsSeparated(_world._previouslySpawnedPaddleType); }

bool WaveGenerator::Won() const { return _world._gameWon; }

void WaveGenerator::AdjustAndQueueChanger(PaddleStateType p) {
  // References to the play loop's own flags, so what is set here outlasts this call.
  bool& mirror = _world._flipPatternHorizontally;
  bool& swap = _world._flipCirclesHorizontally;
  switch (p) {
    case NS:
      // Apart in normal order, the flags must agree. A HitLeft on the left track becomes a
      // HitRight on the right with both set, still on its paddle's side; with only one set it
      // would lie on the far side.
      if (mirror) {
        swap = true;
      } else if (swap) {
        mirror = true;
      }
      break;
    case RT:
      // Swapped but together, at least one flag ends up set; if the pattern is already mirrored,
      // the colour swap keeps its value.
      if (!mirror) swap = true;
      break;
    case RS:
      // Apart and swapped, a paddle reaches only its own half of the field and the
      // centre: exactly one of the mirror and the colour swap puts every circle there.
      mirror = Roll(0.5f);
      // With the default sizes the swapped left paddle sits at +2.25 and the player goes no lower
      // than -2.375, so that paddle gets no further left than -0.125.
      swap = !mirror;
      break;
    default:
      break;
  }
  Changer(p);
}

void WaveGenerator::ZigZag() {
  const bool b = Roll(0.4f);
  // The upper bound is left out: variants 0 to 3 before a win, 1 to 4 after it, so the all-Avoid
  // one comes only once the game is won.
  const int v = Won() ? Random::Range(1, 5) : Random::Range(0, 4);
  switch (v) {
    case 0:
      Circle(L, r), Circle(C, r), Circle(R, r);
      if (b) Changer(TR);
      Circle(R, l), Circle(C, l), Circle(L, l);
      if (b) Changer(NT);
      break;
    case 1:
      if (b) Changer(TR);
      Circle(L, r), Circle(C, r), Circle(R, r), Circle(R, l), Circle(C, l), Circle(L, l);
      if (b) Changer(NT);
      break;
    case 2:
      Circle(L, r), Circle(C, r), Circle(R, r), Circle(R, l), Circle(C, l), Circle(L, l);
      Circle(L, r), Circle(C, r), Circle(R, r);
      break;
    case 3:
      Circle(L, r), Circle(C, r), Circle(R, r), Circle(R, a);
      // The changer takes the place of the centre circle in the sweep back from right to left.
      if (b) {
        Changer(TR);
      } else {
        Circle(C, a);
      }
      Circle(L, a), Circle(L, l), Circle(C, l), Circle(R, l);
      if (b) Changer(NT);
      break;
    default:
      // Queued without adjusting the flags: every circle here is Avoid, so no colour has to match
      // a paddle's side.
      Changer(b ? NS : RS);
      Circle(L, x, Delay::Medium), Circle(C, x, Delay::Medium), Circle(R, x, Delay::Medium);
      Circle(R, x, Delay::Medium), Circle(C, x, Delay::Medium), Circle(L, x, Delay::Medium);
      Changer(NT);
      break;
  }
}

void WaveGenerator::PingPong() {
  const bool b = Roll(0.4f);
  // Drawn even when b is false and p goes unused; drawing it only on demand would shift the later
  // rolls of a seeded run.
  const auto p = static_cast<PaddleStateType>(Random::Range(0, kRolledChangerStates));
  const int v = Won() ? Random::Range(0, 5) : Random::Range(0, 3);
  switch (v) {
    case 0:
      Circle(L, l), Circle(R, r), Circle(L, l), Circle(R, r);
      if (b) Changer(TR, Delay::Medium);
      Circle(R, r), Circle(L, l);
      if (Won()) Circle(R, x), Circle(C, a), Circle(L, x);
      break;
    case 1:
      if (b) AdjustAndQueueChanger(p);
      Circle(L, l), Circle(R, r), Circle(L, l), Circle(R, r);
      // Apart in normal order, the left paddle gets no further right than 2.375 - 2.25 = 0.125, so
      // a HitLeft on the right track would be out of reach. HitAny circles stand in for the
      // crossing colours.
      if (Separated()) {
        Circle(R, a), Circle(L, a), Circle(L, a);
      } else {
        Circle(R, l), Circle(L, r), Circle(L, l);
      }
      Circle(R, r);
      break;
    case 2:
      if (b) AdjustAndQueueChanger(p);
      Circle(L, l), Circle(R, r);
      if (Separated()) {
        Circle(R, x, Delay::Medium), Circle(L, x, Delay::Medium);
      } else {
        Circle(R, l), Circle(L, r), Circle(L, l);
      }
      Circle(R, r);
      break;
    case 3:
      // Starting from NormalTogether, the four pairs meet the paddles normal, swapped, normal and
      // swapped, as each TR undoes the order before it; NT then restores them.
      Circle(L, l), Circle(R, r), Changer(RT, Delay::Medium);
      Circle(L, l), Circle(R, r), Changer(TR, Delay::Medium);
      Circle(L, l), Circle(R, r), Changer(TR, Delay::Medium);
      Circle(L, l), Circle(R, r), Changer(NT);
      // Leaves early because this variant has queued its own NT; the shared line at the end would
      // add a second one when b is set.
      return;
    default:
      if (b) AdjustAndQueueChanger(p);
      Circle(L, l), Circle(R, r), Circle(L, x), Circle(R, x);
      if (Separated()) {
        // Joins the paddles first, because the circles from here on put colours on the far tracks,
        // which paddles standing apart cannot reach.
        Changer(TS, Delay::Medium);
        Circle(R, l);
      } else {
        // Together, the paddle for this circle stands beyond the other one: the pair can only
        // cross under the Avoid circle on the same track once it has passed, and a Short gap
        // leaves no time for that at the faster speeds.
        Circle(R, l, Delay::Medium);
      }
      Circle(L, r);
      if (Roll(0.5f)) Circle(R, l), Circle(L, r);
      Circle(R, l), Circle(L, x), Circle(R, l), Circle(L, r), Circle(C, a);
      break;
  }
  if (b) Changer(NT);
}

void WaveGenerator::WW() {
  const bool b = Roll(0.4f);
  const auto p = static_cast<PaddleStateType>(Random::Range(0, kRolledChangerStates));
  const int v = Won() ? Random::Range(1, 4) : Random::Range(0, 3);
  switch (v) {
    case 0:
      if (b) AdjustAndQueueChanger(p);
      Circle(R, r), Circle(L, a), Circle(C, r), Circle(L, a), Circle(R, r);
      break;
    case 1:
      if (b) AdjustAndQueueChanger(p);
      Circle(R, r), Circle(L, a);
      if (Won()) {
        Circle(C, x);
      } else {
        Circle(R, a);
      }
      Circle(L, a), Circle(R, r);
      if (Roll(0.4f)) Circle(L, a);
      break;
    case 2:
      if (b) AdjustAndQueueChanger(p);
      Circle(R, r);
      if (Won()) {
        Circle(L, x), Circle(C, r), Circle(L, x);
      } else {
        Circle(C, r);
      }
      Circle(R, r);
      break;
    default:
      Changer(Roll(0.5f) ? NS : RS);
      Circle(C, x), Circle(R, x), Circle(L, x, Delay::Medium), Circle(C, x, Delay::Medium), Circle(L, x), Circle(R, x);
      Changer(NT);
      return;
  }
  if (b) Changer(NT);
}

void WaveGenerator::Stairs() {
  // Variants 0 and 1 before a win, 1 to 3 after it; variant 1 serves both and swaps some catchable
  // circles for Avoid ones once the game is won.
  const int v = Won() ? Random::Range(1, 4) : Random::Range(0, 2);
  const bool c = Roll(0.5f);
  switch (v) {
    case 0:
      if (c) Changer(RT);
      Circle(R, r), Circle(C, r), Circle(L, r), Circle(R, r), Circle(C, r), Circle(L, r);
      break;
    case 1:
      if (c) Changer(TS);
      Circle(R, c ? a : r);
      Circle(C, r);
      Circle(L, Won() ? x : a);
      // When c has parted the paddles, a HitLeft on the right track would be beyond the left
      // paddle, so it becomes HitAny.
      Circle(R, Won() ? x : (c ? a : l));
      Circle(C, r), Circle(L, x);
      break;
    case 2:
      if (c) Changer(TS);
      Circle(R, x), Circle(C, r), Circle(L, x), Circle(R, x), Circle(C, l), Circle(L, x);
      break;
    default:
      // Four runs of three. From NormalTogether, with c and the last roll both true, they meet the
      // paddles normal, swapped, normal and swapped before the closing NT.
      Circle(R, r), Circle(C, r), Circle(L, r);
      if (c) Changer(TR);
      Circle(R, l), Circle(C, l), Circle(L, l);
      Changer(TR);
      Circle(R, r), Circle(C, r), Circle(L, r);
      if (Roll(0.5f)) Changer(TR);
      Circle(R, l), Circle(C, l), Circle(L, l);
      break;
  }
  if (c) {
    Changer(NT);
    Circle(C, Won() ? x : r);
  }
}

void WaveGenerator::Loops() {
  const int v = Random::Range(0, 2);
  if (v == 0) {
    // Each TS flips between together and apart. From NormalTogether the centre circles meet the
    // paddles together and the side ones meet them apart.
    Circle(C, a), Changer(TS), Circle(L, a, Delay::OneFrame), Circle(R, a), Changer(TS), Circle(C, a), Changer(TS);
    Circle(L, a);
    if (Won()) Circle(C, x);
    Circle(R, a), Changer(NT);
    return;
  }
  Circle(C, a), Changer(TS), Circle(L, a, Delay::OneFrame), Circle(R, a), Changer(TS);
  // Between the second and third TS the paddles are together again, which the crossing colours in
  // this row need.
  Circle(R, r), Circle(L, l), Circle(R, l), Circle(C, a), Circle(L, r), Circle(R, r), Circle(L, l);
  Changer(TS), Circle(L, a), Circle(R, a), Changer(NT);
}

}  // namespace game
