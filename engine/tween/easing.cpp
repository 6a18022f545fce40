// The easing table. The formulas are Robert Penner's, written for t in [0, 1].
#include "engine/tween/easing.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float C1 = Easing::BackOvershoot;
constexpr float C2 = C1 * 1.525f;  // the in-out back curve's overshoot
// One more than C1, so that InBack ends at C3 - C1 = 1.
constexpr float C3 = C1 + 1.0f;
// The sine's argument grows by 10 * C4 per unit of t, so a full swing takes 0.3 of the run.
constexpr float C4 = (2.0f * Pi) / 3.0f;    // elastic period 0.3
// With 20 * t in the argument a swing takes 0.225 of t, which is 0.45 of either half.
constexpr float C5 = (2.0f * Pi) / 4.5f;    // in-out elastic period 0.45

float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * Pi / 2.0f); }
float OutSine(float t) { return std::sin(t * Pi / 2.0f); }
float InOutSine(float t) { return -(std::cos(Pi * t) - 1.0f) / 2.0f; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// The in-out power curves run the in curve at double speed and half height, then its mirror image.
// Here 2 * t * t is (2t)^2 / 2: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
// The factor is 2^3 / 2 = 4; the quartic and quintic below use 8 and 16 for the same reason, so
// the halves meet at 0.5.
float InOutCubic(float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; }

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1.0f - std::pow(1.0f - t, 4.0f); }
float InOutQuart(float t) { return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f; }

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { return 1.0f - std::pow(1.0f - t, 5.0f); }
float InOutQuint(float t) {
  return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}

// The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to exactly 0. OutExpo
// needs the same care at t = 1.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// Needs t within [0, 1]: above 1 the root's argument is negative and the result is NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                  : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
}

float InElastic(float t) {
  // At t = 0 the formula leaves a small remainder of about -0.0005, so the ends are returned as
  // they are.
  if (t == 0.0f || t == 1.0f) return t;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * C4);
}
float OutElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  // The shift of 0.75 makes the sine -1 at t = 0, cancelling the added 1. The curve passes its
  // target on the way: t = 0.15 gives about 1.35.
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * C4) + 1.0f;
}
float InOutElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  // At t = 0.5 the sine's argument is -1.125 * C5, a quarter turn back, so both branches give 0.5
  // and join without a jump.
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * C5)) / 2.0f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * C5)) / 2.0f + 1.0f;
}

// Equals t * t * (C3 * t - C1), so with a positive overshoot it runs below zero until t reaches C1
// / C3.
float InBack(float t) { return C3 * t * t * t - C1 * t * t; }
float OutBack(float t) { return 1.0f + C3 * std::pow(t - 1.0f, 3.0f) + C1 * std::pow(t - 1.0f, 2.0f); }
float InOutBack(float t) {
  return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((C2 + 1.0f) * 2.0f * t - C2)) / 2.0f
                  : (std::pow(2.0f * t - 2.0f, 2.0f) * ((C2 + 1.0f) * (t * 2.0f - 2.0f) + C2) + 2.0f) / 2.0f;
}

// Four parabolas that meet at height 1. n1 is d1 squared, so the first reaches 1 at t = 1 / 2.75,
// about 0.364. Each later piece shifts t to the middle of its arc, where the curve dips to 0.75,
// 0.9375 and 0.984375 in turn. The constants belong together: changing one breaks the joins or the
// end value.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
  // Each half is a whole bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) / 2, about
  // 0.117.
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// Keeps a curve and its name in one row, so Get and Name cannot disagree about an Ease.
struct Entry {
  Easing::Function function;
  const char* name;
};

// In the order of the Ease enumeration.
constexpr std::array<Entry, static_cast<std::size_t>(Ease::Count)> Table{{
    {Linear, "Linear"},
    {InSine, "InSine"}, {OutSine, "OutSine"}, {InOutSine, "InOutSine"},
    {InQuad, "InQuad"}, {OutQuad, "OutQuad"}, {InOutQuad, "InOutQuad"},
    {InCubic, "InCubic"}, {OutCubic, "OutCubic"}, {InOutCubic, "InOutCubic"},
    {InQuart, "InQuart"}, {OutQuart, "OutQuart"}, {InOutQuart, "InOutQuart"},
    {InQuint, "InQuint"}, {OutQuint, "OutQuint"}, {InOutQuint, "InOutQuint"},
    {InExpo, "InExpo"}, {OutExpo, "OutExpo"}, {InOutExpo, "InOutExpo"},
    {InCirc, "InCirc"}, {OutCirc, "OutCirc"}, {InOutCirc, "InOutCirc"},
    {InElastic, "InElastic"}, {OutElastic, "OutElastic"}, {InOutElastic, "InOutElastic"},
    {InBack, "InBack"}, {OutBack, "OutBack"}, {InOutBack, "InOutBack"},
    {InBounce, "InBounce"}, {OutBounce, "OutBounce"}, {InOutBounce, "InOutBounce"},
}};

const Entry& Lookup(Ease ease) {
  auto index = static_cast<std::size_t>(ease);
  // A value outside the table, Ease::Count included, falls back to the default curve instead of
  // reading past the end.
  return Table[index < Table.size() ? index : static_cast<std::size_t>(Easing::Default)];
}

}  // namespace

// The ends are exactly 0 and 1 for every curve, and the formulas see only t between them. Results
// in between may still leave [0, 1], as the back and elastic curves do.
float Easing::Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  return Lookup(ease).function(t);
}

// The bare function has none of Evaluate's clamping, so the caller must keep t within [0, 1].
Easing::Function Easing::Get(Ease ease) { return Lookup(ease).function; }

// An unknown value gets the default curve's name, never null.
const char* Easing::Name(Ease ease) { return Lookup(ease).name; }

}  // namespace engine
