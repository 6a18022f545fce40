// Game controllers in the window's front end, checked with SDL's own virtual
// joystick (no pad needed): one plugged in while the game runs is opened and
// read through the game controller interface, its stick and buttons reach
// engine::Gamepad, and unplugging it lets go of everything.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/frontend/sdl/sdl_gamepads.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    if (_joystick != nullptr) SDL_JoystickClose(_joystick);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    Input::Reset();
  }

  // Plugs in a virtual pad laid out as a game controller; returns its device index.
  int PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    _joystick = SDL_JoystickOpen(device);
    EXPECT_NE(_joystick, nullptr) << SDL_GetError();
    return device;
  }
  // Runs SDL's events through the front end's pads, as a frame does.
  void Pump() {
    Input::BeginFrame();
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) _pads.Handle(event);
  }

  SdlGamepads _pads;
  SDL_Joystick* _joystick = nullptr;
};

TEST_F(SdlGamepadsTest, APadPluggedInIsReadAndUnpluggedLetsGo) {
  const int device = PlugIn();
  ASSERT_TRUE(SDL_IsGameController(device)) << "SDL maps its virtual game controller";
  Pump();
  EXPECT_EQ(_pads.OpenCount(), 1);
  EXPECT_TRUE(Gamepad::Connected());

  SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's up
  SDL_JoystickSetVirtualButton(_joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(_joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  Pump();
  EXPECT_FLOAT_EQ(Gamepad::LeftStick().x, -1.0f);
  EXPECT_FLOAT_EQ(Gamepad::LeftStick().y, 1.0f) << "our y points up";
  EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
  EXPECT_TRUE(Gamepad::GetButton(GamepadButton::DpadLeft));
  EXPECT_FALSE(Gamepad::GetButton(GamepadButton::B));

  SDL_JoystickSetVirtualButton(_joystick, SDL_CONTROLLER_BUTTON_A, 0);
  Pump();
  EXPECT_FALSE(Gamepad::GetButton(GamepadButton::A));
  EXPECT_TRUE(Gamepad::GetButton(GamepadButton::DpadLeft)) << "still held";

  SDL_JoystickClose(_joystick);
  _joystick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Pump();
  EXPECT_EQ(_pads.OpenCount(), 0);
  EXPECT_FALSE(Gamepad::Connected());
  EXPECT_FALSE(Gamepad::GetButton(GamepadButton::DpadLeft));
  EXPECT_FLOAT_EQ(Gamepad::LeftStick().x, 0.0f);
}

}  // namespace
