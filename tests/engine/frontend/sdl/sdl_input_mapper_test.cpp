// The window's input, checked without a window: hand-made SDL events go in,
// the engine's input state and the window's actions come out.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/frontend/sdl/letterbox.h"
#include "engine/frontend/sdl/sdl_input_mapper.h"
#include "engine/input/input.h"

using namespace engine;
using Action = SdlInputMapper::Action;

namespace {

// Coordinates are window points with y downward, as SDL reports them, not output pixels. The which
// field separates a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it derives
// from touches.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The relative fields xrel and yrel stay zero, so any movement the tests see must be worked out
// from absolute positions.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so (0.5, 0.25) on the 1200 x
// 960 output is (600, 240).
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks the extra key-down events that a held key produces.
SDL_Event Key(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A 1200 x 960 output (a 600 x 480 window at twice the density): the 9:16 canvas
// is 540 x 960 at output x 330.
class SdlInputMapperTest : public ::testing::Test {
 protected:
  // Input is static state shared by all tests in the process, so it is cleared before and after
  // each one. The layout must be set before any event is handled, because it carries the scale of
  // 2 and the letterbox used to convert positions.
  void SetUp() override {
    Input::Reset();
    mapper.SetLayout(Letterbox::Fit(1200, 960), 2.0f, 2.0f, 1200, 960);
  }
  void TearDown() override { Input::Reset(); }
  SdlInputMapper mapper;
};

}  // namespace

// The size that does not limit the fit is rounded: a height of 1080 gives a width of 607.5, which
// becomes 608, and the left bar is (1920 - 608) / 2 = 656. At 1 x 1 the width of 0.5625 rounds to
// 1, so the canvas does not vanish.
TEST(LetterboxTest, CanvasIsTheLargestCentredPortraitArea) {
  struct Case {
    int w, h;
    Letterbox expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},     // exact
      {1080, 1920, {0, 0, 1080, 1920}},
      {1200, 960, {330, 0, 540, 960}},  // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
      {1920, 1080, {656, 0, 608, 1080}},
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
  }
  // ToCanvas subtracts the box origin and flips y, because output y runs down and canvas y runs
  // up. On the left bar, 10 - 330 gives -320.
  Letterbox wide = Letterbox::Fit(1200, 960);
  EXPECT_EQ(wide.ToCanvas({330.0f, 0.0f}), (Vector2{0.0f, 960.0f})) << "top-left of the canvas";
  EXPECT_EQ(wide.ToCanvas({870.0f, 960.0f}), (Vector2{540.0f, 0.0f})) << "bottom-right";
  EXPECT_EQ(wide.ToCanvas({10.0f, 480.0f}).x, -320.0f) << "on a bar: outside, not clamped";
}

TEST_F(SdlInputMapperTest, MouseIsOneFingerAndTheMouseInCanvasPixelsFromTheBottom) {
  // Window point (300, 100) is output (600, 200): canvas (270, 960 - 200).
  EXPECT_EQ(mapper.Handle(MouseButton(true, 300, 100)), Action::None);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInputMapper::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270.0f, 760.0f}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), (Vector2{270.0f, 760.0f}));

  // BeginFrame separates the frames: without it the press and the motion would fall into one
  // frame, and the Began phase would not give way to Moved.
  Input::BeginFrame();
  mapper.Handle(MouseMotion(310, 100));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Ten window points are twenty output pixels at this density.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20.0f, 0.0f}));
  Input::BeginFrame();
  mapper.Handle(MouseButton(false, 310, 100));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  mapper.Handle(MouseMotion(320, 100));
  EXPECT_EQ(Input::TouchCount(), 0) << "moving without a button is no finger";
  // The mouse position keeps following without a button: 320 * 2 - 330 = 310, and 960 - 200 = 760.
  EXPECT_EQ(Input::MousePosition(), (Vector2{310.0f, 760.0f}));

  mapper.Handle(MouseButton(true, 320, 100, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::TouchCount(), 0) << "only the left button is a finger";
}

TEST_F(SdlInputMapperTest, RealTouchFeedsFingersAndItsMouseCopiesAreIgnored) {
  mapper.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  mapper.Handle(MouseButton(true, 300, 120, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  mapper.Handle(MouseMotion(300, 120, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(Input::TouchCount(), 1);
  // The engine's finger ids are small numbers handed out from 1; SDL's own id, 77 here, is not
  // passed on.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // Output (600, 240) -> canvas (270, 720).
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270.0f, 720.0f}));
  EXPECT_FALSE(Input::GetMouseButton(0));

  mapper.Handle(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Input::BeginFrame();
  mapper.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The lifted finger stays listed as Ended until this call drops it. Finger 78 still holds id 2,
  // so the newcomer gets the freed id 1 and, in the list, the last place.
  Input::BeginFrame();
  mapper.Handle(Finger(SDL_FINGERDOWN, 79, 0.3f, 0.5f));
  EXPECT_EQ(Input::GetTouch(Input::TouchCount() - 1).fingerId, 1) << "a lifted finger's id is reused";

  // Touch events SDL makes up from the mouse are not fingers.
  Input::Reset();
  // SDL_MOUSE_TOUCHID is the device id SDL puts on such events. Accepting them would count one
  // mouse press as two fingers.
  mapper.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputMapperTest, KeysBackKeyFullscreenAndScreenshot) {
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_AC_BACK)), Action::None);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::BeginFrame();
  // The release comes first because both keys map to Escape; without it, the second press would
  // find Escape already held and prove nothing about a new key-down.
  mapper.Handle(Key(false, SDLK_AC_BACK));
  mapper.Handle(Key(true, SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_F11)), Action::ToggleFullscreen);
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_F11, KMOD_NONE, 1)), Action::None) << "held keys repeat, once is enough";
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_RETURN, KMOD_LALT)), Action::ToggleFullscreen);
  EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "Alt+Enter is the window's";
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_RETURN)), Action::None);
  EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_F12)), Action::Screenshot);
  EXPECT_EQ(mapper.Handle(Key(true, SDLK_F5)), Action::None);

  // Typed text arrives as an event of its own, separate from key presses, and its UTF-8 bytes must
  // come through unchanged, including the two-byte first character.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é1", sizeof text.text.text);
  mapper.Handle(text);
  EXPECT_STREQ(Input::InputString(), "é1");
}

// Once the focus is gone, the releases may never arrive, so losing it has to let go of everything
// held: mouse button, finger and key.
TEST_F(SdlInputMapperTest, WindowEventsPauseResumeQuitAndReleaseWhatIsHeld) {
  mapper.Handle(MouseButton(true, 300, 100));
  mapper.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  mapper.Handle(Key(true, SDLK_a));
  Input::BeginFrame();
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), Action::Pause);
  // Cancelled touches remain in the list for this frame, so that game code can still see the
  // Canceled phase and abandon a drag.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));

  // A second Pause is reported although the focus is already lost: the mapper translates each
  // event by itself, so whoever acts on the result must cope with repeats.
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_MINIMIZED)), Action::Pause);
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_RESTORED)), Action::Resume);
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED)), Action::Resume);
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), Action::Resized);
  EXPECT_EQ(mapper.Handle(Window(SDL_WINDOWEVENT_CLOSE)), Action::Quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(mapper.Handle(quit), Action::Quit);
}

TEST_F(SdlInputMapperTest, ARealFingerShowsTheDeviceHasTouchAndTheMousesCopyDoesNot) {
  // The mouse's copy is sent first because one real finger sets the flag, and it then stays set
  // until Input::Reset; in the reverse order this check could not tell the two apart.
  mapper.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_FALSE(Input::TouchSupported()) << "a finger SDL made from the mouse";
  mapper.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  EXPECT_TRUE(Input::TouchSupported());
  Input::Reset();
  EXPECT_FALSE(Input::TouchSupported()) << "a new engine starts without";
}
