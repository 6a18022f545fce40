/*
 * Turns SDL controller events into calls on the static Gamepad state. Handle sends plug and unplug
 * events to Add and Remove, which keep the list of opened controllers, and passes button and axis
 * events through Use first, so that the pad that sent one becomes the current pad. _used holds
 * that pad's instance id, or -1 when there is none. Switching pads resets Gamepad, so a feed has
 * to come after Use.
 */
#include "engine/frontend/sdl/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/gamepad.h"

namespace engine {

namespace {

// A button with no counterpart here becomes Count, which Gamepad::FeedButton rejects as out of
// range.
GamepadButton MapButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return GamepadButton::Count;
  }
}

// SDL's axes run -32768..32767 with y pointing down; ours -1..1 with y up.
float AxisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

}  // namespace

SdlGamepads::~SdlGamepads() {
  for (Pad& pad : _open) SDL_GameControllerClose(pad.controller);
}

bool SdlGamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL puts a device index in which; in the other controller events it is
      // the instance id.
      Add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Use may reset Gamepad on a change of pad, so it runs before the press is fed; the other
      // way round the reset would wipe the press.
      if (Use(event.cbutton.which))
        Gamepad::FeedButton(MapButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Use(event.caxis.which)) ReadStick();
      return true;
    default:
      return false;
  }
}

void SdlGamepads::Add(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning(std::string("A game controller was plugged in but cannot be opened: ") + SDL_GetError());
    return;
  }
  const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL may announce a pad twice (at start and as it settles); one entry each.
  if (std::any_of(_open.begin(), _open.end(), [&](const Pad& pad) { return pad.instance == instance; })) {
    // Opening a controller that is already open raises SDL's reference count; this close balances
    // it and leaves the handle in the list usable.
    SDL_GameControllerClose(controller);
    return;
  }
  // The entry goes in before Use, which refuses an instance it cannot find in _open.
  _open.push_back({controller, instance});
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Game controller plugged in: ") + (name != nullptr ? name : "unnamed"));
  _used = -1;
  Use(instance);
}

// Removing a pad that is not in use leaves Gamepad untouched. When the current one goes, the most
// recently added of the rest takes over.
void SdlGamepads::Remove(std::int32_t instance) {
  auto gone = std::find_if(_open.begin(), _open.end(), [&](const Pad& pad) { return pad.instance == instance; });
  if (gone == _open.end()) return;
  SDL_GameControllerClose(gone->controller);
  _open.erase(gone);
  Log::Info("Game controller unplugged");
  if (instance != _used) return;
  _used = -1;
  Gamepad::FeedConnected(false);
  if (!_open.empty()) Use(_open.back().instance);
}

bool SdlGamepads::Use(std::int32_t instance) {
  if (instance == _used) return true;
  if (std::none_of(_open.begin(), _open.end(), [&](const Pad& pad) { return pad.instance == instance; })) return false;
  // Another pad takes over: what the last one held is let go.
  Gamepad::FeedConnected(false);
  // FeedConnected ignores an unchanged value, so true alone would keep the old pad's buttons; the
  // false before it makes this a real change.
  Gamepad::FeedConnected(true);
  _used = instance;
  // The reset centred the stick, so the new pad's position is read now instead of at its next axis
  // event.
  ReadStick();
  return true;
}

void SdlGamepads::ReadStick() {
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(_used);
  if (controller == nullptr) return;
  const float x = AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
  const float y = AxisValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  Gamepad::FeedLeftStick({x, -y});
}

// Disconnecting and reconnecting clears the state, while _used stays, so the same pad carries on
// with its next event.
void SdlGamepads::ReleaseAll() {
  if (!Gamepad::Connected()) return;
  Gamepad::FeedConnected(false);
  Gamepad::FeedConnected(true);
}

}  // namespace engine
