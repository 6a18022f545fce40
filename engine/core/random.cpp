/*
 * Serves the game's draws from one current source and folds each into a running count and digest.
 * Value and the integer Range go through Source(), which picks the installed source or else the
 * seeded default; the float Range builds on Value, so it counts as one draw. The side stream has
 * its own generator and touches neither tally. This state is shared by the whole process and has
 * no locking.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Another seed for the side stream, so that its numbers are not the game stream's own.
std::uint32_t SideSeed(std::uint32_t seed) { return seed ^ 0x9E3779B9u; }

XorShiftRandomSource& DefaultSource() {
  static XorShiftRandomSource source(1);
  return source;
}
XorShiftRandomSource& SideSource() {
  static XorShiftRandomSource source(SideSeed(1));
  return source;
}
RandomSource* current = nullptr;
std::uint64_t draws = 0;
std::uint64_t digest = 0;

// Mixes in the draw count as well as the bits, so callers raise draws first. Each step multiplies
// the earlier digest, which makes the order of the values matter.
void Note(std::uint64_t bits) { digest = (digest ^ bits) * 1099511628211ull + draws; }

RandomSource& Source() { return current ? *current : DefaultSource(); }

}  // namespace

void XorShiftRandomSource::Seed(std::uint32_t seed) {
  // Spread the seed over the four words so nearby seeds give unrelated sequences.
  _x = seed;
  _y = _x * 1812433253u + 1u;
  _z = _y * 1812433253u + 1u;
  _w = _z * 1812433253u + 1u;
  if ((_x | _y | _z | _w) == 0) _w = 1;
}

std::uint32_t XorShiftRandomSource::Next() {
  std::uint32_t t = _x ^ (_x << 11);
  _x = _y;
  _y = _z;
  _z = _w;
  _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
  return _w;
}

float XorShiftRandomSource::NextFloat() {
  // 23 random bits over 2^23 - 1, so that both 0 and 1 can come out.
  return static_cast<float>(Next() & 0x7FFFFFu) * (1.0f / 8388607.0f);
}

int XorShiftRandomSource::NextInt(int min, int max) {
  // Widened to 64 bits first, since max - min can overflow an int. The top half of the product
  // scales the draw: for min 0 and max 10, a Next() of 2^31 gives (2^31 * 10) >> 32 = 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  auto offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Value() {
  ++draws;
  const float value = Source().NextFloat();
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);  // std::bit_cast, which not every C++ library we build with has
  Note(bits);
  return value;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  ++draws;
  const int value = Source().NextInt(min, max);
  Note(static_cast<std::uint32_t>(value));
  return value;
}

// Unlike the integer overload, this consumes a draw even when min equals max.
float Random::Range(float min, float max) { return min + Value() * (max - min); }

// An installed source stays in place; only the two built-in generators and the tallies restart.
void Random::InitState(std::uint32_t seed) {
  DefaultSource().Seed(seed);
  SideSource().Seed(SideSeed(seed));
  draws = 0;
  digest = 0;
}

std::uint64_t Random::DrawCount() { return draws; }

std::uint64_t Random::DrawDigest() { return digest; }

void Random::SetSource(RandomSource* source) { current = source; }

int Random::SideRange(int min, int max) { return max <= min ? min : SideSource().NextInt(min, max); }

ScriptedRandomSource::ScriptedRandomSource(std::initializer_list<float> floats, std::initializer_list<int> ints) {
  for (float f : floats) PushFloat(f);
  for (int i : ints) PushInt(i);
}

void ScriptedRandomSource::PushFloat(float value) {
  // Values beyond Capacity are dropped silently.
  if (_floatCount < Capacity) _floats[_floatCount++] = value;
}

void ScriptedRandomSource::PushInt(int value) {
  if (_intCount < Capacity) _ints[_intCount++] = value;
}

float ScriptedRandomSource::NextFloat() {
  if (_floatCount == 0) return 0.0f;
  // At the end _floatNext equals _floatCount and the index stays on the last value; a value pushed
  // later is then handed out next.
  float v = _floats[std::min(_floatNext, _floatCount - 1)];
  if (_floatNext < _floatCount) ++_floatNext;
  return v;
}

int ScriptedRandomSource::NextInt(int min, int max) {
  if (_intCount == 0) return min;
  int v = _ints[std::min(_intNext, _intCount - 1)];
  if (_intNext < _intCount) ++_intNext;
  // max is exclusive: a scripted 9 asked for in [0, 5) comes out as 4.
  return std::clamp(v, min, max - 1);
}

}  // namespace engine
