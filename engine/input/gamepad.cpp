/*
 * Keeps the state of a single pad in one static State, written by the Feed methods and read by the
 * queries. FeedConnected(true) has to come first, since stick and button feeds are dropped while
 * no pad is connected. A held flag lasts until the release, a down flag until BeginFrame.
 */
#include "engine/input/gamepad.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Count comes last in the enum, so it is both the number of buttons and an invalid index that
// stands for no button.
constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);

// Indexed by enum value, so the order must match GamepadButton. A missing name would still compile
// and leave an empty entry at the end.
constexpr std::array<std::string_view, kButtons> kNames = {
    "A",      "B",        "X",        "Y",        "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

struct State {
  bool connected = false;
  Vector2 stick;
  std::array<bool, kButtons> held{};
  std::array<bool, kButtons> down{};
};

State& S() {
  static State state;
  return state;
}

bool Valid(GamepadButton button) { return static_cast<std::size_t>(button) < kButtons; }

float WithoutDeadZone(float value) {
  if (std::fabs(value) < Gamepad::kDeadZone) return 0.0f;
  // Rescaled so that the edge of the dead zone reads 0 and the stop 1: no jump when it starts to count.
  const float sign = value < 0 ? -1.0f : 1.0f;
  // With a dead zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and -0.6 becomes -0.5.
  return sign * (std::fabs(value) - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool Gamepad::Connected() { return S().connected; }

// The dead zone works per axis: (0.9, 0.1) reads as (0.875, 0).
Vector2 Gamepad::LeftStick() { return {WithoutDeadZone(S().stick.x), WithoutDeadZone(S().stick.y)}; }

bool Gamepad::GetButton(GamepadButton button) { return Valid(button) && S().held[static_cast<std::size_t>(button)]; }

bool Gamepad::GetButtonDown(GamepadButton button) {
  return Valid(button) && S().down[static_cast<std::size_t>(button)];
}

void Gamepad::FeedConnected(bool connected) {
  if (connected == S().connected) return;
  // Plugged in or out, nothing is held: the pad's own state arrives with its next events.
  S() = State{};
  S().connected = connected;
}

void Gamepad::FeedLeftStick(Vector2 stick) {
  if (!S().connected) return;
  S().stick = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
}

void Gamepad::FeedButton(GamepadButton button, bool down) {
  if (!Valid(button) || !S().connected) return;
  const auto index = static_cast<std::size_t>(button);
  // A repeated down is no new press. A tap pressed and released within one frame still leaves the
  // down flag set for the game to see.
  if (down && !S().held[index]) S().down[index] = true;
  S().held[index] = down;
}

void Gamepad::BeginFrame() { S().down.fill(false); }

void Gamepad::Reset() { S() = State{}; }

GamepadButton Gamepad::ButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kButtons; ++i)
    if (SameIgnoringCase(kNames[i], name)) return static_cast<GamepadButton>(i);
  return GamepadButton::Count;
}

// Count gives "None", which ButtonFromName turns back into Count because the table has no such
// name.
std::string_view Gamepad::ButtonName(GamepadButton button) {
  return Valid(button) ? kNames[static_cast<std::size_t>(button)] : std::string_view("None");
}

std::string_view Gamepad::AllButtonNames() {
  // Built on the first call and kept for the life of the program, so the returned view stays
  // valid.
  static const std::string all = [] {
    std::string text;
    for (std::size_t i = 0; i < kButtons; ++i) text += (i > 0 ? ", " : "") + std::string(kNames[i]);
    return text;
  }();
  return all;
}

}  // namespace engine
